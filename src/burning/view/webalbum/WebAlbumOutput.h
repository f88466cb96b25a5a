#pragma once
// The burn page's web album output: the option page validates and stores
// its folder, then the "Create Web Album" dialog runs modally with the page
// as the owner that opens the first album's index page at the end.

#include "platform/core/WinTypes.h"

#include <QVariant>

class CBurnOptWebAlbumPage;
class CDVDProject;
class QWidget;

// Returns the dialog's result (IDOK when every album was made), or IDCANCEL
// when there is no template catalogue.
int RunWebAlbumOutput(CDVDProject& project, QWidget* burnPage, CBurnOptWebAlbumPage* options);

// WM_OPEN_WEB_ALBUM: payload the index page's path; it is opened in the
// browser when the file exists.
void OpenWebAlbumPage(const QVariant& payload);
