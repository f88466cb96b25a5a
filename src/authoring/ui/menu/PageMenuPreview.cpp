// The menu view's preview: the control bar's codes, which play the menu and
// the albums as a DVD player would, and what follows when an album has
// played.

#include "authoring/ui/menu/PageMenu.h"

#include "app/core/Globals.h"
#include "app/core/ViewSite.h"
#include "authoring/ui/menu/MenuCanvas.h"
#include "authoring/ui/menu/MenuPreviewPage.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/ui/menu/preview/MenuPreviewWnd.h"
#include "authoring/ui/menu/preview/VideoPreviewPage.h"
#include "controls/preview/PreviewControl.h"
#include "datamodel/DVDProject.h"

#include <QApplication>

void CPageMenu::showIdleButtons()
{
    CPreviewControl* bar = m_previewPage->GetPreviewControl();
    bar->DisableAllButtons(FALSE);
    bar->EnableButton(6, FALSE);
    bar->EnableButton(7, FALSE);
    bar->update();
}

void CPageMenu::showMenuPlayingButtons()
{
    CPreviewControl* bar = m_previewPage->GetPreviewControl();
    bar->EnableAllButtons(FALSE);
    int n = 0;
    BOOL previous = FALSE, next = FALSE;
    theDVDMenu.GetCurrentPageData(n, previous, next);
    for (int code = 9 + n; code <= 17; ++code)
        bar->DisableButton(code, FALSE);
    bar->update();
}

void CPageMenu::showPlayingButtons()
{
    CPreviewControl* bar = m_previewPage->GetPreviewControl();
    bar->DisableAllButtons(FALSE);
    bar->EnableButton(6, FALSE);
    bar->EnableButton(8, FALSE);
    bar->update();
}

void CPageMenu::showPreview()
{
    m_canvas->hide();
    m_videoPage->hide();
    m_preview->show();
}

void CPageMenu::playPreviewAlbum(int index)
{
    m_currentPreviewAlbum = index;
    m_preview->PlayAlbum(index);
}

LRESULT CPageMenu::OnPreviewNavigate(int code)
{
    if (!m_preview)
        return 0; // nothing plays before the view was set up
    // The bar's keys take no focus: the keyboard stayed where it was (at the
    // program's start the view bar at the top, whose Space opened another
    // view while the menu played on). The preview page takes it.
    if (code != 6000 && !isAncestorOf(QApplication::focusWidget()))
        m_previewPage->setFocus(Qt::OtherFocusReason);
    switch (code) {
    case 1:
    case 3:
        if (m_preview->IsMenuPlaying()) {
            showPreview();
            m_preview->SelectPrevMenuButton();
        }
        break;
    case 2:
    case 4:
        if (m_preview->IsMenuPlaying()) {
            showPreview();
            m_preview->SelectNextMenuButton();
        }
        break;
    case 5:
        if (m_preview->IsMenuPlaying())
            m_preview->ActivateMenuButton();
        break;
    case 6:
        showPreview();
        m_videoPage->StopPlayback();
        showMenuPlayingButtons();
        m_preview->PlayMenu();
        break;
    case 7:
        m_preview->show();
        m_videoPage->hide();
        m_canvas->hide();
        m_preview->PlayMenuOrActivateButton();
        break;
    case 8:
        m_preview->hide();
        m_videoPage->hide();
        m_canvas->show();
        m_videoPage->StopPlayback();
        m_preview->StopPlayback();
        showIdleButtons();
        break;
    case 6000:
        showPreview();
        albumFinished();
        break;
    default:
        if (code >= 9 && code <= 17 && m_preview->IsMenuPlaying()) {
            showPreview();
            playPreviewAlbum(theDVDMenu.GetCurrentPage() * theDVDMenu.GetMaxAlbumCountPerPage() + (code - 9));
        }
        break;
    }
    return 0;
}

void CPageMenu::albumFinished()
{
    CDVDProject* project = &m_site.Project();
    const _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
    const int count = project->GetAlbumCount();
    if (count <= 0)
        return;
    if (!o->bUseDVDMenu) {
        playPreviewAlbum((m_currentPreviewAlbum + 1) % count);
        return;
    }
    switch (o->nPlaybackMode) {
    case 0:
        showMenuPlayingButtons();
        m_preview->PlayMenu();
        break;
    case 1:
        if (m_currentPreviewAlbum + 1 < count) {
            playPreviewAlbum(m_currentPreviewAlbum + 1);
        } else {
            m_currentPreviewAlbum = 0;
            showMenuPlayingButtons();
            m_preview->PlayMenu();
        }
        break;
    case 2:
        playPreviewAlbum((m_currentPreviewAlbum + 1) % count);
        break;
    case 3:
        playPreviewAlbum(m_currentPreviewAlbum);
        break;
    default:
        break;
    }
}
