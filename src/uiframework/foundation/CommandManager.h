#pragma once
// Which toolbar image belongs to each command (a standard image from the
// program's toolbars or a user-drawn one; whichever a command gets first it
// keeps), and which commands menus show without an image. One manager exists
// for the process (GetCommandManager). The image-less list is stored as
// "CommandsWithoutImages" under the "VOVToolBars" section's
// "VOVCommandManager" key: an archive count, then each command (32 bits).
//
// UI thread only.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>

#include <map>

class CUIFCommandManager {
public:
    // Ignored for commands 0 and -1, and when the command has an image of the
    // other kind.
    void SetCmdImage(UINT command, int image, BOOL userImage);
    // -1 when none.
    int GetCmdImage(UINT command, BOOL userImage) const;
    // Removes the command's user image.
    void ClearCmdImage(UINT command);
    // Empties both image maps and the image-less list (the library clean-up).
    void ClearAllCmdImages();
    // FALSE adds the command to the image-less list (once), TRUE removes it.
    void EnableMenuItemImage(UINT command, BOOL enable);
    bool IsMenuItemWithoutImage(UINT command) const { return withoutImages.contains(command); }
    const QList<UINT>& CommandsWithoutImages() const { return withoutImages; }

    // Appends the stored commands to the list; false (list unchanged) when the
    // key does not open or the value cannot be read.
    BOOL LoadState(const QString& profile = QString());
    BOOL SaveState(const QString& profile = QString());

private:
    std::map<UINT, int> standardImages;
    std::map<UINT, int> userImages;
    QList<UINT> withoutImages;
};

// The process's command manager.
CUIFCommandManager* GetCommandManager();
