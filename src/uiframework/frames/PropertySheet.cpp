#include "uiframework/frames/PropertySheet.h"

#include "uiframework/foundation/FrameworkStrings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPageRole = Qt::UserRole + 1;
constexpr int kCategoryRole = Qt::UserRole + 2;

} // namespace

CUIFPropertySheet::CUIFPropertySheet(const QString& caption, QWidget* parent)
    : CUIFDialog(parent)
    , m_tree(new QTreeWidget(this))
    , m_stack(new QStackedWidget(this))
    , m_ok(new QPushButton(this))
    , m_cancel(new QPushButton(this))
{
    setWindowTitle(caption);
    m_tree->setObjectName(QStringLiteral("pageTree"));
    m_tree->setProperty("controlId", kTreeId);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setMinimumWidth(150);
    m_tree->setAccessibleName(UIFString(UIFStringId::SheetPages));

    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body, 1);
    top->addLayout(buttons);
    m_ok->setDefault(true);
    RetranslateButtons();

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelectTree(); });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this] { UpdateIcons(); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this] { UpdateIcons(); });
}

CUIFPropertySheet::~CUIFPropertySheet()
{
    qDeleteAll(m_categories);
}

void CUIFPropertySheet::RetranslateButtons()
{
    m_ok->setText(UIFString(UIFStringId::DialogOk));
    m_cancel->setText(UIFString(UIFStringId::DialogCancel));
    m_tree->setAccessibleName(UIFString(UIFStringId::SheetPages));
}

void CUIFPropertySheet::SetIconsList(const QList<QIcon>& icons)
{
    m_icons = icons;
    UpdateIcons();
}

QIcon CUIFPropertySheet::Icon(int index) const
{
    return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon();
}

CUIFPropertySheetCategory* CUIFPropertySheet::AddTreeCategory(const QString& name, int iconCollapsed,
                                                              int iconExpanded,
                                                              CUIFPropertySheetCategory* parentCategory)
{
    auto* c = new CUIFPropertySheetCategory;
    c->name = name;
    c->iconCollapsed = iconCollapsed;
    c->iconExpanded = iconExpanded;
    c->parent = parentCategory;
    c->item = parentCategory ? new QTreeWidgetItem(parentCategory->item) : new QTreeWidgetItem(m_tree);
    c->item->setText(0, name);
    c->item->setData(0, kCategoryRole, QVariant::fromValue(static_cast<void*>(c)));
    if (parentCategory)
        parentCategory->subCategories << c;
    m_categories << c;
    UpdateIcons();
    return c;
}

void CUIFPropertySheet::AddPage(QWidget* page, const QString& title, CUIFPropertySheetCategory* category, int icon,
                                int selectedIcon)
{
    m_stack->addWidget(page);
    auto* item = category ? new QTreeWidgetItem(category->item) : new QTreeWidgetItem(m_tree);
    item->setText(0, title);
    item->setData(0, kPageRole, QVariant::fromValue(static_cast<void*>(page)));
    if (category)
        category->pages << page;
    m_pages.push_back({page, category, icon, selectedIcon, item});
    if (m_pages.size() == 1)
        SetActivePage(page);
    UpdateIcons();
}

const CUIFPropertySheet::PageEntry* CUIFPropertySheet::EntryOf(const QWidget* page) const
{
    for (const PageEntry& e : m_pages)
        if (e.page == page)
            return &e;
    return nullptr;
}

QWidget* CUIFPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index].page : nullptr;
}

QWidget* CUIFPropertySheet::GetActivePage() const
{
    return m_stack->currentWidget();
}

BOOL CUIFPropertySheet::SetActivePage(QWidget* page)
{
    const PageEntry* entry = EntryOf(page);
    if (!entry)
        return FALSE;
    const PageEntry* previous = EntryOf(GetActivePage());
    m_stack->setCurrentWidget(page);
    if (!m_updatingTree) {
        m_updatingTree = TRUE;
        m_tree->setCurrentItem(entry->item);
        m_updatingTree = FALSE;
    }
    // The category branch follows the active page.
    CUIFPropertySheetCategory* oldCategory = previous ? previous->category : nullptr;
    if (oldCategory != entry->category) {
        for (CUIFPropertySheetCategory* c = oldCategory; c; c = c->parent)
            c->item->setExpanded(false);
        for (CUIFPropertySheetCategory* c = entry->category; c; c = c->parent)
            c->item->setExpanded(true);
    }
    UpdateIcons();
    if (previous != entry)
        emit activePageChanged(GetActiveIndex());
    return TRUE;
}

int CUIFPropertySheet::GetActiveIndex() const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].page == GetActivePage())
            return i;
    return -1;
}

QString CUIFPropertySheet::GetPageTitle(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index].item->text(0) : QString();
}

QIcon CUIFPropertySheet::GetPageIcon(int index) const
{
    return index >= 0 && index < m_pages.size() ? Icon(m_pages[index].icon) : QIcon();
}

void CUIFPropertySheet::SetPageSelector(QWidget* selector)
{
    auto* body = qobject_cast<QHBoxLayout*>(layout()->itemAt(0)->layout());
    if (!body || !selector)
        return;
    m_tree->hide();
    body->insertWidget(0, selector);
}

void CUIFPropertySheet::OnSelectTree()
{
    if (m_updatingTree)
        return;
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    m_updatingTree = TRUE;
    if (auto* page = static_cast<QWidget*>(item->data(0, kPageRole).value<void*>())) {
        SetActivePage(page);
    } else if (auto* c = static_cast<CUIFPropertySheetCategory*>(item->data(0, kCategoryRole).value<void*>())) {
        // A category shows the first page of its first innermost sub-category.
        while (!c->subCategories.isEmpty())
            c = c->subCategories.first();
        if (!c->pages.isEmpty())
            SetActivePage(c->pages.first());
    }
    m_updatingTree = FALSE;
}

void CUIFPropertySheet::UpdateIcons()
{
    if (m_icons.isEmpty())
        return;
    const QWidget* active = GetActivePage();
    for (const PageEntry& e : m_pages)
        e.item->setIcon(0, Icon(e.page == active && e.selectedIcon >= 0 ? e.selectedIcon : e.icon));
    for (const CUIFPropertySheetCategory* c : m_categories)
        c->item->setIcon(0, Icon(c->item->isExpanded() ? c->iconExpanded : c->iconCollapsed));
}
