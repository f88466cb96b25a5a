// The photo list page's commands: its button bar, its context menus and the
// states of their items, the slide commands, blank slides, sorting, the two
// views and the photo configuration.

#include "album/photos/AlbumPhotoDlg.h"

#include "album/media/AlbumEditorSite.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/media/BusyCursor.h"
#include "album/photos/AlbumPhotoCommands.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/photos/PhotoRows.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/lists/ListSorter.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "platform/media/CxImage.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QStandardPaths>
#include <QTreeView>

const COLORREF kBlankSlideColours[16] = {0x000000, 0xFFFFFF, 0x000080, 0x008000, 0x008080, 0x800000,
                                         0x800080, 0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00,
                                         0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};

namespace {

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

// Where the custom blank picture is looked for: the program's blank pictures
// where the installation has them, else the user's pictures, else home. A
// folder that is not there would open the file dialog in its parent with
// the folder's name typed in as the file name.
QString blankPictureFolder(const QString& programFolder)
{
    const QString own = qfu::joinPath(programFolder, QStringLiteral("blank_images"));
    if (QFileInfo(own).isDir())
        return own;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

} // namespace

void AlbumPhotoDlg::OnEditBarButton(int index)
{
    switch (index) {
    case 0:
        if (m_site.CountSelectedExplorerImages() > 0) {
            m_site.AddSelectedExplorerItems(TRUE, FALSE, FALSE);
            UpdateButtons();
        } else {
            // Nothing picked in the explorer: the Add Photos file dialog,
            // through the editor's media import.
            m_site.Media().AddPhotosFromFileDialog();
            UpdateButtons();
        }
        break;
    case 1:
        m_site.AddAllExplorerItems();
        UpdateButtons();
        break;
    case 2: OnCommand(ID_PHOTO_REMOVE); break;
    case 3: OnCommand(ID_PHOTO_ROTATE_CCW); break;
    case 4: OnCommand(ID_PHOTO_ROTATE_CW); break;
    case 5: OpenPhotoConfig(0); break;
    case 6: OnCommand(ID_PHOTO_AUTO_EXPOSURE); break;
    case 7:
        if (MainWindow())
            SendMessage(MainWindow(), WM_COMMAND, ID_ADD_BACKGROUND_MUSIC);
        break;
    case 8:
        if (QMenu* more = m_site.GetPhotoMoreMenu()) {
            OnInitMenuPopup(more);
            // Under the right end of the More button, wherever the skin puts it.
            const CCoolButtonBar* bar = GetSkin().GetEditButtonBar();
            const int right = bar ? bar->GetButtonRect(8).left() + bar->GetButtonRect(8).width() : 616;
            if (QAction* chosen = more->exec(m_barHost->mapToGlobal(QPoint(right, 25))))
                RunMenuCommand(qfu::commandId(chosen));
        }
        break;
    default: break;
    }
}

void AlbumPhotoDlg::OnContextMenu(const QPoint& globalPos)
{
    if (QMenu* menu = m_site.GetPhotoListMenu()) {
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
    if (id >= ID_BLANK_COLOR_FIRST && id <= ID_BLANK_CUSTOM) {
        OnBlankImage(id);
        return TRUE;
    }
    switch (id) {
    case ID_PHOTO_REMOVE:
        m_commands.RemoveSelectedPhotos();
        UpdateButtons();
        return TRUE;
    case ID_PHOTO_REMOVE_ALL:
        OnCommand(ID_PHOTO_SELECT_ALL);
        return OnCommand(ID_PHOTO_REMOVE);
    case ID_PHOTO_ROTATE_CW:
    case ID_PHOTO_ROTATE_CCW:
        m_commands.RotateSelectedPhotos(id == ID_PHOTO_ROTATE_CW ? 90 : 270);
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
        } else if (CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum()) {
            slide = album->Get_pCurrentImage();
        }
        if (slide && slide->Get_pAlbum())
            slide->Get_pAlbum()->Set_pAlbumImage(slide);
        m_site.RedrawAlbumList();
        return TRUE;
    }
    case ID_PHOTO_AUTO_EXPOSURE: {
        QList<CDVDImage*> slides;
        if (isVisible())
            slides = SelectedSlides();
        else if (CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum())
            if (album->Get_pCurrentImage())
                slides.append(album->Get_pCurrentImage());
        for (CDVDImage* slide : slides) {
            if (CxImage* thumb = slide->GetThumbnail(0, 0)) {
                CxImage copy(*thumb, true, true, true);
                slide->ToggleAutoAdjustExposure(copy);
            }
        }
        if (!isVisible())
            m_site.RepaintTimeline();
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
        m_site.Media().SetBlankColour(colour);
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
        m_commands.RandomizeSlideOrder();
        return TRUE;
    case ID_PHOTO_VIEWING_ORDER:
        m_commands.ApplyViewingOrder();
        return TRUE;
    case ID_ALBUM_FULL_SCREEN:
        if (m_site.EditorWindow())
            PostMessage(m_site.EditorWindow(), WM_COMMAND, ID_ALBUM_FULL_SCREEN);
        return TRUE;
    case ID_PHOTO_DETAILS: SetDetailsView(true); return TRUE;
    case ID_PHOTO_THUMBNAILS: SetDetailsView(false); return TRUE;
    default: return FALSE;
    }
}

void AlbumPhotoDlg::InsertBlankSlide()
{
    m_site.Media().AddBlankImage(QString(), 0);
    UpdateButtons();
}

void AlbumPhotoDlg::OnBlankImage(UINT id)
{
    m_site.SelectAlbumTab(0);
    CAlbumMediaAdder& media = m_site.Media();
    const int n = int(id - ID_BLANK_COLOR_FIRST) + 1;
    if (n >= 1 && n <= 16) {
        media.SetBlankColour(kBlankSlideColours[n - 1]);
        media.AddBlankImage(QString(), media.GetBlankColour());
    } else if (n == 17) {
        COLORREF colour = media.GetBlankColour();
        if (qfu::Prompts().ChooseColor(m_site.EditorWindow(), colour)) {
            media.SetBlankColour(colour);
            media.AddBlankImage(QString(), colour);
        }
    } else if (n == 18) {
        qfu::FileDialogRequest request;
        request.folder = blankPictureFolder(m_project.Get_strExeFilePath());
        request.filters = qfu::ParseFileFilters(QString::fromLatin1(kBlankPictureFilter));
        const qfu::FileDialogAnswer answer = qfu::Prompts().OpenFile(m_site.EditorWindow(), request);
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
    CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum();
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
    CDVDImage* last = m_site.RunPhotoConfig(startPage, slide, positions);
    if (isVisible()) {
        const int top = m_list->GetTopIndex();
        m_list->RedrawItems(top, top + m_list->GetCountPerPage());
    } else {
        m_site.RepaintTimeline();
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
    const int rows = m_list->GetItemCount();
    const QList<int> selected = m_list->GetSelectedRows();
    const bool anySelected = !selected.isEmpty();
    bool slideCommands = anySelected;
    if (!isVisible()) {
        CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum();
        slideCommands = m_site.IsOptionsPageVisible() && album && album->Get_pCurrentImage();
    }
    for (QAction* action : popup->actions()) {
        switch (qfu::commandId(action)) {
        case ID_PHOTO_SET_THUMBNAIL: {
            const CDVDImage* s = selected.size() == 1 ? m_list->GetItemData(selected.first()) : nullptr;
            action->setEnabled(s && s->Get_nImageType() == CDVDImage::TypePhoto);
            break;
        }
        case ID_PHOTO_ADD_TEXT:
        case ID_PHOTO_CUSTOM_TRANSITION:
            action->setEnabled(slideCommands && m_site.CanRunPhotoConfig());
            break;
        case ID_PHOTO_REMOVE:
        case ID_PHOTO_ROTATE_CW:
        case ID_PHOTO_ROTATE_CCW: action->setEnabled(slideCommands); break;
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
    if (QAction* full = qfu::findAction(popup, ID_ALBUM_FULL_SCREEN))
        full->setEnabled(rows > 0 && m_site.TakesCommand(ID_ALBUM_FULL_SCREEN));
}
