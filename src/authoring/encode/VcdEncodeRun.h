#pragma once
// The Video CD / Super Video CD run without its window: one worker thread
// that encodes the albums (VCD: every photo as a still segment; SVCD: every
// album as an MPEG-2 program stream, photo albums only when they changed),
// the menu pages as stills, lays the disc out and writes it as a bin/cue
// image, burns it with the CD writer, or both (see VcdDiscLayout.h).
//
// It reports only by posting to its notify target: WM_RUN_STATUS (a string
// id and its one number), WM_ENCODE_FRAMES_DONE, WM_MENU_ENCODE_BEGIN/END,
// the image writer's WM_IMAGE_PROGRESS and WM_IMAGE_WRITTEN, the CD
// writer's WM_CDWRITE_* messages, WM_RUN_ERROR when the layout failed,
// WM_RUN_ABORT when the window should close, WM_DVD_RUN_FAILED with a
// RunFailure when an album or the menu failed; and WM_RUN_FINISHED at the
// end of a run that made everything it was asked for. Its questions go to
// its handler.
//
// The run owns its cancel state; the worker holds the disc runs' guard.

#include "authoring/jobs/Run.h"
#include "authoring/jobs/EncodeRunState.h"
#include "authoring/encode/RunRandom.h"
#include "authoring/encode/VcdDiscLayout.h"
#include "authoring/jobs/RunText.h"
#include "authoring/menu/engine/MenuTemplate.h"
#include "platform/messages/Messages.h"

#include <optional>

class CDVDProject;
class IRunHandler;

class CVcdEncodeRun : public CRun {
public:
    CVcdEncodeRun(CDVDProject& project, IRunHandler& handler);
    ~CVcdEncodeRun();

    // What to make: the .cue and .bin paths, the output flags, the writer
    // (burning), the menu's albums per page. The window is the notify target.
    void SetJob(const VcdJobRecord& job) { m_job = job; }
    const VcdJobRecord& GetJob() const { return m_job; }
    // Whether the start may switch the program's disc menu to the default
    // template when its current template's file is gone (not in tests and
    // benches, which leave the program's menu alone).
    void SetMaySwitchMenuTemplate(bool may) { m_maySwitchMenu = may; }

    // The work units of the progress: two stills a photo and one a menu page
    // (VCD), or every frame and two a menu page (SVCD).
    static unsigned TotalWorkUnits(const CDVDProject& project, int albumsPerPage);

private:
    void onStart() override;
    QStringList requiredTools() const override;
    void run() override;
    bool encodeAlbums();
    void failed(const RunText& message, const QString& detail);
    void removeSegments();
    // Says which albums the disc and its menu leave out (a Video CD's video
    // albums and albums without photos), before anything is encoded.
    void tellAlbumsLeftOff(const std::vector<int>& menuAlbums);

    VcdJobRecord m_job;
    bool m_maySwitchMenu = true;
    // The menu's template, picked when the run starts (none when no template
    // can be read).
    std::optional<discmenu::MenuTemplate> m_menuTemplate;
    RunRandom m_random;
    bool m_saveFailed = false;
};
