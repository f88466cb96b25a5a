#include "album/video/VideoAlbumListPage.h"

#include "album/dragdrop/DragHelper.h"
#include "album/media/AlbumEditorRoles.h"
#include "album/media/VideoNotSupported.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/photos/RowDrag.h"
#include "album/video/VideoPreviewContainerPage.h"
#include "app/core/CommandIds.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/menu/QZMenu.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QString hms(qint64 ms)
{
    const qint64 s = std::max<qint64>(0, ms) / 1000;
    return QString::asprintf("%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
}

CCoolButtonBar* clipBar()
{
    CSkinMinor* skin = GetUiResources();
    return skin ? skin->m_barVideoClipsToolbar : nullptr;
}


} // namespace

_DV_LIST_ITEM_DATA* InsertVideoFile(IAlbumEditorCore& editor, CDVDAlbumBase* album, _DV_LIST_ITEM_DATA* before,
                                    const QString& path, int flag)
{
    auto* movie = dynamic_cast<CDVDAlbumMovie*>(album);
    if (!movie || path.isEmpty())
        return nullptr;
    _DV_LIST_ITEM_DATA* clip = movie->InsertVideoFile(path, path, before, flag);
    if (!clip)
        SayVideoNotSupported(editor.MainWindow(), path);
    if (QWidget* e = editor.EditorWindow())
        e->update();
    return clip;
}


CVideoAlbumListPage::CVideoAlbumListPage(IAlbumEditorCore& editor, IAlbumList& albums, IMediaImport& import,
                                         QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("CVideoAlbumListPage"), parent)
    , m_editor(editor)
    , m_albums(albums)
    , m_import(import)
{
    MapMessage(WM_VIDEO_LIST_BUTTON, [this](WPARAM w, LPARAM, const QVariant&) {
        OnBarButton(int(w));
        return LRESULT(1);
    });
    // The page is built before the system's language is applied at a first
    // start, and the language menu changes it later: the headings follow.
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
        if (!m_list)
            return LRESULT(0);
        TranslateHeadings();
        // The tiles' texts are read when they are drawn.
        m_list->CurrentView()->viewport()->update();
        return LRESULT(1);
    });
    MapMessage(WM_COMMAND, [this](WPARAM id, LPARAM, const QVariant&) {
        switch (UINT(id)) {
        case ID_PHOTO_REMOVE: RemoveSelected(); return LRESULT(1);
        case ID_PHOTO_REMOVE_ALL: RemoveAll(); return LRESULT(1);
        case ID_PHOTO_SELECT_ALL: SelectAll(); return LRESULT(1);
        case ID_PHOTO_DETAILS: SetThumbnailView(false); return LRESULT(1);
        case ID_PHOTO_THUMBNAILS: SetThumbnailView(true); return LRESULT(1);
        default: return LRESULT(0);
        }
    });
}

CVideoAlbumListPage::~CVideoAlbumListPage()
{
    if (CCoolButtonBar* bar = clipBar(); bar && m_barHost && bar->GetWnd() == m_barHost)
        bar->UnsubclassWindow();
}

BOOL CVideoAlbumListPage::OnInitDialog()
{
    CAlbumPage::OnInitDialog();
    m_barHost = new QWidget(this);
    qfu::setControlId(m_barHost, kBarId);
    m_list = new CPhotoListCtrl(this);
    qfu::setControlId(m_list, kListId);
    m_list->SetTileSize(QSize(kTileSize, kTileSize));
    TranslateHeadings();
    m_list->SetTilePainter([this](QPainter& p, const QRect& r, int row, int frame) { DrawTile(p, r, row, frame); });
    if (CCoolButtonBar* bar = clipBar()) {
        bar->SubclassWindow(m_barHost);
        bar->SetNotifyMessage(this, WM_VIDEO_LIST_BUTTON);
        bar->EnableToolTip(IDS_TIP_ADD_VIDEOS);
        m_barHost->setFixedHeight(bar->GetSize().height());
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_barHost);
    layout->addWidget(m_list, 1);
    m_dragHelper = new CListCtrlDragHelper(this, FALSE);
    auto* selectAll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
    selectAll->setContext(Qt::WidgetWithChildrenShortcut);
    connect(selectAll, &QShortcut::activated, this, &CVideoAlbumListPage::SelectAll);
    connect(m_list, &CPhotoListCtrl::deleteKeyPressed, this, &CVideoAlbumListPage::RemoveSelected);
    connect(m_list, &CPhotoListCtrl::itemClicked, this, &CVideoAlbumListPage::UpdateRemoveButton);
    connect(m_list, &CPhotoListCtrl::itemSelectionChanged, this, [this] { UpdateRemoveButton(); });
    connect(m_list, &CPhotoListCtrl::contextMenuRequested, this, &CVideoAlbumListPage::OnContextMenu);
    connect(m_list, &CPhotoListCtrl::beginDrag, this, &CVideoAlbumListPage::OnBeginDrag);
    SetThumbnailView(true);
    UpdateRemoveButton();
    return TRUE;
}

void CVideoAlbumListPage::TranslateHeadings()
{
    const char* headings[] = {"#", "Name", "Size", "Duration", "Dimensions", "Path"};
    for (int c = 0; c < CPhotoListCtrl::kColumnCount; ++c)
        m_list->SetColumnHeading(c, LookupDictionary(QString::fromLatin1(headings[c])));
}

_DV_LIST_ITEM_DATA* CVideoAlbumListPage::ClipAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row] : nullptr;
}

QString CVideoAlbumListPage::SizeText(qint64 bytes, bool exists)
{
    const qint64 kb = exists ? (bytes + 1023) / 1024 : 0;
    QString digits = QString::number(kb);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits + QStringLiteral(" KB");
}

QString CVideoAlbumListPage::DurationText(qint64 ms)
{
    return hms(ms);
}

QString CVideoAlbumListPage::ResolutionText(const _DV_LIST_ITEM_DATA& clip)
{
    QString text = QStringLiteral("%1 x %2").arg(clip.nVideoWidth).arg(clip.nVideoHeight);
    if (clip.bDV && clip.nVideoHeight == 576)
        text += QStringLiteral(" (PAL)");
    else if (clip.bDV && clip.nVideoHeight == 480)
        text += QStringLiteral(" (NTSC)");
    return text;
}

void CVideoAlbumListPage::FillList(CDVDAlbumMovie* album)
{
    m_album = album;
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    m_rows.clear();
    for (int i = 0; album && i < album->Get_nVideoItemCount(); ++i) {
        _DV_LIST_ITEM_DATA* clip = album->Get_pVideoItemData(i);
        const int row = m_list->InsertItem(i, QString::asprintf("%04d", i + 1), nullptr);
        m_rows.insert(row, clip);
        if (!clip)
            continue;
        clip->MakeThumbnail();
        const QString path = clip->strPathName;
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const QFileInfo info(path);
        const QString texts[CPhotoListCtrl::kColumnCount - 1] = {
            slash >= 0 ? path.mid(slash + 1) : QString(), SizeText(info.size(), info.exists()),
            hms(clip->ClipLength()), QStringLiteral("%1 x %2").arg(clip->nVideoWidth).arg(clip->nVideoHeight),
            slash >= 0 ? path.left(slash) : path};
        m_list->SetItemDetails(row, texts);
    }
    UpdateRemoveButton();
}

void CVideoAlbumListPage::DrawTile(QPainter& p, const QRect& r, int row, int frame) const
{
    const _DV_LIST_ITEM_DATA* clip = ClipAt(row);
    // The tile: white with a blue frame; selected: blue with a green frame.
    const QColor fill = frame == 1 ? QColor(0, 128, 255) : frame == 2 ? QColor(0, 64, 128) : Qt::white;
    p.fillRect(r, fill);
    p.setPen(QPen(frame ? QColor(0, 200, 0) : QColor(0, 128, 255), 2));
    p.drawRect(r.adjusted(2, 2, -3, -3));
    if (!clip)
        return;
    const QRect thumb(r.left() + 24, r.top() + 8, r.width() - 48, 60);
    if (!clip->thumbnail.isNull()) {
        const QSize s = clip->thumbnail.size().scaled(thumb.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(thumb.center() - QPoint(s.width() / 2, s.height() / 2), s), clip->thumbnail);
    } else {
        p.fillRect(thumb, Qt::black);
    }
    // The smallest of the tile texts' sizes that lets the longest line fit.
    const QString from = LookupDictionary(QStringLiteral("From:")) + QStringLiteral("  ") + hms(clip->timing.nInPoint)
                         + QStringLiteral(" ->  ") + hms(clip->timing.nOutPoint);
    QFont f = p.font();
    f.setPointSizeF(7.2);
    while (f.pointSizeF() > 5.0 && QFontMetrics(f).horizontalAdvance(from) > r.width() - 6)
        f.setPointSizeF(f.pointSizeF() - 0.4);
    p.setFont(f);
    p.setPen(frame ? QColor(250, 250, 250) : QColor(85, 85, 85));
    const int x = r.left();
    auto line = [&](int dy, const QString& label, const QString& value) {
        p.drawText(QRect(x + 4, r.top() + dy, 30, 14), Qt::AlignLeft | Qt::AlignVCenter, label);
        p.drawText(QRect(x + 34, r.top() + dy, r.width() - 36, 14), Qt::AlignLeft | Qt::AlignVCenter, value);
    };
    line(72, LookupDictionary(QStringLiteral("Dura.:")), hms(clip->ClipLength()));
    line(88, LookupDictionary(QStringLiteral("Res.:")), ResolutionText(*clip));
    p.drawText(QRect(x + 4, r.top() + 104, r.width() - 6, 14), Qt::AlignLeft | Qt::AlignVCenter, from);
}

QList<_DV_LIST_ITEM_DATA*> CVideoAlbumListPage::SelectedClips() const
{
    QList<_DV_LIST_ITEM_DATA*> clips;
    if (m_list)
        for (int row : m_list->GetSelectedRows())
            if (_DV_LIST_ITEM_DATA* c = ClipAt(row))
                clips << c;
    return clips;
}

void CVideoAlbumListPage::UpdateRemoveButton()
{
    CCoolButtonBar* bar = clipBar();
    if (!bar || !m_list || bar->GetWnd() != m_barHost)
        return;
    if (m_list->GetSelectedCount() > 0)
        bar->EnableButton(2, TRUE);
    else
        bar->DisableButton(2, TRUE);
}

void CVideoAlbumListPage::ClearSelection()
{
    if (m_list)
        m_list->DeselectAllItems();
    UpdateRemoveButton();
}

void CVideoAlbumListPage::StopPreview()
{
    if (m_preview)
        m_preview->Stop();
}

void CVideoAlbumListPage::OnBarButton(int button)
{
    switch (button) {
    case 0: AddVideos(); break;
    case 1: AddAllFromExplorer(); break;
    case 2: RemoveSelected(); break;
    default: break;
    }
}

void CVideoAlbumListPage::AddVideos()
{
    StopPreview();
    // Clips picked in the explorer bar go in directly; otherwise the file dialog opens.
    if (m_import.CountSelectedExplorerVideos() > 0) {
        m_import.AddSelectedExplorerItems(FALSE, TRUE, FALSE);
        UpdateRemoveButton();
    } else {
        m_editor.PostMainCommand(ID_ADD_VIDEO_CLIPS);
    }
}

void CVideoAlbumListPage::AddAllFromExplorer()
{
    StopPreview();
    m_import.AddAllExplorerItems();
    UpdateRemoveButton();
}

void CVideoAlbumListPage::RemoveSelected()
{
    if (!m_album || !m_list)
        return;
    StopPreview();
    const QList<int> rows = m_list->GetSelectedRows();
    if (rows.isEmpty())
        return;
    const int last = rows.last();
    for (_DV_LIST_ITEM_DATA* clip : SelectedClips()) {
        if (m_album->RemoveVideoItemData(clip))
            CDVDAlbumMovie::FreeVideoItemData(clip, 1);
    }
    FillList(m_album);
    const int count = m_list->GetItemCount();
    const int next = std::min(last - int(rows.size()) + 1, count - 1);
    if (next >= 0) {
        m_list->SetItemSelected(next, true);
        m_list->EnsureVisible(next);
    }
    m_albums.RedrawAlbumList();
    m_editor.PostUpdateStatus();
    UpdateRemoveButton();
}

void CVideoAlbumListPage::RemoveAll()
{
    if (!m_list || m_list->GetItemCount() == 0)
        return;
    m_list->SelectAllItems();
    RemoveSelected();
}

void CVideoAlbumListPage::SelectAll()
{
    if (m_list)
        m_list->SelectAllItems();
    UpdateRemoveButton();
}

void CVideoAlbumListPage::SetThumbnailView(bool on)
{
    m_thumbnails = on;
    if (m_list)
        m_list->SetIconView(on);
}

void CVideoAlbumListPage::OnContextMenu(const QPoint& globalPos)
{
    QZMenu* zmenu = m_editor.Menus().GetVideoClipsMenu();
    QMenu* menu = zmenu ? zmenu->GetMenu() : nullptr;
    if (!menu)
        return;
    const bool rows = m_list->GetItemCount() > 0;
    for (QAction* a : menu->actions()) {
        switch (qfu::commandId(a)) {
        case ID_PHOTO_REMOVE: a->setEnabled(m_list->GetSelectedCount() > 0); break;
        case ID_PHOTO_REMOVE_ALL:
        case ID_PHOTO_SELECT_ALL: a->setEnabled(rows); break;
        case ID_PHOTO_DETAILS: a->setCheckable(true); a->setChecked(!m_thumbnails); break;
        case ID_PHOTO_THUMBNAILS: a->setCheckable(true); a->setChecked(m_thumbnails); break;
        default: break;
        }
    }
    if (QAction* chosen = menu->exec(globalPos))
        SendMessage(this, WM_COMMAND, qfu::commandId(chosen));
}

// --- dragging ---------------------------------------------------------------------

void CVideoAlbumListPage::OnBeginDrag(const DragStart& start)
{
    BeginRowDrag(m_dragHelper, m_list, m_albums.AlbumListWindow(), start);
}

void CVideoAlbumListPage::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragHelper && m_dragHelper->IsDragging())
        m_dragHelper->DragMove(MouseKeyFlags(e->buttons(), e->modifiers()), int(e->position().x()),
                               int(e->position().y()));
    CAlbumPage::mouseMoveEvent(e);
}

void CVideoAlbumListPage::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_dragHelper && m_dragHelper->IsDragging()) {
        const UINT flags = MouseKeyFlags(e->buttons(), e->modifiers());
        const QPoint pos = e->position().toPoint();
        QWidget* source = nullptr;
        QWidget* target = nullptr;
        if (m_dragHelper->EndDrag(flags, pos.x(), pos.y(), &source, &target) && source == m_list->CurrentView()) {
            const bool copy = flags & MK_CONTROL;
            if (target == m_list) {
                DropSelectionAt(m_list->DropRowAt(m_list->mapFrom(this, pos)), copy);
            } else if (int row = -1; target && m_albums.AlbumListEntryAt(mapToGlobal(pos), &row)) {
                TransferToAlbumAt(row, copy);
            }
        }
        if (QWidget* ed = m_editor.EditorWindow())
            ed->update();
    }
    CAlbumPage::mouseReleaseEvent(e);
}

BOOL CVideoAlbumListPage::MoveSelectedBefore(int row)
{
    return DropSelectionAt(row, false);
}

BOOL CVideoAlbumListPage::DuplicateSelectedBefore(int row)
{
    return DropSelectionAt(row, true);
}

BOOL CVideoAlbumListPage::DropSelectionAt(int row, bool copy)
{
    const QList<_DV_LIST_ITEM_DATA*> clips = SelectedClips();
    if (!m_album || clips.isEmpty())
        return FALSE;
    StopPreview();
    _DV_LIST_ITEM_DATA* before = ClipAt(row);
    QList<_DV_LIST_ITEM_DATA*> landed;
    if (copy) {
        if (m_album->DuplicateVideoItemToPos(clips, before, &landed) <= 0)
            return FALSE;
    } else {
        if (!m_album->MoveVideoItemPos(before, clips))
            return FALSE;
        landed = clips;
    }
    m_album->Put_bDirty(TRUE);
    FillList(m_album);
    SelectClips(landed);
    return TRUE;
}

void CVideoAlbumListPage::SelectClips(const QList<_DV_LIST_ITEM_DATA*>& clips)
{
    m_list->DeselectAllItems();
    for (_DV_LIST_ITEM_DATA* c : clips) {
        const int r = int(m_rows.indexOf(c));
        if (r >= 0) {
            m_list->SetItemSelected(r, true);
            m_list->EnsureVisible(r);
        }
    }
    UpdateRemoveButton();
}

BOOL CVideoAlbumListPage::TransferToAlbumAt(int albumRow, bool copy)
{
    const QList<_DV_LIST_ITEM_DATA*> clips = SelectedClips();
    if (!m_album || clips.isEmpty())
        return FALSE;
    StopPreview();
    CDVDProject& project = m_editor.Project();
    // Taken before a new album is made: making one shows it on this page.
    CDVDAlbumMovie* source = m_album;
    CDVDAlbumMovie* target = nullptr;
    if (albumRow >= 0 && albumRow < project.GetAlbumCount())
        target = dynamic_cast<CDVDAlbumMovie*>(project.GetAlbum(albumRow));
    else
        target = m_albums.MakeVideoAlbum();
    if (!target || (!copy && target == source))
        return FALSE;
    QList<_DV_LIST_ITEM_DATA*> landed;
    if (copy) {
        target->DuplicateVideoItemToPos(clips, nullptr, &landed);
    } else {
        source->RemoveVideoItemData(clips);
        target->AddVideoItemData(clips, 0);
        landed = clips;
    }
    source->Put_bDirty(TRUE);
    target->Put_bDirty(TRUE);
    m_albums.SelectAlbumObject(target);
    FillList(target);
    SelectClips(landed);
    m_albums.RedrawAlbumList();
    return TRUE;
}
