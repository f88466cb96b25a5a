// The album options page's background music: the music list and its bar,
// adding (file dialog, audio CD, recording), removing, reordering, shifting
// and trimming clips, and keeping the timeline's music row in step.

#include "album/options/AlbumOptionsOneDlg.h"
#include "album/options/DragListCtrl.h"

#include "album/media/AlbumEditorRoles.h"
#include "album/media/AlbumTools.h"
#include "album/media/GeneralValues.h"
#include "album/media/MusicRefusal.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineTracks.h"
#include "app/core/CommandIds.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "controls/DrawHelpers.h"
#include "controls/menu/QZMenu.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>

namespace {
constexpr UINT IDS_MUSIC_TRIMMED_OF_LENGTH = 57644; // "%d\" of %d\"": seconds used of the file's
}

namespace {

const char kMusicFilter[] = "Music Files(*.mp3;*.WMA;*.wav)|*.mp3;*.WMA;*.wav|\t\t"
                            "MP3 (*.mp3)|*.mp3|Windows Media Audio(*.wma)|*.wma|Wave(*.wav)|*.wav||";

// The clip the music list and the current slide last agreed on, for the whole
// program: selecting the same clip again does not move the timeline.
const CDVDAlbumImage* g_lastAlbum = nullptr;
const _AUDIO_SOURCE* g_lastClip = nullptr;

QString clock(int ms)
{
    QString text;
    FormatMillisecondsClock(ms, &text);
    return text;
}

} // namespace

// --- the list ---------------------------------------------------------------------

BOOL AlbumOptionsOneDlg::FillMusicList()
{
    if (!m_album) {
        m_music->clear();
        ShowMusicLength();
        return FALSE;
    }
    int selected = SelectedMusicRow();
    const QSignalBlocker quiet(m_music);
    m_music->clear();
    for (int i = 0; i < m_album->GetBackgroundMusicCount(); ++i) {
        const _AUDIO_SOURCE* s = m_album->GetBackgroundMusic(i);
        const QFileInfo file(s->strPathName);
        auto* row = new QTreeWidgetItem(m_music);
        row->setText(0, file.fileName());
        if (file.exists()) {
            row->setText(1, FormatText(LoadLangString(IDS_MUSIC_TRIMMED_OF_LENGTH), int(s->TrimmedLength() / 1000), int(s->nLength / 1000)));
            row->setText(2, QStringLiteral("%1 - %2").arg(clock(s->nTimeInTrack),
                                                          clock(s->nTimeInTrack + s->TrimmedLength())));
        } else {
            row->setText(1, QStringLiteral("???"));
            row->setText(2, QStringLiteral("???"));
        }
        row->setText(3, file.path());
        // A name or folder too long for its column is shown whole here.
        row->setToolTip(0, file.fileName());
        row->setToolTip(3, file.path());
    }
    m_music->FitColumns();
    if (selected >= m_music->topLevelItemCount())
        selected = m_music->topLevelItemCount() - 1;
    if (selected >= 0)
        SelectMusicRow(selected);
    ShowMusicLength();
    return TRUE;
}

int AlbumOptionsOneDlg::SelectedMusicRow() const
{
    const QList<QTreeWidgetItem*> rows = m_music->selectedItems();
    return rows.isEmpty() ? -1 : m_music->indexOfTopLevelItem(rows.first());
}

void AlbumOptionsOneDlg::SelectMusicRow(int row)
{
    QTreeWidgetItem* item = m_music->topLevelItem(row);
    if (!item)
        return;
    m_music->setCurrentItem(item);
    item->setSelected(true);
    m_music->scrollToItem(item);
}

void AlbumOptionsOneDlg::OnMusicSelectionChanged()
{
    const int row = SelectedMusicRow();
    if (!m_album || row < 0)
        return;
    const _AUDIO_SOURCE* clip = m_album->GetBackgroundMusic(row);
    if (clip && (m_album != g_lastAlbum || clip != g_lastClip)) {
        g_lastAlbum = m_album;
        g_lastClip = clip;
        if (!m_musicFromTimeline)
            if (CDVDImage* slide = m_album->GetDVDImageForAudio(clip)) {
                m_album->Set_pCurrentImage(slide);
                m_timeline->ScrollToImage(m_album);
            }
    }
    m_musicFromTimeline = false;
}

bool AlbumOptionsOneDlg::CheckMusicSelection()
{
    if (SelectedMusicRow() < 0) {
        AfxMessageBox(LoadLangString(IDS_SELECT_MUSIC_FIRST), MB_OK);
        return false;
    }
    if (!m_album) {
        AfxMessageBox(LoadLangString(IDS_SELECT_ALBUM_FIRST), MB_OK);
        return false;
    }
    return true;
}

void AlbumOptionsOneDlg::NotifyTimelineOfMusic()
{
    // At once, not posted: the timeline's clips point into the album's list,
    // and a clip removed from it must not be painted once more.
    SendMessage(m_timeline, WM_TIMELINE_MUSIC_CHANGED);
}

// --- adding -----------------------------------------------------------------------

BOOL AlbumOptionsOneDlg::AddMusicFile(const QString& path)
{
    if (!m_album || path.isEmpty() || !QFileInfo(path).isFile())
        return FALSE;
    if (!CDVDProject::IsMusicFileSizeAccepted(path)) {
        qfu::Prompts().MessageBox(this, FormatText(LoadLangString(IDS_MUSIC_FILE_CORRUPT_FORMAT), qUtf8Printable(path)),
                                  LoadLangString(IDS_INVALID_FILE_CAPTION), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!m_album->AddBackgroundMusic(path)) {
        SayMusicCannotBeUsed(this, path);
        return FALSE;
    }
    return TRUE;
}

BOOL AlbumOptionsOneDlg::AddMusic()
{
    AddMusicFromFileDialog();
    return TRUE;
}

void AlbumOptionsOneDlg::AddMusicFromFileDialog()
{
    if (!m_album) {
        AfxMessageBox(LoadLangString(IDS_SELECT_ALBUM_FIRST), MB_OK);
        return;
    }
    const QStringList files = pickFiles(this, QStringLiteral("LastAudioPath"), kMusicFilter, true);
    if (files.isEmpty())
        return;
    bool first = true;
    for (const QString& path : files) {
        if (!QFileInfo(path).isFile())
            continue;
        if (!CDVDProject::IsMusicFileSizeAccepted(path)) {
            AddMusicFile(path); // says why
            continue;
        }
        // The album's default music gives way to the first file the user picks.
        if (first && m_album->GetBackgroundMusicCount() == 1
            && QFileInfo(m_album->GetBackgroundMusic(0)->strPathName)
                       .fileName()
                       .compare(QLatin1String("default.mp3"), Qt::CaseInsensitive)
                   == 0)
        {
            m_album->RemoveBackgroundMusic(m_album->GetBackgroundMusic(0));
            NotifyTimelineOfMusic(); // before a message box can repaint it
        }
        first = false;
        AddMusicFile(path);
    }
    m_albums.RedrawAlbumList();
    FillMusicList();
    SelectMusicRow(m_music->topLevelItemCount() - 1);
    NotifyTimelineOfMusic();
}

LRESULT AlbumOptionsOneDlg::OnTrackRipped(const QString& path)
{
    if (!m_album) {
        AfxMessageBox(LoadLangString(IDS_SELECT_ALBUM_FIRST), MB_OK);
        return -1;
    }
    AddMusicFile(path);
    m_albums.RedrawAlbumList();
    FillMusicList();
    SelectMusicRow(m_music->topLevelItemCount() - 1);
    NotifyTimelineOfMusic();
    return 0;
}

void AlbumOptionsOneDlg::ImportAudioCD()
{
    if (ISoundTools* tools = SoundTools())
        tools->ImportAudioCD(this, WM_AUDIO_TRACK_RIPPED, this);
}

void AlbumOptionsOneDlg::RecordSound()
{
    ISoundTools* tools = SoundTools();
    const QStringList recorded = tools ? tools->RecordMusic(this) : QStringList();
    if (recorded.isEmpty())
        return;
    if (m_album)
        for (const QString& path : recorded)
            if (!path.isEmpty())
                AddMusicFile(path);
    m_albums.RedrawAlbumList();
    FillMusicList();
    SelectMusicRow(m_music->topLevelItemCount() - 1);
    NotifyTimelineOfMusic();
}

// --- changing ----------------------------------------------------------------------

void AlbumOptionsOneDlg::RemoveMusic()
{
    if (!CheckMusicSelection())
        return;
    // The album moves every later clip earlier by the removed clip's length.
    const int first = SelectedMusicRow();
    if (!m_album->RemoveBackgroundMusic(m_album->GetBackgroundMusic(first)))
        return;
    NotifyTimelineOfMusic();
    FillMusicList();
    SelectMusicRow(std::min(first, m_music->topLevelItemCount() - 1));
    m_albums.RedrawAlbumList();
}

void AlbumOptionsOneDlg::MoveMusicUp()
{
    if (!CheckMusicSelection())
        return;
    const int row = SelectedMusicRow();
    if (row <= 0 || !m_album->MoveBackgroundMusicUp(m_album->GetBackgroundMusic(row)))
        return;
    FillMusicList();
    SelectMusicRow(row - 1);
    // The timeline's row holds the album's clips; it redraws in their new order.
    NotifyTimelineOfMusic();
}

void AlbumOptionsOneDlg::MoveMusicDown()
{
    if (!CheckMusicSelection())
        return;
    const int row = SelectedMusicRow();
    if (!m_album->MoveBackgroundMusicDown(m_album->GetBackgroundMusic(row)))
        return;
    FillMusicList();
    SelectMusicRow(row + 1);
    NotifyTimelineOfMusic();
}

void AlbumOptionsOneDlg::ShiftMusic(int seconds)
{
    if (!CheckMusicSelection())
        return;
    const int row = SelectedMusicRow();
    _AUDIO_SOURCE* clip = m_album->GetBackgroundMusic(row);
    // The timeline keeps the clip between 0 and the end of the photos.
    SendMessage(m_timeline, WM_TIMELINE_MUSIC_CHANGED);
    for (_AUDIO_SOURCE* shown : m_timeline->MusicTrack()->GetAudioSourceList())
        if (shown == clip) {
            m_timeline->MusicTrack()->ShiftClip(clip, seconds);
            m_album->Put_bDirty(TRUE);
            break;
        }
    FillMusicList();
    SelectMusicRow(row);
    m_timeline->update();
}

void AlbumOptionsOneDlg::OpenTrimDialog(BOOL play)
{
    if (!CheckMusicSelection())
        return;
    const int row = SelectedMusicRow();
    _AUDIO_SOURCE* clip = m_album->GetBackgroundMusic(row);
    const _AUDIO_SOURCE before = *clip;
    _AUDIO_SOURCE edited = *clip;
    ISoundTools* tools = SoundTools();
    if (!tools || !tools->Trim(edited, play, this))
        return;
    SelectMusicRow(row);
    if (edited.nStart == before.nStart && edited.nEnd == before.nEnd)
        return;
    // Every later clip moves by the change of this clip's length.
    m_album->TrimBackgroundMusic(clip, edited.nStart, edited.nEnd);
    FillMusicList();
    NotifyTimelineOfMusic();
    m_album->Put_bDirty(TRUE);
}

// --- menus -------------------------------------------------------------------------

void AlbumOptionsOneDlg::ShowMusicMenu(const QPoint& globalPos)
{
    QZMenu* popup = m_editor.Menus().GetMusicListMenu();
    QMenu* menu = popup ? popup->GetMenu() : nullptr;
    if (!menu)
        return;
    OnInitMenuPopup(menu);
    if (QAction* chosen = menu->exec(globalPos))
        OnCommand(qfu::commandId(chosen));
}

void AlbumOptionsOneDlg::ShowOptionsMoreMenu()
{
    QZMenu* popup = m_editor.Menus().GetOptionsMoreMenu();
    QMenu* menu = popup ? popup->GetMenu() : nullptr;
    if (!menu)
        return;
    OnInitMenuPopup(menu);
    if (QAction* chosen = menu->exec(m_musicBar->mapToGlobal(QPoint(570, 28))))
        OnCommand(qfu::commandId(chosen));
}
