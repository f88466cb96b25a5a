#include "album/photoconfig/PhotoConfigDlg.h"

#include "album/photoconfig/ClipArtPage.h"
#include "album/photoconfig/InplaceEdit.h"
#include "album/photoconfig/PanZoomCustomPage.h"
#include "album/photoconfig/PhotoConfigPreviewPage.h"
#include "album/photoconfig/PhotoDurationPage.h"
#include "album/photoconfig/PhotoEditCanvas.h"
#include "album/photoconfig/PhotoPanZoomPage.h"
#include "album/photoconfig/PhotoProcessPage.h"
#include "album/photoconfig/PhotoSubtitlePage.h"
#include "album/photoconfig/PhotoTextPage.h"
#include "album/photos/PhotoTile.h"
#include "album/preview/AlbumPreviewDlg.h"
#include "album/preview/PreviewLayout.h"
#include "app/core/Globals.h"
#include "app/core/SystemChecks.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/settings/ARRegistry.h"
#include "app/settings/AppSettings.h"
#include "app/skin/Skin.h"
#include "controls/ControlStrings.h"
#include "controls/tabstrip/TabStrip.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/messages/MessageIds.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "platform/ui/ControlIds.h"

#include "platform/ui/Beep.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

namespace {

using qfu::withId;

constexpr UINT kTabs[CPhotoConfigDlg::PageCount][2] = {{225, 226}, {227, 228}, {202, 203},
                                                       {204, 205}, {229, 230}, {231, 232}};
// The views above the pages: the canvas, the custom pan and zoom page, the preview.
constexpr int kCustomView = 1;
constexpr int kPreviewView = 2;

// The photo list's items: the photo list page's tile (frame, thumbnail,
// badges) with the album number below.
class PhotoItemDelegate : public QStyledItemDelegate {
public:
    explicit PhotoItemDelegate(QListWidget* list) : QStyledItemDelegate(list), m_list(list), m_images(PhotoTileImages::FromSkin()) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* photo = static_cast<CDVDImage*>(index.data(Qt::UserRole).value<void*>());
        const bool selected = option.state & QStyle::State_Selected;
        const int frame = selected ? (m_list->hasFocus() ? 1 : 2) : 0;
        DrawPhotoTile(*p, option.rect.topLeft(), photo, index.data(Qt::DisplayRole).toString(), frame, m_images);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(kPhotoTileWidth, kPhotoTileHeight);
    }

private:
    QListWidget* m_list;
    PhotoTileImages m_images;
};

QString kilobytes(qint64 bytes)
{
    return QLocale(QLocale::English).toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
}

} // namespace

CPhotoConfigDlg::CPhotoConfigDlg(int startFlag, QWidget* parent)
    : CMessageReceiver<QDialog>(parent), m_startFlag(startFlag)
{
    setWindowTitle(QStringLiteral("Photo Configuration"));
    CDVDImageText::SetDefaultTextFontData(m_textFont);
    m_canvas = withId(new CPhotoEditCanvas(this), CPhotoEditCanvas::IDC);
    m_canvas->setMinimumSize(560, 420);
    m_list = withId(new QListWidget(this), 1021);
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(false);
    m_list->setMovement(QListView::Static);
    m_list->setSpacing(2);
    m_list->setFixedWidth(kPhotoTileWidth + 30);
    m_list->setItemDelegate(new PhotoItemDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabs = withId(new CTabStrip(this), 1304);
    m_tabs->setFixedHeight(29);
    m_pages = withId(new QStackedWidget(this), 1209);
    m_pages->setFixedHeight(210);

    m_duration = new CPhotoDurationPage(this);
    m_panZoom = new CPhotoEditOperPanZoomPage(this);
    m_text = new CPhotoTextPage(&m_textFont, this);
    m_clipArt = new CClipArtPage(this);
    m_subtitle = new CPhotoEditOperSubtitlePage(this);
    m_process = new CPhotoEditOperProcessPage(this);
    m_custom = new CPanZoomCustomPage(&m_current, this);
    m_preview = new AlbumPreviewDlg(FALSE, this);
    // The preview page below becomes the preview's parent; its end must reach this dialog.
    m_preview->SetNotifyTarget(this);
    m_previewPage = new CPhotoConfigPreviewPage(m_preview, this);
    for (QWidget* page : {static_cast<QWidget*>(m_duration), static_cast<QWidget*>(m_panZoom),
                          static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_clipArt),
                          static_cast<QWidget*>(m_subtitle), static_cast<QWidget*>(m_process)})
        m_pages->addWidget(page);
    m_view = new QStackedWidget(this);
    m_view->addWidget(m_canvas);
    m_view->addWidget(m_custom);
    m_view->addWidget(m_previewPage);

    // The skin's navigator bar takes this control over at initialisation.
    m_navHost = withId(new QWidget(this), 1320);
    m_navHost->setFixedHeight(24);
    m_previewButton = withId(new QPushButton(QStringLiteral("Preview"), this), 1477);
    m_stopButton = withId(new QPushButton(QStringLiteral("Stop"), this), 1478);
    m_previewButton->setToolTip(QStringLiteral("Preview the album from the current photo"));
    m_done = withId(new QPushButton(QStringLiteral("Done"), this), IDOK);
    m_done->setDefault(false);
    m_done->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_view, 0, 0);
    grid->addWidget(m_tabs, 1, 0);
    grid->addWidget(m_pages, 2, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(m_list, 1);
    right->addWidget(m_navHost);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previewButton);
    buttons->addWidget(m_stopButton);
    right->addLayout(buttons);
    right->addWidget(m_done);
    grid->addLayout(right, 0, 1, 3, 1);
    grid->setRowStretch(0, 1);

    connect(m_done, &QPushButton::clicked, this, &CPhotoConfigDlg::accept);
    connect(m_previewButton, &QPushButton::clicked, this, &CPhotoConfigDlg::StartPreview);
    connect(m_stopButton, &QPushButton::clicked, this, &CPhotoConfigDlg::StopPreview);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        m_pendingRow = row;
        QTimer::singleShot(0, this, &CPhotoConfigDlg::IdlePass);
    });
    connect(m_canvas, &CPhotoEditCanvas::objectSelected, this, [this] {
        CDVDImageSprite* s = m_canvas->GetSelected();
        if (!s)
            return;
        const int page = s->IsKindOf(CDVDImageSprite::KindText) ? PageText : PageClipArt;
        if (m_tabs->GetCurSel() != page) {
            m_tabs->SetCurSelNoWrap(page);
            ShowPage(page);
        }
    });
    connect(m_canvas, &CPhotoEditCanvas::itemsChanged, this, [this] { QTimer::singleShot(0, this, &CPhotoConfigDlg::IdlePass); });
    MapMessage(WM_PHOTOCFG_NAVIGATOR, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        Navigate(int(w));
        return 0;
    });
    MapMessage(WM_PHOTOCFG_SHOW_PAGE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        ShowPage(int(w));
        return 0;
    });
    MapMessage(WM_PREVIEW_NAVIGATE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (w == 8 || w == AlbumPreviewDlg::kNavigateAlbumEnded)
            StopPreview();
        return 0;
    });
    m_idle = new QTimer(this);
    m_idle->setInterval(250);
    connect(m_idle, &QTimer::timeout, this, &CPhotoConfigDlg::IdlePass);
}

CPhotoConfigDlg::~CPhotoConfigDlg()
{
    if (m_preview)
        m_preview->StopPlayback();
    // The bar is the skin's, shared with later dialogs.
    if (CCoolButtonBar* bar = navigatorBar(); bar && bar->GetWnd() == m_navHost)
        bar->UnsubclassWindow();
}

CCoolButtonBar* CPhotoConfigDlg::navigatorBar() const
{
    CSkinMinor* ui = GetUiResources();
    return ui ? ui->m_barPhotoEditNavigator : nullptr;
}

bool CPhotoConfigDlg::IsNavigatorButtonEnabled(int button) const
{
    CCoolButtonBar* bar = navigatorBar();
    return bar && bar->GetWnd() == m_navHost && bar->IsButtonEnabled(button);
}

QRect CPhotoConfigDlg::NavigatorButtonRect(int button) const
{
    CCoolButtonBar* bar = navigatorBar();
    return bar ? bar->GetButtonRect(button) : QRect();
}

void CPhotoConfigDlg::enableNavigatorButton(int button, bool on)
{
    CCoolButtonBar* bar = navigatorBar();
    if (!bar || bar->GetWnd() != m_navHost)
        return;
    if (on)
        bar->EnableButton(button, TRUE);
    else
        bar->DisableButton(button, TRUE);
}

int CPhotoConfigDlg::listCount() const
{
    return m_list->count();
}

BOOL CPhotoConfigDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    if (m_album && m_current && m_album->IndexOf(m_current) < 0)
        m_current = nullptr;
    if (m_album && !m_current)
        m_current = m_album->GetDVDImage(0);
    m_stopButton->hide();

    m_canvas->SetTextFontRecord(&m_textFont);
    m_canvas->SetScaleFactor(&m_textScale);
    m_canvas->SetAlbum(m_album);
    m_canvas->SetSlideCount(m_album ? m_album->GetDVDImageCount() : 0);
    m_canvas->SetSlideIndex(m_album && m_current ? m_album->IndexOf(m_current) : 0);
    m_canvas->SetImage(m_current);
    m_canvas->SetTextFontListener([this] { m_text->LoadFromRecord(); });
    m_canvas->SetDisplayListener([this] { m_custom->PreparePictures(); });

    // The tab texts and tips come from the language file.
    SetControlStringLoader([](UINT id) { return LoadLangString(id); });
    const TabControlStyle style = GetSkinTabStyle();
    m_tabs->SetSkin(&style);
    for (const auto& t : kTabs)
        m_tabs->AddTabById(t[0], t[1]);
    m_tabs->SetNotifyMessage(WM_PHOTOCFG_SHOW_PAGE);
    m_tabs->UpdateTabs();
    if (CCoolButtonBar* bar = navigatorBar()) {
        bar->SubclassWindow(m_navHost);
        bar->SetNotifyMessage(this, WM_PHOTOCFG_NAVIGATOR);
        // The skin's own tips (in the skin's language): strings 198 and on
        // are the video clip toolbar's texts.
        bar->EnableToolTip(0);
        m_navHost->setFixedSize(bar->GetSize());
    }

    m_duration->SetAlbum(m_album);
    m_panZoom->SetAlbum(m_album);
    m_subtitle->SetAlbum(m_album);
    m_process->SetAlbum(m_album);
    m_duration->SetImage(m_current);
    m_panZoom->SetImage(m_current);
    m_subtitle->SetImage(m_current);
    m_process->SetImage(m_current);
    m_text->SetCanvas(m_canvas);
    m_clipArt->SetCanvas(m_canvas);
    m_process->SetCanvas(m_canvas);
    m_process->SetRedrawItems([this] { QTimer::singleShot(0, this, &CPhotoConfigDlg::RedrawItems); });
    m_process->SetRotate([this](int degrees) { RotateCurrent(degrees); });
    m_text->SetMacroHandler([this](int index) { m_canvas->InsertMacro(index); });
    m_panZoom->SetCustomPage(m_custom);
    m_custom->SetSwitchToCustom([this] { m_panZoom->SwitchToCustom(); });

    m_duration->OnInitDialog();
    m_panZoom->OnInitDialog();
    m_text->OnInitDialog();
    m_clipArt->OnInitDialog();
    m_subtitle->OnInitDialog();
    m_process->OnInitDialog();
    m_custom->OnInitDialog();

    int start = 0;
    if (m_startFlag == 0) {
        CARRegistryHolder holder;
        CARRegistry* reg = holder.Create(FALSE, TRUE);
        int saved = 0;
        if (reg && reg->Open(QStringLiteral("General")))
            reg->Read(QStringLiteral("PhotoOperSubIndex"), saved, 0);
        start = ((saved % PageCount) + PageCount) % PageCount;
    }
    m_tabs->SetCurSel(start);
    ShowPage(start);
    UpdateNavigator();
    m_custom->PreparePictures();
    setEditing(true);
    FillList();
    UpdateNavigator(); // against the filled list: before it, no photo was "first"
    m_idle->start();
    return TRUE;
}

int CPhotoConfigDlg::DoModal()
{
    OnInitDialog();
    resize(1000, 720);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPhotoConfigDlg::FillList()
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    if (!m_album)
        return;
    QList<int> rows;
    if (m_photoSubset.size() >= 2) {
        rows = m_photoSubset;
    } else {
        for (int i = 0; i < m_album->GetDVDImageCount(); ++i)
            rows.append(i);
    }
    for (int index : rows) {
        CDVDImage* photo = m_album->GetDVDImage(index);
        if (!photo)
            continue;
        auto* item = new QListWidgetItem(QString::asprintf("%04d", index + 1), m_list);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(photo)));
        QString tip = QFileInfo(photo->Get_strPathName()).fileName();
        if (photo->Get_nWidth() > 0)
            tip += QStringLiteral("\n") + QString::asprintf("%5d x %d", photo->Get_nWidth(), photo->Get_nHeight());
        if (photo->Get_llFileSize() > 0)
            tip += QStringLiteral("\n") + kilobytes(photo->Get_llFileSize());
        item->setToolTip(tip);
        if (photo == m_current)
            m_list->setCurrentItem(item);
    }
    if (m_list->currentItem())
        m_list->scrollToItem(m_list->currentItem());
}

void CPhotoConfigDlg::IdlePass()
{
    if (m_pendingRow >= 0) {
        const int row = m_pendingRow;
        m_pendingRow = -1;
        if (QListWidgetItem* item = m_list->item(row)) {
            SwitchToPhoto(static_cast<CDVDImage*>(item->data(Qt::UserRole).value<void*>()));
            m_lastObjectCount = m_current ? m_current->GetImageSpriteArray().GetSize() : -1;
            m_custom->PreparePictures();
        }
    }
    if (m_current) {
        const int count = m_current->GetImageSpriteArray().GetSize();
        if (count != m_lastObjectCount) {
            m_lastObjectCount = count;
            RedrawItems();
        }
    }
    m_text->UpdateIdle();
    m_clipArt->UpdateIdle();
}

void CPhotoConfigDlg::SwitchToPhoto(CDVDImage* photo)
{
    if (!photo || photo == m_current)
        return;
    m_canvas->CommitInplaceEdit();
    if (m_current && m_current->HasPendingChanges()) {
        m_current->UpdateCookie();
        RedrawItems();
    }
    m_current = photo;
    m_canvas->SetImage(photo);
    m_canvas->SetSlideIndex(m_album ? m_album->IndexOf(photo) : 0);
    m_duration->SetImage(photo);
    m_panZoom->SetImage(photo);
    m_process->SetImage(photo);
    m_subtitle->SetImage(photo);
    UpdateNavigator();
}

void CPhotoConfigDlg::RedrawItems()
{
    m_list->viewport()->update();
}

void CPhotoConfigDlg::UpdateNavigator()
{
    if (!m_current || !m_album) {
        for (int i = 0; i < NavCount; ++i)
            enableNavigatorButton(i, false);
        return;
    }
    enableNavigatorButton(NavRotateRight, true);
    enableNavigatorButton(NavRotateLeft, true);
    const int count = listCount();
    const int s = m_list->currentRow();
    const bool atStart = s == 0;
    const bool atEnd = s == count - 1;
    enableNavigatorButton(NavFirst, !atStart);
    enableNavigatorButton(NavPrevious, !atStart);
    enableNavigatorButton(NavNext, !atEnd);
    enableNavigatorButton(NavLast, !atEnd);
}

void CPhotoConfigDlg::Navigate(int button)
{
    // A step past either end is refused with the warning sound.
    const int count = listCount();
    const int s = m_list->currentRow();
    switch (button) {
    case NavFirst:
        if (count == 0)
            MessageBeep(MB_OK);
        else
            m_list->setCurrentRow(0);
        break;
    case NavPrevious:
        if (s <= 0)
            MessageBeep(MB_OK);
        else
            m_list->setCurrentRow(s - 1);
        break;
    case NavNext:
        if (s < 0 || s >= count - 1)
            MessageBeep(MB_OK);
        else
            m_list->setCurrentRow(s + 1);
        break;
    case NavLast:
        if (count == 0)
            MessageBeep(MB_OK);
        else
            m_list->setCurrentRow(count - 1);
        break;
    case NavRotateRight: RotateCurrent(90); break;
    case NavRotateLeft: RotateCurrent(270); break;
    default: return;
    }
    if (button <= NavLast) {
        if (m_list->currentItem())
            m_list->scrollToItem(m_list->currentItem());
        UpdateNavigator();
    }
    m_custom->RenderPreviews();
}

void CPhotoConfigDlg::RotateCurrent(int degrees)
{
    if (!m_current)
        return;
    m_current->Put_nRotateAngle(m_current->Get_nRotateAngle() + degrees);
    m_canvas->Rotate(degrees);
    // The navigator turns the photo while the pan and zoom page is shown too.
    if (m_view->currentIndex() == kCustomView)
        m_custom->PreparePictures();
    QTimer::singleShot(0, this, &CPhotoConfigDlg::RedrawItems);
}

void CPhotoConfigDlg::ShowPage(int index)
{
    m_canvas->CommitInplaceEdit();
    index = ((index % PageCount) + PageCount) % PageCount;
    m_pages->setCurrentIndex(index);
    if (m_view->currentIndex() != kPreviewView) {
        const bool shown = m_view->currentIndex() == kCustomView;
        m_view->setCurrentIndex(index == PagePanZoom ? kCustomView : 0);
        // The other pages change what the outputs draw (objects, rotation,
        // adjustments): the positions are set against the picture as it is now.
        if (index == PagePanZoom && !shown)
            m_custom->PreparePictures();
    }
}

int CPhotoConfigDlg::ShownPage() const
{
    return m_pages->currentIndex();
}

void CPhotoConfigDlg::setEditing(bool editing)
{
    for (QWidget* w : {static_cast<QWidget*>(m_canvas), static_cast<QWidget*>(m_list),
                       static_cast<QWidget*>(m_tabs), static_cast<QWidget*>(m_pages),
                       static_cast<QWidget*>(m_custom)})
        w->setEnabled(editing);
    for (int i = 0; i < NavCount; ++i)
        enableNavigatorButton(i, editing);
    if (editing)
        UpdateNavigator();
    m_previewButton->setVisible(editing);
    m_previewButton->setEnabled(editing);
    m_stopButton->setVisible(!editing);
    m_stopButton->setEnabled(!editing);
}

void CPhotoConfigDlg::StartPreview()
{
    if (!m_album || !CheckDirectXInstalled())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_canvas->CommitInplaceEdit();
    CDVDImage* photo = m_current;
    m_duration->SetImage(photo);
    m_panZoom->SetImage(photo);
    m_process->SetImage(photo);
    m_subtitle->SetImage(photo);
    setEditing(false);
    m_album->Set_pCurrentImage(photo);
    m_preview->SetPlayFromStart(FALSE);
    // Placed and shown first: the stack lays out only its current page, and
    // the preview renders at the size it has when the run starts.
    m_previewPage->SetWide(IsWideProject(m_album->GetProject()));
    m_view->setCurrentIndex(kPreviewView);
    m_preview->PlaySlideshow(m_album);
    QApplication::restoreOverrideCursor();
}

void CPhotoConfigDlg::StopPreview()
{
    if (m_view->currentIndex() != kPreviewView)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_preview->StopPlayback();
    const int slide = m_preview->GetLastSlideIndex();
    setEditing(true);
    if (slide >= 0 && slide < listCount()) {
        m_list->setCurrentRow(slide);
        IdlePass();
    }
    m_view->setCurrentIndex(m_tabs->GetCurSel() == PagePanZoom ? kCustomView : 0);
    QApplication::restoreOverrideCursor();
}

void CPhotoConfigDlg::Finish(int result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_idle->stop();
    if (m_view->currentIndex() == kPreviewView)
        m_preview->StopPlayback();
    m_canvas->CommitInplaceEdit();
    if (m_current && m_current->HasPendingChanges()) {
        m_current->UpdateCookie();
        RedrawItems();
    }
    m_duration->SetImage(nullptr);
    m_panZoom->SetImage(nullptr);
    m_process->SetImage(nullptr);
    m_subtitle->SetImage(nullptr);
    m_subtitle->StoreFont();
    if (CAppSettings* settings = GetAppSettings()) {
        settings->m_textFont.m_font = m_textFont;
        settings->m_textFont.Save();
    }
    CARRegistryHolder holder;
    if (CARRegistry* reg = holder.Create(FALSE, FALSE)) {
        if (!reg->Open(QStringLiteral("General"))) {
            reg->CreateKey(QStringLiteral("General"));
            reg->Close();
            reg->Open(QStringLiteral("General"));
        }
        reg->Write(QStringLiteral("PhotoOperSubIndex"), ShownPage() % PageCount);
    }
    if (result == IDOK)
        QDialog::accept();
    else
        QDialog::reject();
}

void CPhotoConfigDlg::accept()
{
    Finish(IDOK);
}

void CPhotoConfigDlg::reject()
{
    Finish(IDCANCEL);
}

void CPhotoConfigDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape belongs to the canvas and its in-place edit: it ends an open
    // edit (the text as it was) and never closes the dialog, so a press
    // meant for the edit cannot throw the dialog away.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (m_canvas->IsEditing()) {
            if (CInplaceEdit* edit = m_canvas->InplaceEdit(); edit && edit->onEscape)
                edit->onEscape();
        }
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_canvas->IsEditing()) {
        event->accept();
        return;
    }
    CMessageReceiver<QDialog>::keyPressEvent(event);
}
