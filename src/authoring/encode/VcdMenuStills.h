#pragma once
// The disc menu of a Video CD or Super Video CD: every menu page becomes a
// still segment "menu_PP.mpg" (page PP from 1) in the project's work folder,
// drawn from the run's menu template with its numbered album choices. A
// Video CD page is a high-resolution still with a normal one for players
// without the first; a Super Video CD page one MPEG-2 still of 480 pixels
// width. Progress: one WM_ENCODE_FRAMES_DONE per page.

#include "authoring/encode/VcdStills.h"
#include "authoring/menu/engine/MenuTemplate.h"

#include <QString>

#include <optional>
#include <vector>

class CDVDProject;

QString VcdMenuSegmentPath(const QString& workFolder, int pageNumber);

// Pages of a disc of albums with albumsPerPage choices a page (at least one
// page, also without albums).
int VcdMenuPageCount(int albums, int albumsPerPage);

// 1 when the segment of every one of pages pages was made from menuTemplate
// (the one the run picked when it started); 0 on failure or cancel (context
// says which), also when there is no template.
// albums: the project indexes of the albums the menu offers.
int EncodeVcdMenuPages(CDVDProject* project, bool svcd, const std::vector<int>& albums, int pages,
                       const std::optional<discmenu::MenuTemplate>& menuTemplate, VcdStillContext& context);
