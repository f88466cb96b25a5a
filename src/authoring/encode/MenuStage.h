#pragma once
// The disc-menu stage of the DVD run: encodes the menu's pages (CMenuEncoder)
// when the menu changed since it was last encoded, or reuses the pages made
// then ("smart encoding for disc menu"), and hands the authoring file what
// it needs to know of them.
//
// Which template: the program's disc menu's current template; when its file
// is missing the menu is switched to the default template first (on the UI
// thread, where the menu lives); when the menu has none yet, the template the
// project names, found in the catalogue or the program's template folder.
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

// Frames of the whole menu (pages x frames per page), for the run's
// progress; 0 when there is no template.
unsigned MenuStageFrames(const CDVDProject& project);

// The template a run's menu uses (see above): mayAskUi lets it switch the
// program's menu to the default template on the UI thread. Empty when no
// template can be read.
std::optional<discmenu::MenuTemplate> MenuTemplateForRun(const CDVDProject& project, qfu::ManualResetEvent* cancel,
                                                         bool mayAskUi);

// Runs the stage on the calling (worker) thread.
MenuStageResult RunMenuStage(CDVDProject* project, const CPostTarget& notify, qfu::ManualResetEvent* cancel);
