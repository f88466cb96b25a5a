#include "uiframework/frames/MDIWindowsDlg.h"

#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {
const char* const kSaveDisabledProperty = "saveDisabled";
}

CUIFMDIWindowsButtons CUIFMDIWindowsButtons::For(const QList<CUIFMDIWindowsEntry>& entries, const QList<int>& selected,
                                                 BOOL allHaveSystemMenu)
{
    CUIFMDIWindowsButtons b;
    const int count = int(selected.size());
    BOOL anyCannotClose = FALSE;
    for (int i : selected)
        anyCannotClose = anyCannotClose || entries[i].cannotClose;
    b.close = count > 0 && !anyCannotClose;
    // Save looks at the selection in list order up to the first child that
    // cannot be closed.
    for (int i : selected) {
        if (!entries[i].saveDisabled) {
            b.save = TRUE;
            break;
        }
        if (entries[i].cannotClose)
            break;
    }
    b.cascade = b.tileHorz = b.tileVert = allHaveSystemMenu && count > 1;
    b.minimize = allHaveSystemMenu && count > 0;
    b.activate = count == 1;
    return b;
}

CUIFMDIWindowsDlg::CUIFMDIWindowsDlg(QMdiArea* area, QWidget* parent) : QDialog(parent), m_area(area)
{
    setWindowTitle(UIFString(UIFStringId::WindowsTitle));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(UIFString(UIFStringId::WindowsSelect), this);
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(260, 180);
    label->setBuddy(m_list);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    left->addWidget(label);
    left->addWidget(m_list, 1);
    left->addWidget(m_message);
    columns->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    const struct {
        int id;
        UIFStringId text;
        std::function<void()> action;
    } buttons[] = {
        {kActivate, UIFStringId::WindowsActivate, [this] { OnActivate(); }},
        {kOk, UIFStringId::DialogOk, [this] { accept(); }},
        {kSave, UIFStringId::WindowsSave, [this] { OnSave(); }},
        {kClose, UIFStringId::WindowsClose, [this] { OnClose(); }},
        {kCascade, UIFStringId::WindowsCascade, [this] { OnArrange(ID_WINDOW_CASCADE); }},
        {kTileHorz, UIFStringId::WindowsTileHorz, [this] { OnArrange(ID_WINDOW_TILE_HORZ); }},
        {kTileVert, UIFStringId::WindowsTileVert, [this] { OnArrange(ID_WINDOW_TILE_VERT); }},
        {kMinimize, UIFStringId::WindowsMinimize, [this] { OnMinimize(); }},
    };
    for (const auto& def : buttons) {
        auto* b = new CUIFButton(this);
        b->Create(UIFString(def.text), BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10), this,
                  UINT(def.id));
        connect(b, &QAbstractButton::clicked, this, def.action);
        right->addWidget(b);
        m_buttons << qMakePair(def.id, b);
    }
    right->addStretch(1);
    columns->addLayout(right);
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnActivate(); });
    Fill();
    SelectActive();
    UpdateButtons();
}

CUIFButton* CUIFMDIWindowsDlg::Button(int id) const
{
    for (const auto& [buttonId, button] : m_buttons)
        if (buttonId == id)
            return button;
    return nullptr;
}

QString CUIFMDIWindowsDlg::Message() const
{
    return m_message->text();
}

void CUIFMDIWindowsDlg::Fill()
{
    m_list->blockSignals(true);
    m_list->clear();
    m_entries.clear();
    m_allHaveSystemMenu = TRUE;
    for (QMdiSubWindow* child : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (child->isHidden())
            continue;
        CUIFMDIWindowsEntry e;
        e.child = child;
        e.title = child->windowTitle().left(255);
        const Qt::WindowFlags flags = child->windowFlags();
        const BOOL systemMenu = (flags & Qt::WindowSystemMenuHint) != 0;
        e.cannotClose = systemMenu && !(flags & Qt::WindowCloseButtonHint);
        const auto* framework = qobject_cast<const CUIFMDIChildWnd*>(child);
        e.saveDisabled = child->property(kSaveDisabledProperty).toBool() || (framework && framework->IsSaveDisabled());
        if (!systemMenu)
            m_allHaveSystemMenu = FALSE;
        auto* item = new QListWidgetItem(child->windowIcon(), e.title, m_list);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_entries << e;
    }
    m_list->blockSignals(false);
}

void CUIFMDIWindowsDlg::SelectActive()
{
    m_list->clearSelection();
    QMdiSubWindow* active = m_area->activeSubWindow();
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].child == active)
            m_list->item(i)->setSelected(true);
}

QList<int> CUIFMDIWindowsDlg::Selected() const
{
    QList<int> out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            out << i;
    return out;
}

QList<QMdiSubWindow*> CUIFMDIWindowsDlg::SelectedChildren() const
{
    QList<QMdiSubWindow*> out;
    for (int i : Selected())
        if (m_entries[i].child)
            out << m_entries[i].child;
    return out;
}

void CUIFMDIWindowsDlg::UpdateButtons()
{
    const CUIFMDIWindowsButtons b = CUIFMDIWindowsButtons::For(m_entries, Selected(), m_allHaveSystemMenu);
    const QList<QPair<int, BOOL>> states = {{kActivate, b.activate}, {kSave, b.save},         {kClose, b.close},
                                            {kCascade, b.cascade},   {kTileHorz, b.tileHorz}, {kTileVert, b.tileVert},
                                            {kMinimize, b.minimize}};
    for (const auto& [id, enabled] : states)
        if (CUIFButton* button = Button(id))
            button->setEnabled(enabled);
}

void CUIFMDIWindowsDlg::Refresh(const QList<QMdiSubWindow*>& reselect)
{
    Fill();
    SelectActive();
    for (int i = 0; i < m_entries.size(); ++i)
        if (reselect.contains(m_entries[i].child.data()))
            m_list->item(i)->setSelected(true);
    UpdateButtons();
}

void CUIFMDIWindowsDlg::OnActivate()
{
    const QList<QMdiSubWindow*> children = SelectedChildren();
    if (children.size() != 1)
        return;
    QMdiSubWindow* child = children.first();
    if (child->isMinimized())
        child->showNormal();
    m_area->setActiveSubWindow(child);
    accept();
}

void CUIFMDIWindowsDlg::OnSave()
{
    QStringList failed;
    QList<QMdiSubWindow*> keep;
    for (int i : Selected()) {
        const CUIFMDIWindowsEntry& e = m_entries[i];
        if (!e.child || e.saveDisabled)
            continue;
        // A save that fails is reported, never taken for done.
        if (!saveDocument || !saveDocument(e.child)) {
            failed << UIFString(UIFStringId::WindowsSaveFailed).arg(e.title);
            keep << e.child;
        }
    }
    m_message->setText(failed.join(QLatin1Char('\n')));
    if (!failed.isEmpty())
        GetUIFEnvironment().PlaySound(UIFSound::Beep);
    Refresh(keep);
}

void CUIFMDIWindowsDlg::OnClose()
{
    const QList<QMdiSubWindow*> children = SelectedChildren();
    // From the last to the first; a child that refuses stops the closing.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QPointer<QMdiSubWindow> child = *it;
        child->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (child && child->isVisible() && m_area->subWindowList().contains(child.data()))
            break;
    }
    Refresh({});
}

void CUIFMDIWindowsDlg::OnMinimize()
{
    for (QMdiSubWindow* child : SelectedChildren())
        child->showMinimized();
    Refresh({});
}

void CUIFMDIWindowsDlg::OnArrange(UINT command)
{
    const QList<QMdiSubWindow*> selected = SelectedChildren();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (!it->child)
            continue;
        if (selected.contains(it->child.data()))
            it->child->showNormal();
        else
            it->child->showMinimized();
    }
    if (command == ID_WINDOW_CASCADE) {
        m_area->cascadeSubWindows();
    } else if (command == ID_WINDOW_TILE_VERT) {
        // Side by side, each the area's height.
        const QList<QMdiSubWindow*> shown = selected;
        const int width = shown.isEmpty() ? 0 : m_area->viewport()->width() / int(shown.size());
        for (int i = 0; i < shown.size(); ++i)
            shown[i]->setGeometry(i * width, 0, width, m_area->viewport()->height());
    } else {
        // One above the other, each the area's width.
        const QList<QMdiSubWindow*> shown = selected;
        const int height = shown.isEmpty() ? 0 : m_area->viewport()->height() / int(shown.size());
        for (int i = 0; i < shown.size(); ++i)
            shown[i]->setGeometry(0, i * height, m_area->viewport()->width(), height);
    }
    QApplication::restoreOverrideCursor();
    Refresh(selected);
}
