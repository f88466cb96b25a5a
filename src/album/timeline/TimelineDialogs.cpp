#include "album/timeline/TimelineDialogs.h"

#include "album/media/AlbumEditorRoles.h"
#include "album/timeline/PhotoOptionsDlg.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TransitionOptionsDlg.h"

namespace {

// The program's own dialogs; the photo configuration dialog is the album
// editor's, reached through the timeline it is opened from (it opens nothing
// from a timeline without an editor).
class ProgramDialogs : public ITimelineDialogs {
public:
    int RunPhotoOptions(CDVDImage* picture, QWidget* parent) override
    {
        CPhotoOptionsDlg dlg(picture, parent);
        return dlg.DoModal();
    }
    int RunTransitionOptions(CDVDImage* picture, QWidget* parent) override
    {
        CTransitionOptionsDlg dlg(picture, parent);
        return dlg.DoModal() == IDOK ? IDOK : 0;
    }
    CDVDImage* RunPhotoConfig(CDVDImage* picture, QWidget* timeline) override
    {
        auto* owner = dynamic_cast<CTimelineCtrl*>(timeline);
        IAlbumEditorCore* site = owner ? owner->EditorSite() : nullptr;
        return site ? site->RunPhotoConfig(0, picture, {}) : nullptr;
    }
};

ProgramDialogs g_program;
ITimelineDialogs* g_installed = nullptr;

} // namespace

ITimelineDialogs& TimelineDialogs()
{
    return g_installed ? *g_installed : g_program;
}

ITimelineDialogs* SetTimelineDialogs(ITimelineDialogs* dialogs)
{
    ITimelineDialogs* previous = g_installed;
    g_installed = dialogs;
    return previous;
}
