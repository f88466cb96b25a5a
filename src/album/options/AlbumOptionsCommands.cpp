// The album options page's commands: matching the show to its music, undo and
// reset of durations, the transition effect list and the transition modes.

#include "album/options/AlbumOptionsOneDlg.h"

#include "album/media/AlbumEditorRoles.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/transitions/RandomTransitionDlg.h"
#include "album/transitions/TransitionDragList.h"
#include "album/transitions/TransitionListBox.h"
#include "app/core/CommandIds.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "controls/menu/QZMenu.h"
#include "app/settings/AppSettings.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSpinBox>

namespace {

CTransitionSettings& transitionSettings()
{
    return GetAppSettings()->m_transition;
}

} // namespace

bool AlbumOptionsOneDlg::IsUndoAvailable() const
{
    return m_album && m_album->HasDurationData();
}

void AlbumOptionsOneDlg::UpdateUndoButton()
{
    CSkinMinor* ui = GetUiResources();
    if (!ui || !ui->m_barTransMusicAudioMatch)
        return;
    if (IsUndoAvailable())
        ui->m_barTransMusicAudioMatch->EnableButton(1, TRUE);
    else
        ui->m_barTransMusicAudioMatch->DisableButton(1, TRUE);
}

void AlbumOptionsOneDlg::MatchSlideshowToAudio()
{
    if (!m_album || m_updating)
        return;
    const int music = m_album->GetMusicTimeLen();
    const int transition = m_transitionSeconds->value();
    const int needed = transition * m_album->GetDVDImageCount() + m_album->Get_nTitleDuration()
        + m_album->Get_nCreditDuration();
    if (music < needed) {
        AfxMessageBox(LoadLangString(IDS_MUSIC_TOO_SHORT), MB_OK);
        return;
    }
    if (AfxMessageBox(LoadLangString(IDS_PHOTO_DURATIONS_MAY_CHANGE), MB_YESNO) == IDNO)
        return;
    m_album->CopyDVDImageDuration();
    m_album->MatchSlideshowToAudioDuration(transition);
    // The album's length, not the first photo's: a second left over goes to
    // the first photos as their own, and the field is written back to the
    // album at the next save.
    m_updating = true;
    m_photoSeconds->setValue(m_album->Get_nTwoDuration(-1));
    m_updating = false;
    ShowSlideshowLength();
    UpdateUndoButton();
    RepaintTimeline();
}

void AlbumOptionsOneDlg::UndoMatch()
{
    if (!m_album || !m_album->HasDurationData())
        return;
    // The page shows the restored defaults: after a match its photo field
    // holds the matched length, and writing that back would undo the undo.
    m_album->UndoDVDImageDuration();
    m_updating = true;
    m_transitionSeconds->setValue(m_album->Get_nOneDuration(-1));
    m_photoSeconds->setValue(m_album->Get_nTwoDuration(-1));
    m_updating = false;
    ShowSlideshowLength();
    UpdateUndoButton();
    RepaintTimeline();
}

void AlbumOptionsOneDlg::ResetDurations()
{
    if (!m_album)
        return;
    // Two "%d" in order: the transition duration, then the photo duration.
    const QString question =
        FormatText(LoadLangString(IDS_DURATIONS_RESET_FORMAT), m_album->Get_nOneDuration(-1), m_album->Get_nTwoDuration(-1));
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    m_album->CopyDVDImageDuration();
    m_album->ResetDVDImageDuration();
    ShowSlideshowLength();
    UpdateUndoButton();
    RepaintTimeline();
}

void AlbumOptionsOneDlg::FillTransitionList()
{
    m_transitions->clear();
    const QList<TransitionEntry*>& list = ::GetTransitionList();
    const CTransitionSettings& settings = transitionSettings();
    auto addRow = [this](int n) {
        if (QListWidgetItem* row = NewTransitionItem(n))
            m_transitions->addItem(row);
    };
    if (settings.m_bShowTransSubsetInList && !settings.m_arrTransitionName.isEmpty()) {
        for (const QString& name : settings.m_arrTransitionName)
            addRow(CDVDImage::GetTransID(name, 0));
        return;
    }
    if (settings.m_bShowTransSubsetInList && settings.m_bEmptySubsetIsValid && !list.isEmpty()) {
        addRow(0);
        return;
    }
    for (int n = 1; n < list.size(); ++n)
        addRow(n);
}

int AlbumOptionsOneDlg::SelectedTransition() const
{
    const QList<QListWidgetItem*> rows = m_transitions->selectedItems();
    return rows.isEmpty() ? -1 : rows.first()->data(Qt::UserRole).toInt();
}

void AlbumOptionsOneDlg::RandomFromSubset()
{
    CRandomTransitionDlg dlg(FALSE, this);
    if (dlg.DoModal() != IDOK)
        return;
    transitionSettings().m_bShowTransSubsetInList = 1;
    transitionSettings().SaveSubsetInList();
    if (m_album) {
        m_album->RandomizeTransEffectFromSubset();
        RepaintTimeline();
    }
    FillTransitionList();
}

void AlbumOptionsOneDlg::RandomFromAll()
{
    transitionSettings().m_bShowTransSubsetInList = 0;
    transitionSettings().SaveSubsetInList();
    if (m_album) {
        m_album->RandomizeTransEffect();
        RepaintTimeline();
    }
    FillTransitionList();
}

void AlbumOptionsOneDlg::NoTransitions()
{
    if (!m_album)
        return;
    m_album->NoTransEffect();
    RepaintTimeline();
}

BOOL AlbumOptionsOneDlg::OnCommand(UINT id)
{
    switch (id) {
    case ID_APPLY_TO_SELECTED:
        if (SelectedTransition() >= 0) {
            m_timeline->ApplyTransitionToSelection(SelectedTransition(), TRUE);
            ShowSlideshowLength();
        }
        return TRUE;
    case ID_APPLY_TO_ALL:
        if (SelectedTransition() >= 0)
            m_timeline->ApplyTransitionToAll(SelectedTransition());
        return TRUE;
    case ID_MUSIC_ADD: AddMusicFromFileDialog(); return TRUE;
    case ID_MUSIC_REMOVE: RemoveMusic(); return TRUE;
    case ID_MUSIC_MOVE_UP: MoveMusicUp(); return TRUE;
    case ID_MUSIC_MOVE_DOWN: MoveMusicDown(); return TRUE;
    case ID_MUSIC_TRIM: OpenTrimDialog(FALSE); return TRUE;
    case ID_RANDOM_FROM_SUBSET: RandomFromSubset(); return TRUE;
    case ID_RANDOM_FROM_ALL: RandomFromAll(); return TRUE;
    case ID_NO_TRANSITIONS: NoTransitions(); return TRUE;
    case ID_SHOW_TOOLTIPS:
        transitionSettings().m_bShowTooltips = !transitionSettings().m_bShowTooltips;
        transitionSettings().SaveShowTooltips();
        ApplyTooltips();
        return TRUE;
    default: return FALSE;
    }
}

void AlbumOptionsOneDlg::OnInitMenuPopup(QMenu* popup)
{
    if (!popup)
        return;
    const bool album = m_album != nullptr;
    for (QAction* a : popup->actions()) {
        switch (qfu::commandId(a)) {
        case ID_APPLY_TO_SELECTED:
            a->setEnabled(album && m_album->Get_pCurrentImage() && SelectedTransition() >= 0);
            break;
        case ID_APPLY_TO_ALL:
        case ID_RANDOM_FROM_SUBSET:
        case ID_RANDOM_FROM_ALL:
        case ID_NO_TRANSITIONS:
            a->setEnabled(album);
            break;
        case ID_MUSIC_ADD: a->setEnabled(album); break;
        case ID_MUSIC_REMOVE:
        case ID_MUSIC_MOVE_UP:
        case ID_MUSIC_MOVE_DOWN:
        case ID_MUSIC_TRIM: a->setEnabled(album && SelectedMusicRow() >= 0); break;
        case ID_SHOW_TOOLTIPS:
            a->setCheckable(true);
            a->setChecked(transitionSettings().m_bShowTooltips != 0);
            break;
        default: break;
        }
    }
}

void AlbumOptionsOneDlg::contextMenuEvent(QContextMenuEvent* e)
{
    // The effect list's popup over the list, the timeline's over the timeline
    // (the music list's belongs to the music list).
    QWidget* over = childAt(e->pos());
    QZMenu* popup = nullptr;
    if (over && (over == m_timeline || m_timeline->isAncestorOf(over)))
        popup = m_editor.Menus().GetTimelineMenu();
    else if (over && (over == m_transitions || m_transitions->isAncestorOf(over)))
        popup = m_editor.Menus().GetTransitionMenu();
    QMenu* menu = popup ? popup->GetMenu() : nullptr;
    if (!menu)
        return;
    OnInitMenuPopup(menu);
    if (QAction* chosen = menu->exec(e->globalPos()))
        OnCommand(qfu::commandId(chosen));
}
