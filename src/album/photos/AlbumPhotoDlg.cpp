#include "album/photos/AlbumPhotoDlg.h"

#include "album/dragdrop/DragImage.h"
#include "album/media/AlbumEditorSite.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/media/BusyCursor.h"
#include "album/photos/AlbumPhotoCommands.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/photos/PhotoRows.h"
#include "app/core/Globals.h"
#include "app/core/WindowRegistry.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/lists/ListSorter.h"
#include "platform/core/Paths.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/media/CxImage.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

const COLORREF kBlankSlideColours[16] = {0x000000, 0xFFFFFF, 0x000080, 0x008000, 0x008080, 0x800000,
                                         0x800080, 0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00,
                                         0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};

namespace {

// The main window hands the page each menu before it opens (wParam the menu).
constexpr UINT kInitMenuPopup = 0x0117;

constexpr int kTileWidth = 112;
constexpr int kTileHeight = 102;
constexpr int kPictureHeight = 86;

const char kBlankPictureFilter[] =
    "All Supported Formats(*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png)|*.jpg;*.jpeg;*.TIFF;*.BMP;*.PCX;*.PNG|"
    "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|TIFF(*.tif;*.tiff)|*.tif;*.tiff|Bitmap(*.bmp)|*.bmp|PNG (*.png)|*.png||";

bool isBlankPictureFile(const QString& path)
{
    // The extension is compared without letter case; the path itself is kept.
    const QString lower = path.right(5).toLower();
    for (const char* ext : {".bmp", ".jpg", ".pcx", ".tif", ".png"})
        if (lower.endsWith(QLatin1String(ext)))
            return true;
    return lower == QLatin1String(".jpeg") || lower == QLatin1String(".tiff");
}

QColor colourOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

PhotoTileImages PhotoTileImages::FromSkin()
{
    PhotoTileImages images;
    const CSkinMiscBitmaps& misc = GetUiResources()->m_miscBitmaps;
    for (int i = 0; i < 3; ++i)
        images.frames[i] = misc.m_list1.GetImage(i);
    images.placeholder = misc.m_list2.GetImage(0);
    for (int i = 0; i < 4; ++i)
        images.badges[i] = misc.m_list3.GetImage(i);
    return images;
}

void DrawPhotoTile(QPainter& p, const QPoint& topLeft, CDVDImage* slide, const QString& text, int frame,
                   const PhotoTileImages& images)
{
    const int x = topLeft.x();
    const int y = topLeft.y();
    const QImage& frameImage = images.frames[std::clamp(frame, 0, 2)];
    if (!frameImage.isNull())
        p.drawImage(x, y, frameImage);
    else if (frame != 0)
        p.fillRect(QRect(x, y, kTileWidth, kPictureHeight), QColor(0x33, 0x99, 0xff));
    const bool drawn = slide && slide->DrawThumbnail(p, QRect(x, y, kTileWidth, kPictureHeight), QPoint(4, 4),
                                                     QSize(104, 78), 0, 1);
    if (!drawn && !images.placeholder.isNull())
        p.drawImage(x + 45, y + 27, images.placeholder);
    if (slide) {
        int bx = x + 1;
        const int by = y + kTileHeight - 32;
        if (slide->HasSprites()) {
            p.drawImage(bx, by, images.badges[2]);
            bx += 12;
        }
        if (!slide->Get_strOrgSubtilte().isEmpty()) {
            p.drawImage(bx, by, images.badges[3]);
            bx += 11;
        }
        if (slide->Get_bAutoAdjustExposure())
            p.drawImage(bx, by, images.badges[0]);
    }
    const QRect band(x, y + kPictureHeight, kTileWidth, kTileHeight - kPictureHeight);
    p.fillRect(band, Qt::white);
    p.setPen(Qt::black);
    p.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, p.fontMetrics().elidedText(text, Qt::ElideRight, kTileWidth));
}

// --- page ----------------------------------------------------------------------

AlbumPhotoDlg::AlbumPhotoDlg(QWidget* parent) : CAlbumPage(IDD, QStringLiteral("AlbumPhotoDlg"), parent)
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
    m_list->SetEmptyText(true, LoadLangString(57477));
    LogPrintf("AlbumPhotoDlg begin to initalize (1)...");

    if (CCoolButtonBar* bar = Bar()) {
        bar->SubclassDlgItem(kBarId, this);
        bar->SetNotifyMessage(this, WM_PHOTO_EDIT_BAR);
        bar->EnableToolTip(0);
        m_barHost->resize(1000, bar->GetSize().height());
        m_barHost->setFixedHeight(bar->GetSize().height());
    }
    LogPrintf("AlbumPhotoDlg begin to initalize (2)...");

    auto* selectAll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
    selectAll->setContext(Qt::WidgetWithChildrenShortcut);
    connect(selectAll, &QShortcut::activated, this, [this] { OnCommand(ID_PHOTO_SELECT_ALL); });
    LogPrintf("AlbumPhotoDlg begin to initalize (3)...");

    m_dragHelper = new CListCtrlDragHelper(this, FALSE);
    LogPrintf("AlbumPhotoDlg begin to initalize (4)...");

    CWindowRegistry* reg = GetWindowRegistry();
    reg->m_pPhotoList = m_list;
    reg->m_pPhotoListPage = this;
    reg->m_pPhotoListDragHelper = m_dragHelper;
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

    UpdateButtons();
    LogPrintf("AlbumPhotoDlg finish to initalize ...");
    return TRUE;
}

CCoolButtonBar* AlbumPhotoDlg::Bar() const
{
    return GetSkin().GetEditButtonBar();
}

QWidget* AlbumPhotoDlg::MainWindow() const
{
    return GetWindowRegistry()->m_pMainWindow;
}

void AlbumPhotoDlg::LoadAlbumAt(int index, BOOL wait)
{
    CDVDAlbumBase* album = GetDVDProject()->GetAlbum(index);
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
    if (GetDVDProject()->GetAlbumCount() > 0) {
        bar->EnableButton(7, FALSE);
        bar->EnableButton(8, TRUE);
        m_list->SetEmptyText(false, QString());
    } else {
        bar->DisableButton(7, FALSE);
        bar->DisableButton(8, TRUE);
        m_list->SetEmptyText(true, LoadLangString(57477));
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
    CAlbumEditorSite* site = CAlbumEditorSite::Find();
    if (!isVisible() || !site)
        return;
    CDVDAlbumImage* album = site->GetSelectedPhotoAlbum();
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
    CAlbumEditorSite* site = CAlbumEditorSite::Find();
    CDVDAlbumImage* album = site ? site->GetSelectedPhotoAlbum() : nullptr;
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
    p.fillRect(rect(), colourOf(GetSkinColor(0)));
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
        UpdateButtons();
        return 1;
    default:
        return CAlbumPage::OnMessage(message, wParam, lParam, payload);
    }
}

void AlbumPhotoDlg::OnEditBarButton(int index)
{
    CAlbumEditorSite* site = CAlbumEditorSite::Find();
    switch (index) {
    case 0:
        if (site && site->CountSelectedExplorerImages() > 0) {
            site->AddSelectedExplorerItems(TRUE, FALSE, FALSE);
            UpdateButtons();
        } else if (MainWindow()) {
            PostMessage(MainWindow(), WM_COMMAND, ID_PHOTO_ADD_PHOTOS);
        }
        break;
    case 1:
        if (site)
            site->AddAllExplorerItems();
        UpdateButtons();
        break;
    case 2: OnCommand(ID_PHOTO_REMOVE); break;
    case 3: OnCommand(ID_PHOTO_ROTATE_CCW); break;
    case 4: OnCommand(ID_PHOTO_ROTATE_CW); break;
    case 5: OpenPhotoConfig(0); break;
    case 6: OnCommand(ID_PHOTO_AUTO_EXPOSURE); break;
    case 7:
        if (MainWindow())
            SendMessage(MainWindow(), WM_COMMAND, 32807); // Add Background Music
        break;
    case 8:
        if (QMenu* more = site ? site->GetPhotoMoreMenu() : nullptr) {
            OnInitMenuPopup(more);
            if (QAction* chosen = more->exec(m_barHost->mapToGlobal(QPoint(616, 25))))
                RunMenuCommand(qfu::commandId(chosen));
        }
        break;
    default: break;
    }
}

void AlbumPhotoDlg::OnContextMenu(const QPoint& globalPos)
{
    CAlbumEditorSite* site = CAlbumEditorSite::Find();
    if (QMenu* menu = site ? site->GetPhotoListMenu() : nullptr) {
        OnInitMenuPopup(menu);
        if (QAction* chosen = menu->exec(globalPos))
            RunMenuCommand(qfu::commandId(chosen));
    }
}

void AlbumPhotoDlg::RunMenuCommand(UINT id)
{
    // The page's own commands, the rest as the main window's.
    if (id && !OnCommand(id) && MainWindow())
        SendMessage(MainWindow(), WM_COMMAND, id);
}

BOOL AlbumPhotoDlg::OnCommand(UINT id)
{
    CAlbumEditorSite* site = CAlbumEditorSite::Find();
    if (id >= ID_PHOTO_BLANK_FIRST && id <= ID_PHOTO_BLANK_CUSTOM) {
        OnBlankImage(id);
        return TRUE;
    }
    switch (id) {
    case ID_PHOTO_ADD_PHOTOS:
        if (site)
            site->Media().AddPhotosFromFileDialog();
        return TRUE;
    case ID_PHOTO_ADD_VIDEOS:
        if (site)
            site->Media().AddVideosFromFileDialog();
        return TRUE;
    case ID_PHOTO_REMOVE:
        if (site)
            site->PhotoCommands().RemoveSelectedPhotos();
        UpdateButtons();
        return TRUE;
    case ID_PHOTO_REMOVE_ALL:
        OnCommand(ID_PHOTO_SELECT_ALL);
        return OnCommand(ID_PHOTO_REMOVE);
    case ID_PHOTO_ROTATE_CW:
    case ID_PHOTO_ROTATE_CCW:
        if (site)
            site->PhotoCommands().RotateSelectedPhotos(id == ID_PHOTO_ROTATE_CW ? 90 : 270);
        return TRUE;
    case ID_PHOTO_ADD_TEXT: OpenPhotoConfig(0); return TRUE;
    case ID_PHOTO_CUSTOM_TRANSITION: OpenPhotoConfig(1); return TRUE;
    case ID_PHOTO_SELECT_ALL:
        m_list->SelectAllItems();
        m_list->RedrawItems(0, m_list->GetItemCount() - 1);
        UpdateButtons();
        return TRUE;
    case ID_PHOTO_SET_THUMBNAIL: {
        CDVDImage* slide = nullptr;
        if (isVisible()) {
            const QList<CDVDImage*> slides = SelectedSlides();
            slide = slides.isEmpty() ? nullptr : slides.first();
        } else if (CDVDAlbumImage* album = site ? site->GetSelectedPhotoAlbum() : nullptr) {
            slide = album->Get_pCurrentImage();
        }
        if (slide && slide->Get_pAlbum())
            slide->Get_pAlbum()->Set_pAlbumImage(slide);
        if (site)
            site->RedrawAlbumList();
        return TRUE;
    }
    case ID_PHOTO_AUTO_EXPOSURE: {
        QList<CDVDImage*> slides;
        if (isVisible())
            slides = SelectedSlides();
        else if (CDVDAlbumImage* album = site ? site->GetSelectedPhotoAlbum() : nullptr)
            if (album->Get_pCurrentImage())
                slides.append(album->Get_pCurrentImage());
        for (CDVDImage* slide : slides) {
            if (CxImage* thumb = slide->GetThumbnail(0, 0)) {
                CxImage copy(*thumb, true, true, true);
                slide->ToggleAutoAdjustExposure(copy);
            }
        }
        if (!isVisible() && site)
            site->RepaintTimeline();
        RestartThumbnails();
        return TRUE;
    }
    case ID_PHOTO_BACKGROUND_COLOUR: {
        const QList<CDVDImage*> slides = SelectedSlides();
        if (slides.isEmpty())
            return TRUE;
        COLORREF colour = 0;
        if (!qfu::Prompts().ChooseColor(nullptr, colour))
            return TRUE;
        if (site)
            site->Media().SetBlankColour(colour);
        bool changed = false;
        for (CDVDImage* slide : slides) {
            if (slide->Get_nImageType() == CDVDImage::TypeColor) {
                slide->Set_clrBackground(colour);
                changed = true;
            }
        }
        if (changed)
            RestartThumbnails();
        return TRUE;
    }
    case ID_PHOTO_BLACK_SLIDE: InsertBlankSlide(); return TRUE;
    case ID_PHOTO_RANDOMIZE:
        if (site)
            site->PhotoCommands().RandomizeSlideOrder();
        return TRUE;
    case ID_PHOTO_VIEWING_ORDER:
        if (site)
            site->PhotoCommands().ApplyViewingOrder();
        return TRUE;
    case ID_PHOTO_FULL_SCREEN:
        if (site && site->EditorWindow())
            PostMessage(site->EditorWindow(), WM_COMMAND, ID_PHOTO_FULL_SCREEN);
        return TRUE;
    case ID_PHOTO_DETAILS: SetDetailsView(true); return TRUE;
    case ID_PHOTO_THUMBNAILS: SetDetailsView(false); return TRUE;
    default: return FALSE;
    }
}

void AlbumPhotoDlg::InsertBlankSlide()
{
    if (CAlbumEditorSite* site = CAlbumEditorSite::Find())
        site->Media().AddBlankImage(QString(), 0);
    UpdateButtons();
}

void AlbumPhotoDlg::OnBlankImage(UINT id)
{
    CAlbumEditorSite* site = CAlbumEditorSite::Find();
    if (!site)
        return;
    site->SelectAlbumTab(0);
    CAlbumMediaAdder& media = site->Media();
    const int n = int(id) - 32860;
    if (n >= 1 && n <= 16) {
        media.SetBlankColour(kBlankSlideColours[n - 1]);
        media.AddBlankImage(QString(), media.GetBlankColour());
    } else if (n == 17) {
        COLORREF colour = media.GetBlankColour();
        if (qfu::Prompts().ChooseColor(site->EditorWindow(), colour)) {
            media.SetBlankColour(colour);
            media.AddBlankImage(QString(), colour);
        }
    } else if (n == 18) {
        qfu::FileDialogRequest request;
        request.folder = qfu::joinPath(GetDVDProject()->Get_strExeFilePath(), QStringLiteral("blank_images"));
        request.filters = qfu::ParseFileFilters(QString::fromLatin1(kBlankPictureFilter));
        const qfu::FileDialogAnswer answer = qfu::Prompts().OpenFile(site->EditorWindow(), request);
        if (answer.accepted && !answer.files.isEmpty() && isBlankPictureFile(answer.files.first()))
            media.AddBlankImage(answer.files.first(), 0);
    }
    UpdateButtons();
}

void AlbumPhotoDlg::SetDetailsView(bool details)
{
    if (details == !m_thumbnailView)
        return;
    m_thumbnailView = !details;
    m_list->SetIconView(!details);
    if (details) {
        QHeaderView* header = m_list->Header();
        const int client = m_list->ReportView()->viewport()->width();
        int sum = 0;
        for (int c = 0; c < CPhotoListCtrl::kColumnCount; ++c)
            sum += header->sectionSize(c);
        if (sum < client)
            header->resizeSection(CPhotoListCtrl::kColumnCount - 1,
                                  header->sectionSize(CPhotoListCtrl::kColumnCount - 1) + client - sum);
    }
    m_list->update();
}

void AlbumPhotoDlg::SortByColumn(int column)
{
    m_lastClickedColumn = column;
    if (column == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
    } else {
        if (m_sortColumn >= 0)
            m_list->SetHeaderImage(m_sortColumn, QImage());
        m_sortColumn = column;
        m_sortAscending = true;
    }
    const CSkinMiscBitmaps& misc = GetUiResources()->m_miscBitmaps;
    m_list->SetHeaderImage(column, m_sortAscending ? misc.m_arrow1 : misc.m_arrow2);

    CBusyCursor busy;
    const bool numeric = column == photorow::Size || column == photorow::Dimensions;
    QList<QString> texts;
    QList<qint64> values;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        texts.append(m_list->GetItemText(row, column));
        values.append(numeric ? PhotoColumnValue(column, texts.last()) : 0);
    }
    const bool ascending = m_sortAscending;
    m_list->SortItems([&](int a, int b) {
        // Sizes and dimensions by their numbers, everything else as text.
        int c = numeric ? (values[a] < values[b] ? -1 : values[a] > values[b] ? 1 : 0)
                        : CListSorter::Compare(texts[a], texts[b], 3); // text, case-sensitive
        return ascending ? c < 0 : c > 0;
    });
}

void AlbumPhotoDlg::OpenPhotoConfig(int startPage)
{
    CAlbumEditorSite* site = CAlbumEditorSite::Find();
    CDVDAlbumImage* album = site ? site->GetSelectedPhotoAlbum() : nullptr;
    if (!album)
        return;
    QList<int> positions;
    CDVDImage* slide = nullptr;
    if (!isVisible()) {
        slide = album->Get_pCurrentImage() ? album->Get_pCurrentImage() : album->GetDVDImage(0);
    } else {
        const QList<CDVDImage*> slides = SelectedSlides();
        if (!slides.isEmpty()) {
            slide = slides.first();
            for (CDVDImage* s : slides)
                positions.append(album->IndexOf(s));
        } else {
            slide = album->GetDVDImage(0);
        }
    }
    if (!slide)
        return; // nothing to configure
    CDVDImage* last = site->RunPhotoConfig(startPage, slide, positions);
    if (isVisible()) {
        const int top = m_list->GetTopIndex();
        m_list->RedrawItems(top, top + m_list->GetCountPerPage());
    } else {
        site->RepaintTimeline();
    }
    if (last) {
        album->Set_pCurrentImage(last);
        album->Set_bFirstTransActive(TRUE);
    }
}

void AlbumPhotoDlg::OnInitMenuPopup(QMenu* popup)
{
    if (!popup)
        return;
    CAlbumEditorSite* site = CAlbumEditorSite::Find();
    const int rows = m_list->GetItemCount();
    const QList<int> selected = m_list->GetSelectedRows();
    const bool anySelected = !selected.isEmpty();
    bool slideCommands = anySelected;
    if (!isVisible()) {
        CDVDAlbumImage* album = site ? site->GetSelectedPhotoAlbum() : nullptr;
        slideCommands = site && site->IsOptionsPageVisible() && album && album->Get_pCurrentImage();
    }
    for (QAction* action : popup->actions()) {
        switch (qfu::commandId(action)) {
        case ID_PHOTO_SET_THUMBNAIL: {
            const CDVDImage* s = selected.size() == 1 ? m_list->GetItemData(selected.first()) : nullptr;
            action->setEnabled(s && s->Get_nImageType() == CDVDImage::TypePhoto);
            break;
        }
        case ID_PHOTO_ADD_TEXT:
        case ID_PHOTO_REMOVE:
        case ID_PHOTO_ROTATE_CW:
        case ID_PHOTO_ROTATE_CCW:
        case ID_PHOTO_CUSTOM_TRANSITION: action->setEnabled(slideCommands); break;
        case ID_PHOTO_AUTO_EXPOSURE: action->setEnabled(!IsLoadingThumbnails() && anySelected); break;
        case ID_PHOTO_REMOVE_ALL:
        case ID_PHOTO_SELECT_ALL: action->setEnabled(rows > 0); break;
        case ID_PHOTO_BACKGROUND_COLOUR: action->setEnabled(anySelected); break;
        case ID_PHOTO_RANDOMIZE:
        case ID_PHOTO_VIEWING_ORDER: action->setEnabled(rows >= 3); break;
        case ID_PHOTO_DETAILS:
            action->setCheckable(true);
            action->setChecked(!m_thumbnailView);
            break;
        case ID_PHOTO_THUMBNAILS:
            action->setCheckable(true);
            action->setChecked(m_thumbnailView);
            break;
        default: break;
        }
    }
    if (QAction* full = qfu::findAction(popup, ID_PHOTO_FULL_SCREEN))
        full->setEnabled(rows > 0);
}

// --- drag and drop -------------------------------------------------------------

void AlbumPhotoDlg::OnBeginDrag(const DragStart& start)
{
    if (!m_dragHelper)
        return;
    QList<QWidget*> targets{m_list};
    if (QWidget* albums = GetWindowRegistry()->m_pAlbumList)
        targets.append(albums);
    GetWindowRegistry()->m_bDragActive = true;
    DragBeginRecord record;
    record.nKind = DragBeginRecord::ListCtrl;
    record.pOwnerSource = m_list->CurrentView();
    record.pSource = m_list->CurrentView();
    record.bSelfDrop = 1;
    if (m_thumbnailView)
        record.pfnMakeImage = [this](const DragBeginRecord& r, QPoint* origin) { return MakeSelectionDragImage(r, origin); };
    record.lOwnerValue1 = m_thumbnailView ? 1 : 0;
    m_dragHelper->BeginDrag(record, start, targets);
}

void AlbumPhotoDlg::mouseMoveEvent(QMouseEvent* e)
{
    OnDragMouseMove(MouseKeyFlags(e->buttons(), e->modifiers()), e->position().toPoint());
    CAlbumPage::mouseMoveEvent(e);
}

void AlbumPhotoDlg::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnDragButtonUp(MouseKeyFlags(e->buttons(), e->modifiers()), e->position().toPoint());
    CAlbumPage::mouseReleaseEvent(e);
}

void AlbumPhotoDlg::OnDragMouseMove(UINT flags, const QPoint& pos)
{
    if (!m_dragHelper || !m_dragHelper->IsDragging()) {
        m_scrollTimer.stop();
        m_autoScroll = false;
        return;
    }
    m_dragHelper->DragMove(flags, pos.x(), pos.y());
    QWidget* viewport = m_list->CurrentView()->viewport();
    const QPoint p = viewport->mapFrom(this, pos);
    int direction = 0;
    if (p.y() < 0)
        direction = 1;
    else if (p.y() > viewport->height())
        direction = 2;
    if (direction == 0) {
        m_scrollTimer.stop();
        m_autoScroll = false;
    } else if (!m_autoScroll) {
        m_autoScroll = true;
        m_scrollDirection = direction;
        m_scrollTimer.start();
    }
}

void AlbumPhotoDlg::OnAutoScrollTimer()
{
    if (!m_dragHelper || !m_dragHelper->IsDragging())
        return;
    dragimage::Show(false);
    QScrollBar* bar = m_list->CurrentView()->verticalScrollBar();
    bar->triggerAction(m_scrollDirection == 1 ? QAbstractSlider::SliderSingleStepSub
                                              : QAbstractSlider::SliderSingleStepAdd);
    dragimage::Show(true);
}

void AlbumPhotoDlg::OnDragButtonUp(UINT flags, const QPoint& pos)
{
    if (!m_dragHelper || !m_dragHelper->IsDragging())
        return;
    m_scrollTimer.stop();
    m_autoScroll = false;
    GetWindowRegistry()->m_bDragActive = false;
    QWidget* source = nullptr;
    QWidget* target = nullptr;
    QAbstractItemView* view = m_list->CurrentView();
    if (!m_dragHelper->EndDrag(flags, pos.x(), pos.y(), &source, &target) || source != view)
        return;
    const bool copy = flags & MK_CONTROL;
    if (target == m_list) {
        const int row = m_list->HitTest(m_list->mapFrom(this, pos));
        if (copy)
            DuplicateSelectionTo(row);
        else
            MoveSelectionTo(row);
    } else if (target && target == GetWindowRegistry()->m_pAlbumList) {
        const QList<CDVDImage*> slides = SelectedSlides();
        CAlbumEditorSite* site = CAlbumEditorSite::Find();
        if (!slides.isEmpty() && site)
            site->Media().DropPhotosOnAlbumList(mapToGlobal(pos), CDVDImageArray(slides.begin(), slides.end()),
                                                copy ? TRUE : FALSE);
    }
}

void AlbumPhotoDlg::ReloadAfterDrop()
{
    CAlbumEditorSite* site = CAlbumEditorSite::Find();
    if (site)
        LoadAlbumAt(site->GetAlbumListSel(), TRUE);
    else if (m_album)
        FillList(m_album, TRUE);
}

BOOL AlbumPhotoDlg::MoveSelectionTo(int row)
{
    return DropSelectionAt(row, false);
}

BOOL AlbumPhotoDlg::DuplicateSelectionTo(int row)
{
    return DropSelectionAt(row, true);
}

BOOL AlbumPhotoDlg::DropSelectionAt(int row, bool copy)
{
    CDVDImage* target = m_list->GetItemData(row);
    const QList<CDVDImage*> slides = SelectedSlides();
    if (slides.isEmpty() || !slides.first()->Get_pAlbum())
        return FALSE;
    CDVDAlbumImage* album = slides.first()->Get_pAlbum();
    const CDVDImageArray selected(slides.begin(), slides.end());
    // The slides that land: the moved ones, or the copies.
    CDVDImageArray landed;
    if (copy) {
        if (album->DuplicateDVDImageToPos(selected, target, &landed) <= 0)
            return FALSE;
    } else {
        if (!album->MoveDVDImagePos(target, selected))
            return FALSE;
        landed = selected;
    }
    ReloadAfterDrop();
    m_list->DeselectAllItems();
    for (CDVDImage* s : landed) {
        const int r = m_list->FindItem(s);
        m_list->SetItemSelected(r, true);
        m_list->EnsureVisible(r);
    }
    if (CAlbumEditorSite* site = CAlbumEditorSite::Find())
        site->RebuildTimeline();
    UpdateButtons();
    return TRUE;
}

QPixmap AlbumPhotoDlg::MakeTileDragImage(int row)
{
    if (row < 0 || row >= m_list->GetItemCount())
        return QPixmap();
    QPixmap picture(kTileWidth, kTileHeight);
    picture.fill(palette().color(QPalette::Base));
    QPainter p(&picture);
    p.setFont(QApplication::font());
    DrawPhotoTile(p, QPoint(0, 0), m_list->GetItemData(row), m_list->GetItemText(row, 0), 1, m_tileImages);
    return picture;
}

QPixmap AlbumPhotoDlg::MakeSelectionDragImage(const DragBeginRecord& record, QPoint* origin)
{
    if (record.nKind != DragBeginRecord::ListCtrl || m_list->GetSelectedCount() == 0)
        return QPixmap();
    auto* view = qobject_cast<QAbstractItemView*>(record.pSource.data());
    if (view != m_list->CurrentView())
        return CListCtrlDragHelper::MakeSelectionImage(view, origin);
    return CListCtrlDragHelper::MakeSelectionImage(view, origin,
                                                   [this](const QModelIndex& i) { return MakeTileDragImage(i.row()); });
}
