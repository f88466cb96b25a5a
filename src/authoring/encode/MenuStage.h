#pragma once
// The disc-menu stage of the DVD run: encodes the menu's pages (CMenuEncoder)
// when the menu changed since it was last encoded, or reuses the pages made
// then ("smart encoding for disc menu"), and hands the authoring file what
// it needs to know of them.
//
// Which template: the program's disc menu's current template; when its file
// is missing the menu is switched to the default template first; when the
// menu has none yet, the template the project names, found in the catalogue
// or the program's template folder. A run picks it when it starts, on the
// thread that starts it (where the program's menu lives), and hands it to the
// stage: its worker never touches the program's menu.
//
// Reuse: the pages are written to "menu/" in the project's work folder with
// a record of what they were made from (template, TV format, album count,
// music); they are reused when the project's menu is not marked for a new
// encode and the record still matches.

#include "authoring/encode/DVDAuthorXML.h"

#include "mediaplatform/encoding/DvdFormat.h"
#include "platform/messages/Messages.h"

#include "authoring/menu/engine/MenuTemplate.h"

#include <QString>

#include <optional>
#include <vector>

class CDVDProject;
namespace qfu {
class ManualResetEvent;
}

struct MenuStageResult {
    bool ok = false;
    bool cancelled = false;
    bool encoded = false;  // pages were encoded now (not reused)
    QString failure;       // why not ok (not for a cancel)
    std::vector<DVDAuthorMenuPage> pages;
    int albumButtonsPerPage = 0;
};

// The menu's picture format for a project: the disc's TV system, 4:3 unless
// the project asks for 16:9.
dvdenc::DvdVideoFormat MenuFormatForProject(const CDVDProject& project);

// Frames of the whole menu (pages x frames per page) made from menuTemplate,
// for the run's progress.
unsigned MenuStageFrames(const CDVDProject& project, const discmenu::MenuTemplate& menuTemplate);
// The same with the template a run would pick now; 0 when there is none.
unsigned MenuStageFrames(const CDVDProject& project);

// The template a run's menu uses (see above), on the thread the program's
// menu lives on: maySwitchMenu lets it switch the program's menu to the
// default template when the current one's file is gone. Empty when no
// template can be read.
std::optional<discmenu::MenuTemplate> MenuTemplateForRun(const CDVDProject& project, bool maySwitchMenu);

// Runs the stage on the calling (worker) thread with the template the run
// picked when it started. It posts its phases to notify, and its frames too
// unless it runs beside the album encodes (postFrames false): it needs only
// the template, the album list and its music, none of the albums' streams.
MenuStageResult RunMenuStage(CDVDProject* project, const discmenu::MenuTemplate& menuTemplate,
                             const CPostTarget& notify, qfu::ManualResetEvent* cancel, bool postFrames);
