#pragma once
// The question asked once per drop when folders are dropped on the album
// editor: "Do you want to add photos of <folder> to the album?", with the
// check box "Include photos of sub-directory" (unchecked at start).

#include "platform/core/WinTypes.h"

#include <QString>

class QWidget;

class CAddFolderPhotosDlg {
public:
    // IDYES or IDNO; subFolders receives the check box's state.
    static int Ask(QWidget* parent, const QString& folder, BOOL* subFolders);
};
