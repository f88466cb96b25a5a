#include "uiframework/customize/CustomizePageCommands.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/MenuModel.h"

#include <QDrag>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>

CUIFCommandButtonsList::CUIFCommandButtonsList(QWidget* parent) : QListWidget(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

const CUIFCommandCategories::Entry* CUIFCommandButtonsList::EntryAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries.at(row) : nullptr;
}

void CUIFCommandButtonsList::SetEntries(const QList<const CUIFCommandCategories::Entry*>& entries,
                                        const QStringList& texts)
{
    clear();
    m_entries = entries;
    addItems(texts);
}

void CUIFCommandButtonsList::startDrag(Qt::DropActions)
{
    const CUIFCommandCategories::Entry* entry = EntryAt(currentRow());
    if (!entry)
        return;
    // The drag carries a copy; a bar that takes it makes its own button.
    entry->button->dragging = TRUE;
    QMimeData* data = entry->button->PutOnMimeData();
    entry->button->dragging = FALSE;
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (CUIFToolBar::dragRunner)
        CUIFToolBar::dragRunner(drag);
    else
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    drag->deleteLater();
}

CUIFCustomizePage::CUIFCustomizePage(const CUIFCommandCategories& categories, QWidget* parent)
    : QWidget(parent), m_categories(categories)
{
    auto* grid = new QGridLayout(this);
    auto* hint = new QLabel(UIFString(UIFStringId::CustomizeCommandsHint), this);
    hint->setWordWrap(true);
    grid->addWidget(hint, 0, 0, 1, 2);
    grid->addWidget(new QLabel(UIFString(UIFStringId::CustomizeCategories), this), 1, 0);
    grid->addWidget(new QLabel(UIFString(UIFStringId::CustomizeCommands), this), 1, 1);
    m_categoriesList = new QListWidget(this);
    m_commands = new CUIFCommandButtonsList(this);
    grid->addWidget(m_categoriesList, 2, 0);
    grid->addWidget(m_commands, 2, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    grid->addWidget(m_description, 3, 0, 1, 2);

    m_categoriesList->addItems(m_categories.CategoryNames(TRUE));
    connect(m_categoriesList, &QListWidget::currentRowChanged, this, [this] { OnCategoryChanged(); });
    connect(m_commands, &QListWidget::currentRowChanged, this, [this] { OnCommandChanged(); });
    if (m_categoriesList->count() > 0)
        m_categoriesList->setCurrentRow(0);
}

void CUIFCustomizePage::OnCategoryChanged()
{
    m_description->clear();
    const QListWidgetItem* item = m_categoriesList->currentItem();
    const CUIFCommandCategories::EntryList* list = item ? m_categories.Category(item->text()) : nullptr;
    QList<const CUIFCommandCategories::Entry*> entries;
    QStringList texts;
    if (list) {
        const bool all = item->text() == m_categories.AllCommandsName();
        for (const auto& e : *list) {
            QString text = e->button->strText;
            if (!e->listText.isEmpty() && (all || CUIFCommandCategories::CountButtonsNamed(text, *list) > 1))
                text = e->listText;
            qsizetype at = texts.size();
            if (all) {
                // Sorted; equal names stay in the order they came.
                at = 0;
                while (at < texts.size() && texts.at(at).compare(text) <= 0)
                    ++at;
            }
            texts.insert(at, text);
            entries.insert(at, e.get());
        }
    }
    m_commands->SetEntries(entries, texts);
}

void CUIFCustomizePage::OnCommandChanged()
{
    const CUIFCommandCategories::Entry* entry = m_commands->EntryAt(m_commands->currentRow());
    QString text;
    if (entry)
        text = entry->button->nID == 0 ? entry->button->strText
                                       : (commandDescription ? commandDescription(entry->button->nID) : QString());
    m_description->setText(text);
}

QString CUIFCustomizePage::Description() const
{
    return m_description->text();
}
