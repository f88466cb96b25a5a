#include "uiframework/customize/CustomizeSheet.h"

#include "uiframework/customize/ButtonImageEditor.h"
#include "uiframework/customize/CustomizePageCommands.h"
#include "uiframework/customize/CustomizePageKeyboard.h"
#include "uiframework/customize/CustomizePageMenu.h"
#include "uiframework/customize/CustomizePageMouse.h"
#include "uiframework/customize/CustomizePageTools.h"
#include "uiframework/customize/CustomizePageOptions.h"
#include "uiframework/customize/CustomizePageToolbars.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/MouseManager.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/frames/DialogMenuHelper.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
CUIFToolbarCustomize* g_current = nullptr;
}

CUIFToolbarCustomize::CUIFToolbarCustomize(CUIFFrameWnd* frame, BOOL autoFill, UINT flags)
    : QDialog(frame, Qt::Dialog), m_frame(frame), m_flags(flags),
      m_categories(UIFString(UIFStringId::CustomizeAllCommands), (flags & UIFCUSTOMIZE_KEEP_AMPERSANDS) ? TRUE : FALSE)
{
    setModal(false);
    setWindowTitle(UIFString(UIFStringId::CustomizeSheetTitle));
    m_menuHelper = std::make_unique<CUIFDialogMenuHelper>(this);
    // Help needs a help viewer the framework does not have: no Help button.
    m_flags &= ~UINT(UIFCUSTOMIZE_CONTEXT_HELP | 0x40);
    m_flags |= UIFCUSTOMIZE_NOHELP;

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_close = new QPushButton(UIFString(UIFStringId::CustomizeSheetClose), this);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &CUIFToolbarCustomize::OnClose);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    if (autoFill)
        CollectFrameMenus();
    // The new-menu entry, in a category of its own name.
    const QString newMenu = CUIFToolbarButton::StripMnemonics(UIFString(UIFStringId::CustomizeNewMenu));
    CUIFToolbarMenuButton entry(0, CUIFMenu(), -1, newMenu);
    m_categories.InsertCategoryButton(newMenu, entry);

    m_commandsPage = new CUIFCustomizePage(m_categories, m_tabs);
    AddPage(m_commandsPage, UIFString(UIFStringId::CustomizeCommandsPage));
    m_toolbarsPage = new CUIFToolbarsPage(frame, (m_flags & UIFCUSTOMIZE_TEXT_LABELS) ? TRUE : FALSE, m_tabs);
    AddPage(m_toolbarsPage, UIFString(UIFStringId::CustomizeToolbarsPage));
    // The Tools page only where the program keeps user tools.
    if (GetUserToolsManager()) {
        m_toolsPage = new CUIFUserToolsPage(m_tabs);
        AddPage(m_toolsPage, UIFString(UIFStringId::CustomizeToolsPage));
    }
    // The Keyboard page only where the main window has a table of shortcuts.
    if (const CUIFKeyboardManager* keys = GetKeyboardManager(); keys && keys->Table(0)) {
        m_keyboardPage = new CUIFKeyboardPage(m_categories, m_tabs);
        m_keyboardPage->canAssign = [this](const UIFAccel& entry) { return CanAssignKey(entry) != FALSE; };
        AddPage(m_keyboardPage, UIFString(UIFStringId::CustomizeKeyboardPage));
    }
    // The Menus page only where the frame has a menu bar.
    if (frame && frame->GetMenuBar()) {
        m_menuPage = new CUIFMenuPage(frame, m_flags, m_tabs);
        AddPage(m_menuPage, UIFString(UIFStringId::CustomizeMenuPage));
    }
    // The Mouse page only where a mouse manager knows views.
    if (GetMouseManager()) {
        m_mousePage = new CUIFMousePage(m_categories, m_tabs);
        AddPage(m_mousePage, UIFString(UIFStringId::CustomizeMousePage));
    }
    m_optionsPage = new CUIFOptionsPage(frame && frame->GetMenuBar() ? TRUE : FALSE, m_flags, m_tabs);
    AddPage(m_optionsPage, UIFString(UIFStringId::CustomizeOptionsPage));
}

CUIFToolbarCustomize::~CUIFToolbarCustomize()
{
    if (g_current == this)
        g_current = nullptr;
    if (m_inCustomizeMode)
        EnableFrameCustomizeMode(FALSE);
}

CUIFToolbarCustomize* CUIFToolbarCustomize::Current()
{
    return g_current;
}

void CUIFToolbarCustomize::CollectFrameMenus()
{
    if (!m_frame)
        return;
    CUIFMenuBar* menuBar = m_frame->GetMenuBar();
    if (!menuBar)
        return;
    const CUIFMenu* menu = menuBar->GetDefaultMenu();
    if (menu)
        m_categories.CollectMenuCommands(*menu);
}

void CUIFToolbarCustomize::AddPage(QWidget* page, const QString& title)
{
    m_tabs->addTab(page, title);
}

BOOL CUIFToolbarCustomize::Create()
{
    if (!m_frame || g_current || m_inCustomizeMode)
        return FALSE;
    g_current = this;
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_frame->layoutDirection() == Qt::RightToLeft)
        setLayoutDirection(Qt::RightToLeft);
    show();
    EnableFrameCustomizeMode(TRUE);
    return TRUE;
}

void CUIFToolbarCustomize::EnableFrameCustomizeMode(BOOL enter)
{
    if (enter) {
        // Noted before disabling moves it away.
        m_focus = m_frame->focusWidget();
        if (qobject_cast<CUIFToolBar*>(m_focus.data()))
            m_focus = nullptr;
        // The frame's windows other than its bars (and other than windows of
        // their own, such as this sheet) take no input while customising.
        for (QObject* child : m_frame->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow() || qobject_cast<CUIFToolBar*>(widget) || !widget->isEnabled())
                continue;
            widget->setEnabled(false);
            m_disabled.append(widget);
        }
        const QList<CUIFToolBar*> bars = m_frame->GetControlBars();
        for (CUIFToolBar* bar : bars)
            m_bars.append(bar);
        CUIFToolBar::SetCustomizeMode(TRUE, bars);
        m_inCustomizeMode = TRUE;
    } else {
        for (const QPointer<QWidget>& widget : std::as_const(m_disabled))
            if (widget)
                widget->setEnabled(true);
        m_disabled.clear();
        // Only the bars still alive: the frame may be going with the sheet.
        QList<CUIFToolBar*> bars;
        for (const QPointer<CUIFToolBar>& bar : std::as_const(m_bars))
            if (bar)
                bars.append(bar);
        m_bars.clear();
        CUIFToolBar::SetCustomizeMode(FALSE, bars);
        m_inCustomizeMode = FALSE;
    }
    emit customizeModeChanged(enter);
}

void CUIFToolbarCustomize::OnBarLayoutChanged(CUIFToolBar* bar, BOOL shown)
{
    m_toolbarsPage->SetToolbarCheck(bar, shown);
}

BOOL CUIFToolbarCustomize::CanAssignKey(const UIFAccel&)
{
    return TRUE;
}

BOOL CUIFToolbarCustomize::ValidateTools(const QList<CUIFUserTool*>&)
{
    return TRUE;
}

void CUIFToolbarCustomize::OnClose()
{
    if (const CUIFUserToolsManager* tools = GetUserToolsManager(); tools && !ValidateTools(tools->Tools()))
        return;
    if (m_inCustomizeMode) {
        EnableFrameCustomizeMode(FALSE);
        if (m_frame) {
            m_frame->activateWindow();
            QWidget* focus = m_focus && m_focus->window() == m_frame && m_focus->isEnabled() && m_focus->isVisible()
                                 ? m_focus.data()
                                 : m_frame.data();
            focus->setFocus();
        }
    }
    if (g_current == this)
        g_current = nullptr;
    hide();
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

void CUIFToolbarCustomize::reject()
{
    OnClose();
}

void CUIFToolbarCustomize::closeEvent(QCloseEvent* event)
{
    // The window manager's close button closes like the Close button.
    event->ignore();
    OnClose();
}

BOOL CUIFToolbarCustomize::EditButtonImage(QWidget* parent, QImage& image, int bitsPerPixel)
{
    CUIFButtonImageEditor editor(&image, parent, bitsPerPixel);
    return editor.exec() == QDialog::Accepted ? TRUE : FALSE;
}
