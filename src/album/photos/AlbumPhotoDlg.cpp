#include "album/photos/AlbumPhotoDlg.h"

#include "datamodel/AlbumPicture.h"
#include "album/media/AlbumEditorSite.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/photos/PhotoRows.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/GdiHelpers.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The main window hands the page each menu before it opens (wParam the menu).
constexpr UINT kInitMenuPopup = 0x0117;

} // namespace

// --- page ----------------------------------------------------------------------

AlbumPhotoDlg::AlbumPhotoDlg(CAlbumEditorSite& site, QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("AlbumPhotoDlg"), parent)
    , m_site(site)
    , m_project(site.Project())
    , m_commands(site, *this)
{
    m_barHost = new QWidget(this);
    qfu::setControlId(m_barHost, kBarId);
    m_list = new CPhotoListCtrl(this);
    qfu::setControlId(m_list, kListId);
}

AlbumPhotoDlg::~AlbumPhotoDlg()
{
    StopThumbnails(TRUE);
    m_scrollTimer.stop();
}

BOOL AlbumPhotoDlg::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    CAlbumPage::OnInitDialog(); // translates the page
    LogPrintf("AlbumPhotoDlg begin to initalize ...");

    m_sortColumn = -1;
    m_sortAscending = true;
    m_list->SetEmptyText(TRUE, IDS_PHOTO_LIST_EMPTY);
    TranslateHeadings();
    LogPrintf("AlbumPhotoDlg begin to initalize (1)...");
    SetUpButtonBar();
    LogPrintf("AlbumPhotoDlg begin to initalize (2)...");

    auto* selectAll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
    selectAll->setContext(Qt::WidgetWithChildrenShortcut);
    connect(selectAll, &QShortcut::activated, this, [this] { OnCommand(ID_PHOTO_SELECT_ALL); });
    LogPrintf("AlbumPhotoDlg begin to initalize (3)...");

    m_dragHelper = new CListCtrlDragHelper(this, FALSE);
    LogPrintf("AlbumPhotoDlg begin to initalize (4)...");

    m_site.SetPhotoPage(this, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_barHost);
    layout->addWidget(m_list, 1);

    m_tileImages = PhotoTileImages::FromSkin();
    m_list->SetTilePainter([this](QPainter& p, const QRect& r, int row, int frame) {
        DrawPhotoTile(p, r.topLeft(), m_list->GetItemData(row), m_list->GetItemText(row, 0), frame, m_tileImages);
    });
    LogPrintf("AlbumPhotoDlg begin to initalize (5)...");
    LogPrintf("AlbumPhotoDlg begin to initalize (6)...");
    ConnectList();
    UpdateButtons();
    LogPrintf("AlbumPhotoDlg finish to initalize ...");
    return TRUE;
}

void AlbumPhotoDlg::TranslateHeadings()
{
    static const UINT ids[CPhotoListCtrl::kColumnCount] = {0, IDS_COLUMN_NAME, IDS_COLUMN_SIZE,
                                                          IDS_COLUMN_PHOTO_DATE, IDS_COLUMN_DIMENSIONS,
                                                          IDS_COLUMN_PATH};
    // The number column's "#" reads the same in every language.
    for (int c = 1; c < CPhotoListCtrl::kColumnCount; ++c)
        m_list->SetColumnHeading(c, LoadLangString(ids[c]));
}

void AlbumPhotoDlg::SetUpButtonBar()
{
    CCoolButtonBar* bar = Bar();
    if (!bar)
        return;
    bar->SubclassDlgItem(kBarId, this);
    bar->SetNotifyMessage(this, WM_PHOTO_EDIT_BAR);
    bar->EnableToolTip(0);
    m_barHost->resize(1000, bar->GetSize().height());
    m_barHost->setFixedHeight(bar->GetSize().height());
}

void AlbumPhotoDlg::ConnectList()
{
    connect(m_list, &CPhotoListCtrl::itemClicked, this, [this] { UpdateButtons(); });
    connect(m_list, &CPhotoListCtrl::columnClicked, this, &AlbumPhotoDlg::SortByColumn);
    connect(m_list, &CPhotoListCtrl::itemSelectionChanged, this, &AlbumPhotoDlg::OnItemSelectionChanged);
    connect(m_list, &CPhotoListCtrl::itemDoubleClicked, this, [this] {
        if (m_list->GetItemCount() > 0)
            OpenPhotoConfig(0);
    });
    connect(m_list, &CPhotoListCtrl::deleteKeyPressed, this, [this] { SendMessage(this, WM_LIST_KEYDOWN, 46); });
    connect(m_list, &CPhotoListCtrl::contextMenuRequested, this, &AlbumPhotoDlg::OnContextMenu);
    connect(m_list, &CPhotoListCtrl::beginDrag, this, &AlbumPhotoDlg::OnBeginDrag);
    m_scrollTimer.setInterval(100);
    connect(&m_scrollTimer, &QTimer::timeout, this, &AlbumPhotoDlg::OnAutoScrollTimer);
    m_loader.SetResultReceiver(this, [this](const ImageLoadResult& r) { OnThumbnailLoaded(r); });
}

CCoolButtonBar* AlbumPhotoDlg::Bar() const
{
    return GetSkin().GetEditButtonBar();
}

QWidget* AlbumPhotoDlg::MainWindow() const
{
    return m_site.MainWindow();
}

// --- the rows as the import and the explorer see them ----------------------------

void AlbumPhotoDlg::AppendSlideRow(CDVDImage* slide)
{
    const int row = m_list->InsertItem(m_list->GetItemCount(), PhotoRowLabel(m_list->GetItemCount()), slide);
    FillPhotoRow(*m_list, row, slide);
    m_list->SetItemSelected(row, true);
    m_list->EnsureVisible(row);
    // A slide from the explore bar comes without a thumbnail: the list and
    // the timeline draw the one the loader makes.
    LoadMissingThumbnails();
}

CDVDImage* AlbumPhotoDlg::FirstSelectedSlide() const
{
    const QList<int> rows = m_list->GetSelectedRows();
    return rows.isEmpty() ? nullptr : m_list->GetItemData(rows.first());
}

void AlbumPhotoDlg::DeselectAllSlides()
{
    m_list->DeselectAllItems();
}

CDVDImage* AlbumPhotoDlg::SlideAt(const QPoint& globalPos) const
{
    const int row = m_list->HitTest(m_list->mapFromGlobal(globalPos));
    return row >= 0 ? m_list->GetItemData(row) : nullptr;
}

void AlbumPhotoDlg::SelectSlides(const CDVDImageArray& slides, BOOL showFirst)
{
    int first = -1;
    for (CDVDImage* slide : slides) {
        const int row = m_list->FindItem(slide);
        if (row < 0)
            continue;
        m_list->SetItemSelected(row, true);
        if (first < 0)
            first = row;
    }
    if (showFirst && first >= 0)
        m_list->EnsureVisible(first);
}

QWidget* AlbumPhotoDlg::ListWindow() const
{
    return m_list;
}

void AlbumPhotoDlg::LoadAlbumAt(int index, BOOL wait)
{
    CDVDAlbumBase* album = m_project.GetAlbum(index);
    if (album && album->IsImageAlbum())
        FillList(album, wait);
}

void AlbumPhotoDlg::FillList(CDVDAlbumBase* base, BOOL wait)
{
    if (!base || !base->IsImageAlbum())
        return;
    auto* album = static_cast<CDVDAlbumImage*>(base);
    m_album = album;
    m_loader.WaitForThreadTerminated(wait);
    m_list->DeleteAllItems();
    // The rows come in the album's order: no header may still show the
    // arrow of a sort of the rows shown before.
    if (m_sortColumn >= 0)
        m_list->SetHeaderImage(m_sortColumn, QImage());
    m_sortColumn = -1;
    m_sortAscending = true;
    int remembered = -1;
    for (int i = 0; i < album->GetDVDImageCount(); ++i) {
        CDVDImage* slide = album->GetDVDImage(i);
        const int row = m_list->InsertItem(i, PhotoRowLabel(i), slide);
        FillPhotoRow(*m_list, row, slide);
        if (slide && slide == album->Get_pCurrentImage()) {
            album->Set_bFirstTransActive(FALSE);
            m_list->SetItemSelected(row, true);
            remembered = row;
        }
    }
    if (remembered >= 0)
        m_list->EnsureVisible(remembered);
    if (album->GetDVDImageCount() > 0)
        m_loader.StartLoadImageThread(ThumbnailItems());
    // The rows are new: the slide buttons follow their selection, not the
    // selection of the album shown before.
    UpdateButtons();
}

void AlbumPhotoDlg::SetAlbum(CDVDAlbumBase* album)
{
    CDVDAlbumImage* photo = album && album->IsImageAlbum() ? static_cast<CDVDAlbumImage*>(album) : nullptr;
    if (album && photo == m_album)
        return;
    m_album = photo;
    if (photo) {
        FillList(photo, TRUE);
    } else {
        m_loader.WaitForThreadTerminated(TRUE);
        m_list->DeleteAllItems();
        UpdateButtons();
    }
}

void AlbumPhotoDlg::ClearSelection()
{
    m_list->DeselectAllItems();
    UpdateButtons();
}

std::vector<ImageLoadItem> AlbumPhotoDlg::ThumbnailItems() const
{
    std::vector<ImageLoadItem> items;
    items.reserve(size_t(m_list->GetItemCount()));
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const CDVDImage* slide = m_list->GetItemData(row);
        if (!slide || slide->Get_nImageType() == CDVDImage::TypeColor)
            continue; // a colour slide draws its colour
        items.push_back({row, slide->Get_strPathName(), slide->Get_nRotateAngle()});
    }
    return items;
}

void AlbumPhotoDlg::OnThumbnailLoaded(const ImageLoadResult& result)
{
    int row = result.row;
    CDVDImage* slide = m_list->GetItemData(row);
    if (!slide || slide->Get_strPathName() != result.path) {
        // The rows were sorted since the load started.
        row = -1;
        for (int i = 0; i < m_list->GetItemCount() && row < 0; ++i)
            if (m_list->GetItemData(i) && m_list->GetItemData(i)->Get_strPathName() == result.path)
                row = i;
        slide = m_list->GetItemData(row);
    }
    if (!slide || !result.ok)
        return;
    slide->SetThumbnailData(result.thumbnail, result.photoSize, result.photoDate, result.fileSize);
    FillPhotoRow(*m_list, row, slide); // redraws the row
    if (m_album && slide == ShownAlbumImage(*m_album))
        m_site.RedrawAlbumList(); // the album's picture
}

void AlbumPhotoDlg::LoadMissingThumbnails()
{
    std::vector<ImageLoadItem> items = ThumbnailItems();
    std::erase_if(items, [this](const ImageLoadItem& item) {
        CDVDImage* slide = m_list->GetItemData(item.row);
        return slide && slide->GetThumbnail();
    });
    if (!items.empty())
        m_loader.WaitForThreadTerminatedAndRestart(items);
}

void AlbumPhotoDlg::RestartThumbnails()
{
    m_loader.WaitForThreadTerminatedAndRestart(ThumbnailItems());
}

void AlbumPhotoDlg::StopThumbnails(BOOL wait)
{
    m_loader.WaitForThreadTerminated(wait);
}

BOOL AlbumPhotoDlg::IsLoadingThumbnails() const
{
    return m_loader.IsThreadStarted();
}

void AlbumPhotoDlg::UpdateButtons()
{
    CCoolButtonBar* bar = Bar();
    if (!bar)
        return;
    const bool selected = m_list->GetSelectedCount() > 0;
    for (int i = 2; i <= 6; ++i) {
        if (selected)
            bar->EnableButton(i, FALSE);
        else
            bar->DisableButton(i, FALSE);
    }
    if (m_site.Media().CanAddBackgroundMusic() && m_project.GetAlbumCount() > 0)
        bar->EnableButton(7, FALSE);
    else
        bar->DisableButton(7, FALSE);
    if (m_project.GetAlbumCount() > 0) {
        bar->EnableButton(8, TRUE);
        m_list->SetEmptyText(FALSE, 0);
    } else {
        bar->DisableButton(8, TRUE);
        m_list->SetEmptyText(TRUE, IDS_PHOTO_LIST_EMPTY);
    }
}

CDVDImage* AlbumPhotoDlg::SlideAtScreenPoint(int x, int y) const
{
    return m_list->GetItemData(m_list->HitTest(m_list->mapFromGlobal(QPoint(x, y))));
}

QList<CDVDImage*> AlbumPhotoDlg::SelectedSlides() const
{
    QList<CDVDImage*> slides;
    for (int row : m_list->GetSelectedRows())
        if (CDVDImage* s = m_list->GetItemData(row))
            slides.append(s);
    return slides;
}

void AlbumPhotoDlg::OnItemSelectionChanged(int row, bool selected)
{
    if (!isVisible())
        return;
    CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum();
    CDVDImage* slide = m_list->GetItemData(row);
    if (!album || !slide || slide->Get_pAlbum() != album)
        return;
    album->Set_pCurrentImage(selected ? slide : nullptr);
    album->Set_bFirstTransActive(FALSE);
}

void AlbumPhotoDlg::showEvent(QShowEvent* e)
{
    CAlbumPage::showEvent(e);
    m_list->DeselectAllItems();
    CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum();
    if (album && album->Get_pCurrentImage()) {
        const int row = m_list->FindItem(album->Get_pCurrentImage());
        if (row >= 0) {
            m_list->SetItemSelected(row, true);
            m_list->EnsureVisible(row);
        }
    }
}

void AlbumPhotoDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(GetSkinColor(0)));
}

LRESULT AlbumPhotoDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload)
{
    switch (message) {
    case WM_COMMAND:
        return OnCommand(UINT(wParam));
    case WM_PHOTO_EDIT_BAR:
        m_barHost->update();
        OnEditBarButton(int(wParam));
        return 1;
    case WM_PROJECT_CHANGED:
        m_album = nullptr;
        return 1;
    case WM_BEFORE_PROJECT_OPEN:
        // The project's albums are about to be freed: no row may keep a slide.
        m_loader.WaitForThreadTerminated(TRUE);
        m_list->DeleteAllItems();
        m_album = nullptr;
        return 1;
    case WM_PHOTO_LIST_RELOAD_THUMBS: {
        RestartThumbnails();
        const int top = m_list->GetTopIndex();
        m_list->RedrawItems(top, std::min(top + m_list->GetCountPerPage(), m_list->GetItemCount() - 1));
        return 1;
    }
    case WM_PHOTO_LIST_ENABLE_BAR:
        m_barHost->setEnabled(wParam != 0);
        return 1;
    case WM_LIST_KEYDOWN:
        if (wParam == 46)
            OnCommand(ID_PHOTO_REMOVE);
        return 1;
    case kInitMenuPopup:
        OnInitMenuPopup(reinterpret_cast<QMenu*>(wParam));
        return 1;
    case WM_LANGUAGE_CHANGED:
        TranslateDialog(this, IDD);
        TranslateHeadings();
        UpdateButtons();
        return 1;
    default:
        return CAlbumPage::OnMessage(message, wParam, lParam, payload);
    }
}
