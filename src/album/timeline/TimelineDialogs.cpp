#include "album/timeline/TimelineDialogs.h"

#include "album/media/AlbumEditorSite.h"
#include "album/timeline/PhotoOptionsDlg.h"
#include "album/timeline/TransitionOptionsDlg.h"

namespace {

// The program's own dialogs; the photo configuration dialog is the album
// editor's (it opens nothing while the editor has none).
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
    CDVDImage* RunPhotoConfig(CDVDImage* picture, QWidget*) override
    {
        CAlbumEditorSite* site = CAlbumEditorSite::Find();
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
