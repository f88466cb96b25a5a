#pragma once
// The dock arrangement of a whole window as one stored state: every dock
// side's rows (CUIFDockBar::SaveState, with the sizing bars' own states) and
// the bars a side floated over the window in mini frames (bars floated off a
// frame's bar rows or torn off its menus are the frame's to store), under
// BuildRegistryPath("VOVDockBar", profile) + "Floating" as "Bars": six
// values per floating bar (its id, the dock bar id of the side it floated
// from, the frame's left and top, whether it shows, the width a toolbar
// wraps at). Loading puts the docked bars back side by side, then floats the
// bars stored floating where they were; a bar the state does not name stays
// where the program put it. UI thread only.

#include "platform/core/WinTypes.h"

#include <QString>

class QWidget;

class CUIFDockSiteState {
public:
    // FALSE when a part could not be written.
    static BOOL Save(QWidget* window, const QString& profile = QString());
    // FALSE when nothing was stored.
    static BOOL Load(QWidget* window, const QString& profile = QString());
    static constexpr int kValuesPerBar = 6;
};
