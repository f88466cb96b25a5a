#pragma once
// The program as the desktop knows it: the id its menu entry, AppStream file
// and icons are installed under, and its icon for the windows.

#include <QIcon>

namespace qfu {

// The desktop id: <id>.desktop, <id>.metainfo.xml and the icon name.
inline constexpr const char* kDesktopId = "com.glennary_vivoduvevevo.Glennary";

// The program's icon: the hicolor PNGs beside the program
// (<exe>/../share/icons/hicolor; the build tree has them too), else the icon
// theme's icon of that name. Read on the first call; later calls share it.
QIcon programIcon();

} // namespace qfu
