#include "shell/mainframe/MainFrameSite.h"

#include "album/editor/AlbumEditorDlg.h"
#include "album/organise/PageEditorNew.h"
#include "album/preview/AlbumPreviewContainer.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/sheets/VideoAlbumSheet.h"
#include "authoring/ui/menu/PageMenu.h"
#include "authoring/ui/menu/preview/MenuPreviewWnd.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "burning/view/options/BurnOptionTV.h"
#include "platform/messages/MessageIds.h"
#include "shell/mainframe/MainFrameDlg.h"

#include <QThread>

#include <vector>

CProjectDocument& CMainFrameSite::Document()
{
    return m_main.Document();
}

void CMainFrameSite::PostCommand(UINT commandId)
{
    PostMessage(&m_main, WM_COMMAND, commandId, 0);
}

void CMainFrameSite::EditsCommitted()
{
    PostMessage(&m_main, WM_UPDATE_STATUS);
}

void CMainFrameSite::ShowStatusText(const QString& text)
{
    // On the UI thread the text shows at once (a caller that blocks the
    // event loop, such as the menu parse, still shows it); elsewhere it is
    // posted.
    if (QThread::currentThread() == m_main.thread())
        SendMessage(&m_main, WM_SET_STATUS_TEXT, 0, 0, text);
    else
        PostMessage(&m_main, WM_SET_STATUS_TEXT, 0, 0, text);
}

QString CMainFrameSite::StatusText() const
{
    return m_main.StatusMessage();
}

void CMainFrameSite::ProjectOptionsChanged()
{
    m_main.NotifyViewsProjectChanged();
}

void CMainFrameSite::DisplayOptionsChanged(bool photoScale)
{
    // The TV options page shows both options; the previews draw in the TV
    // aspect only.
    std::vector<QWidget*> targets;
    CPageBurn* burn = m_main.GetBurnView() ? m_main.GetBurnView()->GetPageBurn() : nullptr;
    if (burn && burn->GetTvPage())
        targets.push_back(burn->GetTvPage());
    AlbumEditorDlg* editor = m_main.GetOrganiseView() ? m_main.GetOrganiseView()->GetAlbumEditor() : nullptr;
    AlbumPropSheet* photos = editor ? editor->GetPhotoSheet() : nullptr;
    // The theme page shows the slide as the show does, in both options.
    if (photos)
        targets.push_back(photos->GetThemePage());
    if (!photoScale) {
        if (m_main.GetMenuView())
            targets.push_back(m_main.GetMenuView()->PreviewWindow());
        // The page, not its picture window: the page lays out the box.
        if (photos)
            targets.push_back(photos->GetPreviewPage());
        if (CVideoAlbumSheet* videos = editor ? editor->GetVideoSheet() : nullptr) {
            targets.push_back(videos->GetListPage());
            targets.push_back(videos->GetPreviewPage());
        }
    }
    for (QWidget* w : targets)
        if (w)
            PostMessage(w, WM_DISPLAY_OPTIONS_CHANGED, photoScale ? 1 : 0, 0);
}

IProjectCommands* CMainFrameSite::ProjectCommands()
{
    return &m_main.Document();
}

QWidget* CMainFrameSite::MainWindow()
{
    return &m_main;
}
