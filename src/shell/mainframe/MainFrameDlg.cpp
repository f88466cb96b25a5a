#include "shell/mainframe/MainFrameDlg.h"
#include "shell/mainframe/WindowFit.h"
#include "shell/mainframe/WindowFrameFitter.h"

#include "album/photocache/PhotoCache.h"
#include "album/editor/AlbumEditorDlg.h"
#include "album/music/SoundTools.h"
#include "album/photoconfig/PhotoEditorTool.h"
#include "album/options/AlbumOptionsOneDlg.h"
#include "album/organise/PageEditorNew.h"
#include "app/core/AudioCdImport.h"
#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/core/ViewScroller.h"
#include "app/core/WindowRegistry.h"
#include "app/lang/LangText.h"
#include "app/lang/LanguageMenu.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/update/VersionCheck.h"
#include "shell/mainframe/MainMenuResource.h"
#include "app/settings/AppSettings.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "shell/startup/SplashWindow.h"
#include "authoring/ui/menu/PageMenu.h"
#include "authoring/ui/menu/preview/MenuPreviewWnd.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "burning/view/options/BurnOptionTV.h"
#include "burning/view/capacity/CapacityMeter.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/ControlStrings.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/dropdown/DropDownListBox.h"
#include "controls/menu/CMenuCH.h"
#include "controls/menu/QZMenu.h"
#include "controls/progress/ProgressWindow.h"
#include "controls/statusbar/MPCStatusBar.h"
#include "platform/core/Paths.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "datamodel/FileProgressScope.h"
#include "platform/log/Log.h"
#include "platform/sync/SingleFlag.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/PromptService.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

CMainFrameDlg* g_mainFrame = nullptr;

// Item data of the output-format list: the output-type code and, for code 5,
// the profile group's number.
struct OutputFormatItem {
    int code = 0;
    int group = -1;
};

QVariant packItem(int code, int group)
{
    return QVariant::fromValue(QList<int>{code, group});
}

OutputFormatItem unpackItem(const QVariant& v)
{
    const QList<int> l = v.value<QList<int>>();
    if (l.size() != 2)
        return OutputFormatItem{-1, -1};
    return OutputFormatItem{l[0], l[1]};
}

const COLORREF kBlankColours[16] = {0x000000, 0xFFFFFF, 0x000080, 0x008000, 0x008080, 0x800000,
                                    0x800080, 0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00,
                                    0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};

QColor toQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The status bar's two 16 x 16 pane icons: a disc before the output format,
// a speech mark before the message pane.
QImage PaneIcon(bool message)
{
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    if (message) {
        p.setPen(QPen(QColor(0x2f, 0x5d, 0x8c), 1.2));
        p.setBrush(QColor(0xe8, 0xf0, 0xf8));
        p.drawRoundedRect(QRectF(1.5, 2.5, 13, 9), 3, 3);
        p.drawLine(QPointF(5, 11.5), QPointF(4, 14.5));
        p.setPen(QPen(QColor(0x3d, 0x8b, 0xd9), 1.4));
        p.drawLine(QPointF(4.5, 6), QPointF(11.5, 6));
        p.drawLine(QPointF(4.5, 8.5), QPointF(9.5, 8.5));
    } else {
        QRadialGradient g(QPointF(8, 8), 7.5);
        g.setColorAt(0, QColor(0xf6, 0xf9, 0xfd));
        g.setColorAt(0.6, QColor(0xb9, 0xd3, 0xee));
        g.setColorAt(1, QColor(0x7d, 0xa7, 0xd6));
        p.setPen(QPen(QColor(0x2f, 0x5d, 0x8c), 1));
        p.setBrush(g);
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2, 2);
    }
    return icon;
}

} // namespace

CMainFrameDlg* GetMainFrame()
{
    return g_mainFrame;
}

CMainFrameDlg::CMainFrameDlg(QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_singleInstance(QStringLiteral("TarvGlennary"))
    , m_document(*GetDVDProject(), this)
{
    g_mainFrame = this;
    SetProjectCommands(&m_document);
    setObjectName(QStringLiteral("TXGlennaryMainFrameClass"));
    qfu::setControlId(this, IDD_MAINFRAME);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setMinimumSize(FitMinimumSize(QSize(kMinTrackWidth, kMinTrackHeight), availableArea()));
    m_frameFitter = new CWindowFrameFitter(this, QSize(kMinTrackWidth, kMinTrackHeight));

    // The client area below the menu bar holds everything else.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("MainFrameClient"));
    m_client->installEventFilter(this);
    layout->addWidget(m_client, 1);

    m_viewBarHost = new QWidget(m_client);
    qfu::setControlId(m_viewBarHost, IDC_VIEW_BUTTON_BAR);
    m_pageFrame = new QLabel(m_client);
    qfu::setControlId(m_pageFrame, IDC_PAGE_FRAME);
    m_pageFrame->setGeometry(0, 65, 1176, 721);

    // The views live in a scrolling area: a view larger than the window
    // shows scroll bars rather than cut-off controls.
    m_viewArea = new CViewScroller(m_client);
    m_viewArea->SetContentResized([this](const QSize& size) { ResizeViews(size); });
    QWidget* views = m_viewArea->Content();
    m_pageMenu = new CPageMenu(m_site, views);
    m_burnPage = new CBurnPage(m_site, views);
    m_pageEditor = new CPageEditorNew(m_site, views);
    for (QWidget* view : {static_cast<QWidget*>(m_pageEditor), static_cast<QWidget*>(m_pageMenu),
                          static_cast<QWidget*>(m_burnPage)})
        view->hide();
    qfu::setControlId(m_pageEditor, IDD_PAGE_EDITOR);
    qfu::setControlId(m_pageMenu, IDD_PAGE_MENU);
    qfu::setControlId(m_burnPage, IDD_PAGE_BURN);

    MapMessage(WM_VIEW_BUTTON_CLICK, [this](WPARAM w, LPARAM l, const QVariant&) { return OnButtonBarNotify(w, l); });
    MapMessage(WM_UPDATE_STATUS, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        UpdateStatusPanes();
        return 1;
    });
    MapMessage(WM_SET_STATUS_TEXT, [this](WPARAM, LPARAM, const QVariant& text) -> LRESULT {
        SetStatusMessage(text.toString());
        return 0;
    });
    MapMessage(WM_DROPDOWN_SELECTED, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        if (UINT(w) != ID_PANE_FORMAT || !m_outputFormat)
            return 0;
        CDropDownListBox* list = m_outputFormat->GetListBox();
        const int count = list->GetCount();
        if (count == 0)
            return 0;
        const OutputFormatItem item = unpackItem(list->GetItemData(int(l % count)));
        CDVDProject* project = GetDVDProject();
        if (item.code < 0)
            return 0;
        if (item.code == 5) {
            CAVOutputProfileManager& mgr = CDVDProject::GetAVOutputProfileManager();
            mgr.Set_pActiveProfileGroup(mgr.Get_pProfileGroupArray(item.group));
        } else {
            project->SetOutputDiscFormat(item.code);
        }
        project->SetEmOutputType(item.code);
        UpdateStatusPanes();
        SyncBurnPageOutputType();
        return 1;
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        OnLanguageChanged();
        return 0;
    });
    // Tracks ripped from the Tools menu's audio CD dialog become music of the
    // album the options page shows; without one they stay in their folder.
    MapMessage(WM_AUDIO_TRACK_RIPPED, [this](WPARAM, LPARAM, const QVariant& path) -> LRESULT {
        AlbumOptionsOneDlg* page = AlbumOptionsPage();
        if (page && page->GetAlbum())
            return SendMessage(page, WM_AUDIO_TRACK_RIPPED, 0, 0, path);
        LogPrintf("Audio CD track kept in %s", qUtf8Printable(path.toString()));
        return 0;
    });
    MapMessage(WM_OPEN_STARTUP_PROJECT, [this](WPARAM, LPARAM, const QVariant&) { return OnOpenStartupProject(); });
    MapMessage(WM_FILE_PROGRESS_STEP, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        OnFileProgress(float(w) / 1000.0f);
        return 0;
    });
    MapMessage(WM_NO_BURNER_FOUND, [](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        AfxMessageBox(LookupDictionary(QStringLiteral("No DVD/CD Burner device found!")));
        return 0;
    });
    MapMessage(WM_COMMAND, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT { return OnCommand(UINT(LOWORD(w))); });
    MapSystemMessages();

    // The accelerator table.
    const struct { QKeySequence key; UINT id; } accels[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
        // The Help menu shows F1 beside Contents.
        {QKeySequence(Qt::Key_F1), ID_HELP_CONTENTS_KEY},
    };
    for (const auto& a : accels) {
        auto* shortcut = new QShortcut(a.key, this);
        const UINT id = a.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { OnCommand(id); });
    }
}

CMainFrameDlg::~CMainFrameDlg()
{
    // Hidden while whole: hiding tells every view, and views ask the main
    // window (its document, its project) as they stop; in the base's
    // destructor that would reach a window already taken apart.
    hide();
    if (m_audioCdImporterSet)
        SetAudioCdImporter({});
    if (GetProjectCommands() == &m_document)
        SetProjectCommands(nullptr);
    // A start-up update check still running ends here, reporting to nobody.
    ReleaseVersionCheckWindow(this);
    m_versionCheck.reset();
    m_fileProgress.reset();
    delete m_pProgress;
    if (m_viewBar)
        m_viewBar->UnsubclassWindow();
    if (m_blankColours)
        m_blankColours->DestroyMenu();
    delete m_blankColours;
    if (m_menu)
        m_menu->DestroyMenu();
    delete m_menu;
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

int CMainFrameDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

BOOL CMainFrameDlg::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LogPrintf("Main window begin to initialize ...");
    TranslateDialog(this, IDD_MAINFRAME);
    CDVDProject::SetGlobalMainHWnd(this);
    InstallSoundTools(m_document.Project());
    // The photo cache lives in the project's cache folder, which the user may move.
    GetPhotoCache()->SetBaseFolder([project = &m_document.Project()] { return project->GetTXCacheFolderBase(); });
    InstallPhotoEditor();
    // A target nothing on the desktop opens is named in the user's language.
    qfu::SetDesktopFailureText([](const QString& target, bool address) {
        return LoadLangString(address ? IDS_NO_BROWSER_FOR_ADDRESS : IDS_NO_PROGRAM_OPENS).replace(QStringLiteral("%s"), target);
    });
    SetAudioCdImporter([window = QPointer<CMainFrameDlg>(this)](QObject* target, UINT message, QWidget* parent) {
        if (window)
            window->ImportAudioCdFor(target, message, parent);
    });
    m_audioCdImporterSet = true;
    CSplashWindow::ShowSplash(this);

    // Skins first: the bars, colours and pictures come from them.
    LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, toQColor(GetSkinColor(0)));
    m_client->setPalette(pal);
    m_client->setAutoFillBackground(true);

    // The view button bar takes over control 1241.
    m_viewBar = GetSkin().GetMainButtonBar();
    if (m_viewBar) {
        m_viewBar->SubclassDlgItem(IDC_VIEW_BUTTON_BAR, m_client);
        m_viewBar->SetNotifyMessage(this, WM_VIEW_BUTTON_CLICK);
        m_viewBar->EnableToolTip(0);
        m_viewBar->DisableButton(0, FALSE);
        m_viewBar->EnableButton(1, FALSE);
        m_viewBar->EnableButton(2, TRUE);
        m_viewBarHost->setGeometry(0, 0, 1024, m_viewBar->GetSize().height());
        m_viewBarHost->show();
    }

    BuildMenuBar();
    GetDVDProject()->SetMainProgramName(GetProductTitle());
    CProgressWindow::SetMainWindow(this);
    SetControlStringLoader([](UINT id) { return LoadLangString(id); });

    // The organise view builds its explore bar and album editor; it takes
    // its "Add Blank Image" popup from the menu bar's.
    m_pageEditor->SetBlankImageMenuSource([this]() -> QMenu* { return m_blankColours ? m_blankColours->GetMenu() : nullptr; });
    m_pageEditor->OnInitDialog();
    // The menu view binds the project's template now and makes the rest
    // when it is first shown.
    m_pageMenu->PrepareDiscMenu();

    CreateStatusBar();
    GetWindowRegistry()->m_pMainWindow = this;

    // The views, in their index order.
    m_pageContainer.m_rcFrame = QRect(QPoint(0, 0), m_viewArea->Content()->size());
    m_pageContainer.m_bCenter = TRUE;
    m_pageContainer.AddPage(m_pageEditor);
    m_pageContainer.AddPage(m_pageMenu);
    m_pageContainer.AddPage(m_burnPage);

    LogPrintf("Main window post-intialize(1) ...");
    m_pageFrame->hide();
    LogPrintf("Main window post-intialize(2) ...");
    m_pageContainer.ShowPage(ViewOrganise);
    m_viewArea->SetShownView(m_pageEditor);
    LogPrintf("Main window post-intialize(3) ...");
    UpdateStatusPanes();
    LogPrintf("Main window post-intialize(4) ...");
    OnSize(m_client->width(), m_client->height());
    LogPrintf("Main window post-intialize(5) ...");
    UpdateTitle();
    LogPrintf("Main window post-intialize(6) ...");
    PlaceWindow();
    LogPrintf("Main window post-intialize(8) ...");
    update();
    LogPrintf("Main window post-intialize(9) ...");
    PostMessage(this, WM_CHECK_DIRECTX);
    LogPrintf("Main window post-intialize(10) ...");
    PostMessage(this, WM_CHECK_SERVICE_PACK);
    LogPrintf("Main window finish to intialize ...");
    PostMessage(this, WM_OPEN_STARTUP_PROJECT);

    m_singleInstance.Register([this] { BringToFront(); },
                              [this](const QString& text, DWORD) { OnPathHandedOver(text); });

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        LogPrintf("ScreenRes:%dx%d", screen->size().width(), screen->size().height());
        LogPrintf("LoginPixels:%dx%d", int(screen->logicalDotsPerInchX()), int(screen->logicalDotsPerInchY()));
    }
    GetDVDProject()->Put_bDirty(FALSE);
    GetDVDProject()->Put_bMenuEncodeDirty(TRUE);
    FollowSystemLanguageAtStart(this);
    StartUpdateCheck();
    QApplication::restoreOverrideCursor();
    return TRUE;
}

QRect CMainFrameDlg::availableArea() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void CMainFrameDlg::PlaceWindow()
{
    const CWindowSettings& w = GetAppSettings()->m_window;
    m_frameFitter->Arm(); // the title bar and borders on the screen too
    if (w.m_bMaximized) {
        LogPrintf("Main window post-intialize(7-0) ...");
        showMaximized();
        LogPrintf("Main window post-intialize(7-1) ...");
        return;
    }
    LogPrintf("Main window post-intialize(7-2) ...");
    if (w.m_nWidth < 1 || w.m_nHeight < 1) {
        LogPrintf("Main window post-intialize(7-5) ...");
        showMaximized();
        LogPrintf("Main window post-intialize(7-6) ...");
        return;
    }
    LogPrintf("Main window post-intialize(7-3) ...");
    setGeometry(FitOnScreen(QRect(w.m_nX, w.m_nY, w.m_nWidth, w.m_nHeight), availableArea(), minimumSize()));
    show();
    LogPrintf("Main window post-intialize(7-4) ...");
}

void CMainFrameDlg::BuildMenuBar()
{
    RegisterMainMenuResources();
    m_menu = new QZMenu(this);
    m_menu->SetImageMaskColor(RGB(255, 255, 255));
    m_menu->LoadMenu(IDR_MAINMENU);
    TranslateMenu(m_menu);
    m_menu->LoadToolbarImages(IDR_MAINMENU_TOOLBAR);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(m_menu->GetMenuBar());
    connect(m_menu, &QZMenu::commandTriggered, this, [this](UINT id) { OnCommand(id); });
    BuildLanguageMenu(GetLanguageMenu(m_menu));
    BuildBlankImageMenu();
    AddProfileGroupMenuItems();
    // Every popup of the bar gets its items' states before it opens.
    for (int i = 0; i < m_menu->GetMenuItemCount(); ++i)
        if (QZMenu* popup = m_menu->GetSubMenuAt(i))
            if (QMenu* menu = popup->GetMenu()) {
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnInitMenuPopup(menu); });
                for (QAction* a : menu->actions())
                    if (QMenu* sub = a->menu())
                        connect(sub, &QMenu::aboutToShow, this, [this, sub] { OnInitMenuPopup(sub); });
            }
    RefreshFileMenu();
    InstallSystemMenu();
}

void CMainFrameDlg::RebuildMenuBar()
{
    QZMenu* old = m_menu;
    if (m_blankColours) {
        m_blankColours->DestroyMenu();
        delete m_blankColours;
        m_blankColours = nullptr;
    }
    m_menu = nullptr;
    BuildMenuBar();
    if (old) {
        old->DestroyMenu();
        old->deleteLater(); // it may be reporting the command that got us here
    }
}

void CMainFrameDlg::BuildBlankImageMenu()
{
    m_blankColours = new CMenuCH(this);
    m_blankColours->CreatePopupMenu();
    m_blankColours->SetItemHeight(18);
    m_blankColours->SetItemWidth(6);
    m_blankColours->SetDrawStyle(2);
    for (int i = 0; i < 16; ++i)
        m_blankColours->AppendBitmapItem(0, ID_BLANK_COLOR_FIRST + UINT(i), QString::number(kBlankColours[i]),
                                         QImage(), kBlankColours[i], TRUE);
    m_blankColours->AppendBitmapItem(0, ID_BLANK_MORE_COLORS, LoadLangString(IDS_BLANK_MORE_COLORS), QImage(), 0, FALSE);
    m_blankColours->AppendBitmapItem(0, ID_BLANK_CUSTOM, LoadLangString(IDS_BLANK_CUSTOM), QImage(), 0, FALSE);
    // No command connection of its own: its items are chosen through the
    // menus that hold it, which report them already (the bar to OnCommand,
    // the photo list's popups to the photo page); one more would run each
    // choice twice.
    if (QZMenu* organise = m_menu ? m_menu->GetSubMenuAt(1) : nullptr)
        organise->InsertMenu(1, MF_POPUP, 0, LoadLangString(IDS_ADD_BLANK_IMAGE), m_blankColours->GetMenu());
}

void CMainFrameDlg::RemoveBlankImageMenu()
{
    if (QZMenu* organise = m_menu ? m_menu->GetSubMenuAt(1) : nullptr)
        organise->RemoveMenu(1);
    if (m_blankColours) {
        m_blankColours->DestroyMenu();
        delete m_blankColours;
        m_blankColours = nullptr;
    }
}

void CMainFrameDlg::AddProfileGroupMenuItems()
{
    QZMenu* create = m_menu ? m_menu->GetSubMenuAt(3) : nullptr;
    if (!create)
        return;
    CAVOutputProfileManager& mgr = CDVDProject::GetAVOutputProfileManager();
    const bool japanese = GetCurrentLangFileName().compare(QStringLiteral("lang_jpn.ini"), Qt::CaseInsensitive) == 0;
    const QString verb = LoadLangString(IDS_CREATE);
    // A language that puts the verb elsewhere (German "%s erstellen", as the
    // disc items above read) says so in its dictionary.
    const QString english = QStringLiteral("Create %s");
    const QString pattern = LookupDictionary(english);
    for (int g = 0; g < mgr.Get_nProfileGroupCount() && g <= int(ID_PROFILE_GROUP_LAST - ID_PROFILE_GROUP_FIRST); ++g) {
        const QString desc = mgr.Get_pProfileGroupArray(g)->Get_strGroupDesc();
        const QString text = pattern != english ? QString(pattern).replace(QStringLiteral("%s"), desc)
                             : japanese         ? desc + verb
                                                : verb + QLatin1Char(' ') + desc;
        create->AppendMenu(MF_STRING, ID_PROFILE_GROUP_FIRST + UINT(g), text);
    }
}

void CMainFrameDlg::CreateStatusBar()
{
    m_statusBar = new MPCStatusBar(m_client);
    m_statusBar->Create(m_client, AFX_IDW_STATUS_BAR);
    const UINT ids[] = {ID_PANE_FORMAT_LABEL, ID_PANE_FORMAT, ID_PANE_CAPACITY, ID_PANE_TOTALS, ID_PANE_MESSAGE};
    m_statusBar->SetIndicators(ids, 5);
    m_statusBar->SetPaneInfo(0, ID_PANE_FORMAT_LABEL, SBPS_NORMAL, 120);
    m_statusBar->SetPaneInfo(1, ID_PANE_FORMAT, SBPS_NORMAL, kFormatPaneWidth);
    m_statusBar->SetPaneInfo(2, ID_PANE_CAPACITY, SBPS_STRETCH, 0);
    m_statusBar->SetPaneInfo(3, ID_PANE_TOTALS, SBPS_NORMAL, 200);
    m_statusBar->SetPaneInfo(4, ID_PANE_MESSAGE, SBPS_NORMAL, kMessagePaneWidth);
    m_statusBar->SetPaneIcon(0, PaneIcon(false));
    m_statusBar->SetPaneIcon(4, PaneIcon(true));

    m_capacityMeter = new CCapacityMeter(m_statusBar);
    qfu::setControlId(m_capacityMeter, int(ID_PANE_CAPACITY));
    m_statusBar->AddPaneControl(m_capacityMeter, ID_PANE_CAPACITY, TRUE);

    m_outputFormat = new CDropDownButton(m_statusBar);
    m_outputFormat->Create(QString(), QRect(), m_statusBar, ID_PANE_FORMAT, 0xDBE6D6, 0x00FFFF, 0xFF0000,
                           0x0000FF, nullptr, 0xFFFFFF, 0);
    m_outputFormat->m_listWidth = 220;
    m_outputFormat->m_maxListHeight = 258;
    m_outputFormat->m_listAbove = TRUE;
    InitOutputFormatPane();
    m_statusBar->SetBkColor(GetSkinColor(0));
    UpdateStatusPanes();
}

QString CMainFrameDlg::StatusMessage() const
{
    return m_statusBar ? m_statusBar->GetPaneText(4) : QString();
}

void CMainFrameDlg::SetStatusMessage(const QString& text)
{
    if (!m_statusBar)
        return;
    // The message pane is 160 pixels wide, or as wide as its text and icon
    // need (a recorder's name, a message in a longer language): the capacity
    // meter beside it gives way, down to a width where it still reads. What
    // is still cut shows whole in the pane's tip.
    const int needed = m_statusBar->fontMetrics().horizontalAdvance(text) + kStatusIconRoom;
    int others = 0;
    for (int i = 0; i < 4; ++i) {
        UINT id = 0, style = 0;
        int width = 0;
        m_statusBar->GetPaneInfo(i, id, style, width);
        others += i == 2 ? 0 : width;
    }
    const int room = m_statusBar->width() - others - kCapacityMeterLeast;
    m_statusBar->SetPaneInfo(4, ID_PANE_MESSAGE, SBPS_NORMAL, std::max(kMessagePaneWidth, std::min(needed, room)));
    m_statusBar->SetPaneText(4, text);
}

void CMainFrameDlg::InitOutputFormatPane()
{
    if (!m_statusBar)
        return;
    m_statusBar->SetPaneText(0, LoadLangString(IDS_OUTPUT_FORMAT_LABEL));
    FillOutputFormatList();
}

void CMainFrameDlg::FillOutputFormatList()
{
    CDropDownListBox* list = m_outputFormat->GetListBox();
    list->SetBackgroundColor(0xFFFFFF);
    list->SetHighlightColor(0x64FFFF);
    list->RemoveAll();
    const struct {
        int code;
        UINT text;
    } fixed[] = {{0, IDS_FORMAT_DVD},
                 {1, IDS_FORMAT_VCD},
                 {2, IDS_FORMAT_SVCD},
                 {3, IDS_FORMAT_BLURAY},
                 {4, IDS_FORMAT_WEB_ALBUM}};
    for (const auto& f : fixed)
        list->SetItemData(list->AddItem(LoadLangString(f.text)), packItem(f.code, -1));
    CAVOutputProfileManager& mgr = CDVDProject::GetAVOutputProfileManager();
    for (int g = 0; g < mgr.Get_nProfileGroupCount(); ++g)
        list->SetItemData(list->AddItem(mgr.Get_pProfileGroupArray(g)->Get_strGroupDesc()), packItem(5, g));

    const int type = GetDVDProject()->GetEmOutputType();
    int activeGroup = -1;
    for (int g = 0; g < mgr.Get_nProfileGroupCount(); ++g)
        if (mgr.Get_pProfileGroupArray(g) == mgr.Get_pActiveProfileGroup())
            activeGroup = g;
    int select = -1;
    for (int i = 0; i < list->GetCount() && select < 0; ++i) {
        const OutputFormatItem item = unpackItem(list->GetItemData(i));
        if (item.code == type && (type != 5 || item.group == activeGroup))
            select = i;
    }
    list->SetCurSel(select);
    // The pane is as wide as the longest output name needs in the button
    // ("SVCD-Videodatei (MPEG-2)" is longer than the English one), never
    // narrower than its usual width: the capacity meter beside it stretches.
    int widest = 0;
    for (int i = 0; i < list->GetCount(); ++i)
        widest = std::max(widest, m_statusBar->PaneWidthForControl(m_outputFormat->WidthFor(list->GetText(i))));
    m_statusBar->SetPaneInfo(1, ID_PANE_FORMAT, SBPS_NORMAL, std::max(kFormatPaneWidth, widest));
    m_statusBar->AddPaneControl(m_outputFormat, ID_PANE_FORMAT, TRUE);
}

void CMainFrameDlg::UpdateStatusPanes()
{
    if (!m_statusBar)
        return;
    CDVDProject* project = GetDVDProject();
    int photos = 0;
    for (int i = 0; i < project->GetAlbumCount(); ++i)
        if (auto* album = dynamic_cast<CDVDAlbumImage*>(project->GetAlbum(i)))
            photos += album->GetDVDImageCount();
    m_statusBar->SetPaneText(3, FormatText(LoadLangString(IDS_STATUS_TOTALS), project->GetAlbumCount(), photos));
    QString text;
    switch (project->GetEmOutputType()) {
    case 1: text = LoadLangString(IDS_STATUS_VCD); break;
    case 2: text = LoadLangString(IDS_STATUS_SVCD); break;
    case 3: text = LoadLangString(IDS_FORMAT_BLURAY); break;
    case 4: text = LoadLangString(IDS_FORMAT_WEB_ALBUM); break;
    case 5:
        if (CAVOutputProfileGroup* g = CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup())
            text = g->Get_strGroupDesc();
        else
            text = m_outputFormat->text();
        break;
    default: text = LoadLangString(IDS_STATUS_DVD); break;
    }
    m_outputFormat->setText(text);
    EstimateDiscUse();
}

LRESULT CMainFrameDlg::OnButtonBarNotify(WPARAM wParam, LPARAM)
{
    if (wParam > 2)
        return 1;
    const int view = int(wParam);
    m_pageContainer.ShowPage(view);
    m_viewArea->SetShownView(m_pageContainer.GetPage(view));
    if (m_viewBar) {
        for (int i = 0; i < 3; ++i) {
            if (i == view)
                m_viewBar->DisableButton(i, TRUE);
            else
                m_viewBar->EnableButton(i, TRUE);
        }
    }
    return 1;
}

void CMainFrameDlg::OnSize(int cx, int cy)
{
    if (m_statusBar)
        m_statusBar->setGeometry(0, cy - kStatusBarHeight, cx, kStatusBarHeight);
    int h = 0;
    if (m_viewBar && m_viewBar->GetWnd()) {
        h = m_viewBar->GetSize().height();
        m_viewBarHost->setGeometry(0, m_viewBarHost->y(), cx, h);
        m_viewBarHost->update();
    }
    m_viewArea->setGeometry(2, h, std::max(0, cx - 4), std::max(0, cy - h - kStatusBarHeight));
    m_viewArea->Relayout();
    ResizeViews(m_viewArea->Content()->size());
}

void CMainFrameDlg::ResizeViews(const QSize& size)
{
    // Every view covers the scrolling area's content.
    m_pageContainer.Broadcast(TRUE, WM_VIEW_RESIZE, WPARAM(0), LPARAM(size.width() | (size.height() << 16)));
}

bool CMainFrameDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize && m_initialised)
        OnSize(m_client->width(), m_client->height());
    return CMessageReceiver<QDialog>::eventFilter(watched, event);
}

void CMainFrameDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc never closes the main window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CMessageReceiver<QDialog>::keyPressEvent(event);
}

void CMainFrameDlg::reject()
{
    // Only closing the window or Exit ends the program, never Esc.
}

void CMainFrameDlg::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    SendMessageToDescendants(this, WM_APP_ACTIVATED, 0, 0);
    if (m_terminating) {
        m_document.KeepForTermination();
    } else if (SaveProject(TRUE, TRUE, TRUE) == IDCANCEL) {
        // The user stays with the project (or its save failed).
        event->ignore();
        return;
    }
    SaveWindowSettings();
    m_closing = true;
    event->accept();
    done(QDialog::Accepted);
}

void CMainFrameDlg::CloseOnTerminationRequest()
{
    m_terminating = true;
    close();
}

void CMainFrameDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        SendMessageToDescendants(this, WM_APP_ACTIVATED, isActiveWindow() ? 1 : 0, 0);
    CMessageReceiver<QDialog>::changeEvent(event);
}

void CMainFrameDlg::SaveWindowSettings()
{
    CWindowSettings& w = GetAppSettings()->m_window;
    w.m_bMaximized = isMaximized() ? 1 : 0;
    const QRect r = isMaximized() ? normalGeometry() : geometry();
    w.m_nX = r.x();
    w.m_nY = r.y();
    w.m_nWidth = r.width();
    w.m_nHeight = r.height();
    if (m_pageEditor) {
        int exploreBarHeight = 0, treeWidth = 0;
        m_pageEditor->GetPaneSizes(exploreBarHeight, treeWidth);
        w.m_nExploreBarHeight = exploreBarHeight;
        w.m_nShellTreeWidth = treeWidth;
        w.m_strLastFolder = m_pageEditor->GetExploreBarFolder();
    }
    w.Save();
}

void CMainFrameDlg::UpdateTitle()
{
    const QString path = m_document.Path();
    // The file title: after the last separator, cut at the last ".".
    QString name = path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (const int dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
        name.truncate(dot);
    if (path.isEmpty())
        name = LoadLangString(IDS_UNTITLED);
    setWindowTitle(FormatText(LoadLangString(IDS_TITLE_FORMAT), qUtf8Printable(name), qUtf8Printable(GetProductTitle())));
}

void CMainFrameDlg::OnLanguageChanged()
{
    TranslateDialog(this, IDD_MAINFRAME);
    ReloadSkinsForLanguage();
    RebuildMenuBar();
    InitOutputFormatPane();
    UpdateStatusPanes();
    UpdateTitle();
}

void CMainFrameDlg::BringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void CMainFrameDlg::OnPathHandedOver(const QString& path)
{
    // While a burn runs the project must not change under it.
    if (CZKWSingleFlag::IsLocked(QStringLiteral("ButtonBurnWritePressed"))) {
        LogPrintf("Project handed over while burning, ignored: %s", qUtf8Printable(path));
        return;
    }
    // A dialog open over the window works on the project as it is (an album's
    // properties, a question, a file dialog): the handed-over project is
    // opened once the last such dialog has closed.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        LogPrintf("Project handed over while a dialog is open, opened when it closes: %s", qUtf8Printable(path));
        auto* wait = new QTimer(this);
        wait->setInterval(200);
        connect(wait, &QTimer::timeout, this, [this, wait, path] {
            const QWidget* open = QApplication::activeModalWidget();
            if (open && open != this)
                return;
            wait->deleteLater();
            wait->stop();
            OnPathHandedOver(path);
        });
        wait->start();
        return;
    }
    LogPrintf("Project handed over: %s", qUtf8Printable(path));
    m_handedOver << path;
    emit pathHandedOver(path);
    OnButtonBarNotify(ViewOrganise, 0);
    if (!path.isEmpty())
        OpenProjectFile(path);
}
