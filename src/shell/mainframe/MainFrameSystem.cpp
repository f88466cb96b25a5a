// The main window's window menu and what it runs once after start-up: the
// window menu with its About item, the checks of the display and media back
// ends and of the music formats, the update check and its replies, and the
// Help menu's About and Check for upgrades.
//
// The window menu: the desktop's own window menu belongs to the window
// manager and takes no items from programs, so the main window carries its
// own, with the usual window commands and About. It opens from the program
// icon at the left end of the menu bar and with Alt+Space (where the desktop
// leaves that key to the program).

#include "shell/mainframe/MainFrameDlg.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/SystemChecks.h"
#include "app/dialogs/AboutDlg.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/update/NewVersionDlg.h"
#include "app/update/VersionCheck.h"
#include "controls/menu/QZMenu.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/net/HttpDownload.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopIdentity.h"
#include "shell/mainframe/MainMenuResource.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

void CMainFrameDlg::InstallSystemMenu()
{
    QMenuBar* bar = m_menu ? m_menu->GetMenuBar() : nullptr;
    if (!bar)
        return;
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("SystemMenuButton"));
    button->setIcon(qfu::programIcon());
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(FormatText(LoadLangString(IDS_ABOUT_FORMAT), qUtf8Printable(GetProductTitle())).remove(QLatin1Char('&')));
    connect(button, &QToolButton::clicked, this,
            [this, button] { ShowSystemMenu(button->mapToGlobal(QPoint(0, button->height()))); });
    bar->setCornerWidget(button, Qt::TopLeftCorner);
    m_systemMenuButton = button;
    if (!m_systemMenuKey) {
        m_systemMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
        connect(m_systemMenuKey, &QShortcut::activated, this, [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
    }
}

QMenu* CMainFrameDlg::BuildSystemMenu()
{
    if (!m_systemMenu)
        m_systemMenu = new QMenu(this);
    m_systemMenu->clear();
    const struct { UINT id; UINT text; bool enabled; } items[] = {
        {SC_RESTORE, IDS_WINDOW_RESTORE, isMaximized() || isMinimized()},
        {SC_MINIMIZE, IDS_WINDOW_MINIMIZE, !isMinimized()},
        {SC_MAXIMIZE, IDS_WINDOW_MAXIMIZE, !isMaximized()},
    };
    for (const auto& item : items) {
        QAction* a = m_systemMenu->addAction(LoadLangString(item.text));
        qfu::setCommandId(a, item.id);
        a->setEnabled(item.enabled);
    }
    m_systemMenu->addSeparator();
    QAction* close = m_systemMenu->addAction(LoadLangString(IDS_WINDOW_CLOSE));
    qfu::setCommandId(close, SC_CLOSE);
    // The program's own item: "&About <product> ..." when the text is not empty.
    const QString about = FormatText(LoadLangString(IDS_ABOUT_FORMAT), qUtf8Printable(GetProductTitle()));
    if (!about.isEmpty()) {
        m_systemMenu->addSeparator();
        QAction* a = m_systemMenu->addAction(about);
        qfu::setCommandId(a, IDM_ABOUTBOX);
    }
    return m_systemMenu;
}

void CMainFrameDlg::ShowSystemMenu(const QPoint& globalPos)
{
    QMenu* menu = BuildSystemMenu();
    if (QAction* chosen = menu->exec(globalPos))
        OnSysCommand(qfu::commandId(chosen));
}

void CMainFrameDlg::OnSysCommand(UINT id)
{
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        OnAppAbout();
        return;
    }
    switch (id & 0xFFF0) {
    case SC_RESTORE: showNormal(); break;
    case SC_MINIMIZE: showMinimized(); break;
    case SC_MAXIMIZE: showMaximized(); break;
    // Closing tells the views first (previews pause); closeEvent does that.
    case SC_CLOSE: close(); break;
    default: break;
    }
}

void CMainFrameDlg::OnAppAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

void CMainFrameDlg::OnCheckForUpgrades()
{
    CNewVersionDlg dlg(m_document.Project().Get_strTempFilePathBase(), this);
    dlg.m_bCheckNow = TRUE;
    dlg.DoModal();
}

void CMainFrameDlg::MapSystemMessages()
{
    MapMessage(WM_CHECK_DIRECTX, [](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        RunDisplayAndMediaCheck(ProbeDisplayAndMedia());
        return 0;
    });
    MapMessage(WM_CHECK_SERVICE_PACK, [](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        RunPlatformRequirementsCheck(ProbePlatformRequirements());
        return 1;
    });
    // The start-up check found a newer version: the dialog says so.
    MapMessage(WM_NEW_VERSION_FOUND, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        ShowNewVersionFound(this, int(w), int(l));
        return 0;
    });
    // The start-up check stays silent otherwise.
    MapMessage(WM_NO_NEW_VERSION, [](WPARAM, LPARAM, const QVariant&) -> LRESULT { return 0; });
    MapMessage(WM_VERSION_CHECK_FAILED, [](WPARAM, LPARAM, const QVariant&) -> LRESULT { return 0; });
}

void CMainFrameDlg::StartUpdateCheck()
{
    if (!qfu::net::InternetGetConnectedState())
        return;
    SetVersionCheckWindow(this);
    if (!m_versionCheck)
        m_versionCheck = std::make_unique<CVersionCheck>();
    m_versionCheck->Start(GetUpdateSite(), GetDVDProject()->Get_strTempFilePathBase());
}
