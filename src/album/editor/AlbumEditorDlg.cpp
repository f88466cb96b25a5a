#include "album/editor/AlbumEditorDlg.h"

#include "album/dragdrop/DragHelper.h"
#include "album/editor/MyListBoxA.h"
#include "album/options/AlbumOptionsOneDlg.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/preview/AlbumPreviewContainer.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/sheets/VideoAlbumSheet.h"
#include "album/theme/AlbumThemeDlg.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/skin/Skin.h"
#include "controls/GdiHelpers.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/ControlStrings.h"
#include "controls/tabstrip/TabStrip.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace {

// The photo-album tabs' texts and tooltips, then the video-album tabs'.
constexpr UINT kPhotoTabs[4][2] = {{IDS_TAB_ALBUM_PHOTO, IDS_TIP_ALBUM_PHOTO},
                                   {IDS_TAB_TRANSITION_MUSIC, IDS_TIP_TRANSITION_MUSIC},
                                   {IDS_TAB_ALBUM_THEME, IDS_TIP_ALBUM_THEME},
                                   {IDS_TAB_ALBUM_PREVIEW, IDS_TIP_ALBUM_PREVIEW}};
constexpr UINT kVideoTabs[2][2] = {{IDS_TAB_VIDEO_CLIPS, IDS_TAB_VIDEO_CLIPS},
                                   {IDS_TAB_VIDEO_PREVIEW, IDS_TAB_VIDEO_PREVIEW}};

LAYOUTRULE* buildRules(LAYOUTRULE* r)
{
    int i = 0;
    // Left column: an 8-pixel gap, the album button bar, the album list.
    r[i++].Set(LR_HGROUP | LR_FILL, 0, 0);
    r[i++].Set(LR_VGROUP | LR_KEEPSIZE, 0, 0);
    r[i++].Set(LR_FIXED, -1, 8);
    r[i++].Set(LR_HGROUP | LR_KEEPSIZE, 0, 0);
    r[i++].Set(LR_KEEPSIZE, AlbumEditorDlg::IDC_ALBUM_BUTTONS, 0);
    r[i++].Set(LR_ENDGROUP, -1, 0);
    r[i++].Set(LR_FIXED, -1, 0);
    r[i++].Set(LR_FILL, AlbumEditorDlg::IDC_ALBUM_LIST, 0);
    r[i++].Set(LR_ENDGROUP, -1, 0);
    // A 4-pixel gap.
    r[i++].Set(LR_FIXED, -1, 4);
    // Right column: the tab placeholder above the sheet placeholder.
    r[i++].Set(LR_VGROUP | LR_FILL, 0, 0);
    r[i++].Set(LR_FIXED, -1, -2);
    r[i++].Set(LR_KEEPSIZE, AlbumEditorDlg::IDC_TAB_PLACEHOLDER, 0);
    r[i++].Set(LR_FIXED, -1, -2);
    r[i++].Set(LR_FILL, AlbumEditorDlg::IDC_SHEET_PLACEHOLDER, 0);
    r[i++].Set(LR_ENDGROUP, -1, 0);
    r[i++].Set(LR_ENDGROUP, -1, 0);
    r[i++].Set(LR_ENDTABLE, -1, 0);
    return r;
}

} // namespace

AlbumEditorDlg::AlbumEditorDlg(IViewSite& site, const IAlbumMenus& menus, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , CAlbumEditorSite(site, menus)
    , m_layout(buildRules(m_rules))
{
    setObjectName(QStringLiteral("AlbumEditorDlg"));
    qfu::setControlId(this, IDD);
    CreateControls();
    MapMessages();
}

void AlbumEditorDlg::CreateControls()
{
    // The template: placeholders and controls at their designed sizes; the
    // layout gives them their places.
    resize(1000, 480);
    m_buttonHost = new QWidget(this);
    qfu::setControlId(m_buttonHost, IDC_ALBUM_BUTTONS);
    m_buttonHost->setGeometry(0, 8, 268, 40);
    m_list = new CMyListBoxA(this);
    qfu::setControlId(m_list, IDC_ALBUM_LIST);
    m_list->setGeometry(0, 48, 269, 400);
    m_tabPlaceholder = new QLabel(this);
    qfu::setControlId(m_tabPlaceholder, IDC_TAB_PLACEHOLDER);
    m_tabPlaceholder->setGeometry(273, 0, 700, 29);
    m_sheetPlaceholder = new QLabel(this);
    qfu::setControlId(m_sheetPlaceholder, IDC_SHEET_PLACEHOLDER);
    m_sheetPlaceholder->setGeometry(273, 29, 700, 440);
    m_hiddenCombo = new QComboBox(this);
    qfu::setControlId(m_hiddenCombo, IDC_HIDDEN_COMBO);
    m_hiddenCombo->hide();
    m_photoTabs = new CTabStrip(this);
    qfu::setControlId(m_photoTabs, IDC_PHOTO_TABS);
    m_videoTabs = new CTabStrip(this);
    qfu::setControlId(m_videoTabs, IDC_VIDEO_TABS);


    connect(m_list, &CMyListBoxA::selectionChangedByUser, this, [this] { SelectAlbum(1, 0); });
    connect(m_list, &CMyListBoxA::doubleClicked, this, [this] { EditAlbumProperties(); });
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_scrollTimer.setInterval(100);
    connect(&m_scrollTimer, &QTimer::timeout, this, &AlbumEditorDlg::OnScrollTimer);
}

void AlbumEditorDlg::MapMessages()
{
    MapMessage(RegisterLayoutMessage(), [this](WPARAM w, LPARAM l, const QVariant&) {
        return OnLayoutMessage(w, reinterpret_cast<LAYOUTNOTIFY*>(l));
    });
    MapMessage(WM_ALBUM_BUTTON_CLICK, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (w == 0)
            OnNewAlbumCommand();
        else if (w == 1)
            DeleteSelectedAlbum();
        return 0;
    });
    MapMessage(WM_ALBUM_TAB_SELECTED, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        OnAlbumTabSelected(int(w));
        return 0;
    });
    MapMessage(WM_VIDEO_TAB_SELECTED, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (m_videoSheet)
            m_videoSheet->SelectPage(int(w));
        return 0;
    });
    MapMessage(WM_ALBUMLIST_LBUTTONDOWN, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        OnAlbumListLButtonDown(UINT(w), QPoint(short(LOWORD(WPARAM(l))), short(HIWORD(WPARAM(l)))));
        return 0;
    });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        if (m_photoSheet)
            SendMessage(m_photoSheet, WM_PROJECT_CHANGED, w, l);
        return 1;
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        TranslateDialog(this, IDD);
        BuildTabStrips();
        update();
        return 0;
    });
    MapMessage(WM_COMMAND, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        return OnCommand(UINT(LOWORD(w)));
    });
}

AlbumEditorDlg::~AlbumEditorDlg()
{
    // The full-screen viewer stops the viewer's music when it ends: it goes
    // first, while the music player (an older child) is still there.
    delete m_viewer.data();
    m_scrollTimer.stop();
    if (CCoolButtonBar* bar = GetSkin().GetAlbumButtonBar(); bar && bar->GetWnd() == m_buttonHost)
        bar->UnsubclassWindow();
}

BOOL AlbumEditorDlg::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    SetControlStringLoader([](UINT id) { return LoadLangString(id); });
    TranslateDialog(this, IDD);
    LogPrintf("AlbumEditorDlg begin to initalize (1)...");
    if (CCoolButtonBar* bar = GetSkin().GetAlbumButtonBar()) {
        bar->SubclassWindow(m_buttonHost);
        bar->SetNotifyMessage(this, WM_ALBUM_BUTTON_CLICK);
    }
    m_drag = new CListBoxDragHelper(this, FALSE);
    setAcceptDrops(true); // files from a file manager
    m_layout.InitFromDialog(this);
    m_layout.LayoutDialog(this, rect());
    LogPrintf("AlbumEditorDlg begin to initalize (2)...");

    m_photoSheet = new AlbumPropSheet(*this, this);
    m_photoSheet->Create(this, IDC_PHOTO_SHEET);
    m_videoSheet = new CVideoAlbumSheet(*this, this);
    m_videoSheet->Create(this, IDC_VIDEO_SHEET);
    m_videoSheet->hide();
    LogPrintf("AlbumEditorDlg begin to initalize (3)...");

    LogPrintf("AlbumEditorDlg begin to initalize (4)...");
    BuildTabStrips();
    m_videoTabs->hide();
    m_sheetPlaceholder->setText(QString());
    m_tabPlaceholder->setText(QString());
    m_buttonHost->setWindowTitle(QString());
    LogPrintf("AlbumEditorDlg begin to initalize (5)...");
    resizeEvent(nullptr);
    LogPrintf("AlbumEditorDlg finish to initalize.");
    return TRUE;
}

void AlbumEditorDlg::BuildTabStrips()
{
    const TabControlStyle style = GetSkinTabStyle();
    m_photoTabs->RemoveAllTabs();
    m_photoTabs->SetSkin(&style);
    for (const auto& t : kPhotoTabs)
        m_photoTabs->AddTabById(t[0], t[1]);
    m_photoTabs->SetNotifyMessage(WM_ALBUM_TAB_SELECTED);
    m_photoTabs->UpdateTabs();
    m_videoTabs->RemoveAllTabs();
    m_videoTabs->SetSkin(&style);
    for (const auto& t : kVideoTabs)
        m_videoTabs->AddTabById(t[0], t[1]);
    m_videoTabs->SetNotifyMessage(WM_VIDEO_TAB_SELECTED);
    m_videoTabs->UpdateTabs();
}

// --- layout and painting ------------------------------------------------------

LRESULT AlbumEditorDlg::OnLayoutMessage(WPARAM id, LAYOUTNOTIFY* n)
{
    if (!n || n->code != LAYOUT_QUERY_SIZE)
        return 0;
    if (int(id) == IDC_ALBUM_BUTTONS) {
        const int h = GetSkin().GetAlbumButtonHeight();
        n->sizes.desired = {268, h};
        n->sizes.minimum = {268, h};
        return 1;
    }
    if (int(id) == IDC_ALBUM_LIST) {
        n->sizes.minimum.cx = 269;
        n->sizes.minimum.cy = std::max<LONG>(0, n->sizes.current.cy - 80);
        return 1;
    }
    return 0;
}

void AlbumEditorDlg::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    if (!m_initialised)
        return;
    m_layout.LayoutDialog(this, rect());
    const QRect tabs = m_tabPlaceholder->geometry();
    const QRect sheet = m_sheetPlaceholder->geometry();
    m_photoTabs->setGeometry(QRect(tabs.topLeft(), QSize(tabs.width(), 29)));
    m_videoTabs->setGeometry(QRect(tabs.topLeft(), QSize(tabs.width(), 29)));
    if (m_photoSheet)
        m_photoSheet->setGeometry(sheet);
    if (m_videoSheet)
        m_videoSheet->setGeometry(sheet);
    m_photoTabs->raise();
    m_videoTabs->raise();
    if (m_photoSheet)
        m_photoSheet->raise();
    if (m_videoSheet)
        m_videoSheet->raise();
}

void AlbumEditorDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(GetSkinColor(0)));
}

// --- selection ---------------------------------------------------------------

CDVDAlbumBase* AlbumEditorDlg::GetSelectedAlbum() const
{
    const int sel = m_list->GetCurSel();
    return sel < 0 ? nullptr : m_list->GetItemDataPtr(sel);
}

CDVDAlbumImage* AlbumEditorDlg::GetSelectedPhotoAlbum() const
{
    return dynamic_cast<CDVDAlbumImage*>(GetSelectedAlbum());
}

CDVDAlbumMovie* AlbumEditorDlg::GetSelectedVideoAlbum() const
{
    return dynamic_cast<CDVDAlbumMovie*>(GetSelectedAlbum());
}

int AlbumEditorDlg::FindAlbumIndex(const CDVDAlbumBase* album) const
{
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetItemDataPtr(i) == album)
            return i;
    return -1;
}

CDVDAlbumBase* AlbumEditorDlg::AlbumAtScreenPoint(int x, int y) const
{
    if (m_list->GetCount() == 0)
        return nullptr;
    const int row = m_list->ItemFromPoint(m_list->viewport()->mapFromGlobal(QPoint(x, y)));
    return row < 0 ? nullptr : m_list->GetItemDataPtr(row);
}

void AlbumEditorDlg::SetActiveAlbumIndex(int i)
{
    m_activeIndex = i;
    CDVDProject& project = Project();
    if (project.Get_nActiveAlbumIndex() != i)
        project.Put_nActiveAlbumIndex(i);
}

AlbumPhotoDlg* AlbumEditorDlg::PhotoSheetPage() const
{
    return m_photoSheet ? m_photoSheet->GetPhotoPage() : nullptr;
}

void AlbumEditorDlg::NotifyAlbumsChanged()
{
    PostUpdateStatus();
    if (AlbumPhotoDlg* photos = PhotoSheetPage())
        photos->UpdateButtons();
}

void AlbumEditorDlg::SelectAlbum(BOOL reloadFlag, BOOL resetTabs)
{
    const int c = m_list->GetCurSel();
    if (c < 0 || c == m_activeIndex)
        return;
    PostPreviewAlbum(m_activeIndex, 0);
    if (m_videoSheet)
        m_videoSheet->SetAlbum(nullptr);
    SetActiveAlbumIndex(c);
    CDVDAlbumBase* album = m_list->GetItemDataPtr(c);
    if (dynamic_cast<CDVDAlbumImage*>(album)) {
        ShowAlbumSheet(0, resetTabs);
        RebuildTimeline();
        switch (m_photoSheet ? m_photoSheet->GetCurrentPage() : 0) {
        case 0: ReloadPhotoList(c, reloadFlag); break;
        case 1: ShowOptionsForAlbum(c); break;
        case 2: ShowThemeForAlbum(c); break;
        case 3: PostPreviewAlbum(c, 0); break;
        default: break;
        }
    } else if (auto* movie = dynamic_cast<CDVDAlbumMovie*>(album)) {
        if (m_videoSheet)
            m_videoSheet->SetAlbum(movie);
        ShowAlbumSheet(1, resetTabs);
    }
}

BOOL AlbumEditorDlg::SelectAlbumObject(CDVDAlbumBase* album)
{
    const int i = FindAlbumIndex(album);
    if (i < 0)
        return FALSE;
    SetActiveAlbumIndex(-1);
    m_list->SetCurSel(i);
    SelectAlbum(1, 1);
    return TRUE;
}

void AlbumEditorDlg::SelectAlbumTab(int i)
{
    m_photoTabs->SetCurSel(i);
    if (m_photoSheet)
        m_photoSheet->SelectPage(i);
}

void AlbumEditorDlg::SelectVideoAlbumTab(int i)
{
    m_videoTabs->SetCurSel(i);
    if (m_videoSheet)
        m_videoSheet->SelectPage(i);
}

void AlbumEditorDlg::ShowAlbumSheet(int kind, BOOL resetTab)
{
    if (kind == 1) {
        m_photoTabs->hide();
        if (m_photoSheet)
            m_photoSheet->hide();
        m_videoTabs->show();
        if (m_videoSheet)
            m_videoSheet->show();
        if (resetTab)
            SelectVideoAlbumTab(0);
    } else if (kind == 0) {
        m_videoTabs->hide();
        if (m_videoSheet)
            m_videoSheet->hide();
        m_photoTabs->show();
        if (m_photoSheet)
            m_photoSheet->show();
        if (resetTab)
            SelectAlbumTab(0);
    }
}

void AlbumEditorDlg::ReloadPhotoList(int i, BOOL flag)
{
    if (AlbumPhotoDlg* photos = PhotoSheetPage())
        photos->LoadAlbumAt(i, flag);
}

void AlbumEditorDlg::ReloadSelectedPhotoList(BOOL flag)
{
    ReloadPhotoList(m_list->GetCurSel(), flag);
}

void AlbumEditorDlg::ShowOptionsForAlbum(int i)
{
    if (AlbumOptionsOneDlg* options = m_photoSheet ? m_photoSheet->GetOptionsPage() : nullptr)
        options->SetAlbum(dynamic_cast<CDVDAlbumImage*>(m_list->GetItemDataPtr(i)));
}

void AlbumEditorDlg::ShowThemeForAlbum(int i)
{
    if (CAlbumThemeDlg* theme = m_photoSheet ? m_photoSheet->GetThemePage() : nullptr)
        theme->SetAlbum(i, m_list->GetItemDataPtr(i));
}

void AlbumEditorDlg::PostPreviewAlbum(int i, BOOL play)
{
    if (AlbumPreviewContainer* preview = m_photoSheet ? m_photoSheet->GetPreviewPage() : nullptr)
        PostMessage(preview, WM_PREVIEW_SELECT_ALBUM, WPARAM(i), LPARAM(play));
}

void AlbumEditorDlg::OnAlbumTabSelected(int i)
{
    SelectAlbumTab(i);
    switch (m_photoSheet ? m_photoSheet->GetCurrentPage() : -1) {
    case 0:
        if (AlbumPhotoDlg* photos = PhotoSheetPage())
            photos->SetAlbum(GetSelectedPhotoAlbum());
        break;
    case 1: ShowOptionsForAlbum(m_activeIndex); break;
    case 3: PostPreviewAlbum(m_activeIndex, 0); break;
    default: break;
    }
}
