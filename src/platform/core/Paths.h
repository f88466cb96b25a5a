#pragma once
// Where things are: the installation content, the temporary base folder and
// the settings folder; and small path joins. Paths are QStrings with '/'
// separators, stored as given: nothing here ever changes the case of a path.

#include <QString>

namespace qfu {

// The installation content folder (lang, skins, template, theme, music, images,
// ...). Looked up in this order: $QFU_CONTENT_DIR; <exe>/../share/glennary
// (the build tree and the install tree have the same layout); the source tree's
// content/ folder as a last resort for programs run from odd places.
QString contentDir();

// The folder that holds the plug-in folders (Transition). Plug-ins are
// machine code, so an installed program keeps them in <prefix>/<libdir>/glennary
// (found beside the program's bin folder); where that folder does not exist
// (the build tree, tests with their own content) it is the content folder.
QString pluginDir();

// The default temporary base folder of the program: $XDG_CACHE_HOME/glennary
// (~/.cache/glennary). Large work files (encodes, disc folders, images) go
// below it unless the user picks another folder in the settings.
QString defaultTempBaseDir();

// The folder that holds the program's settings store: $XDG_CONFIG_HOME/glennary.
QString configDir();

// a + "/" + b with exactly one separator between them; an empty a gives b.
QString joinPath(const QString& a, const QString& b);

// path with one trailing '/' (an empty path stays empty).
QString withTrailingSlash(const QString& path);

// Makes every missing folder of path. True when the folder exists afterwards.
bool makePath(const QString& path);

// True when a file can be made in folder: a probe file is made there and
// removed. Read-only mounts and folders without write permission fail, as a
// missing folder does; an output that cannot be written is so refused before
// the work that would end in it.
bool folderTakesFiles(const QString& folder);

} // namespace qfu
