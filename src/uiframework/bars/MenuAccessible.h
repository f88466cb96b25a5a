#pragma once
// What assistive tools see of the framework's menus while the global
// accessibility switch is on (theGlobalState.accessibilitySupport): a popup
// menu's bar is a popup menu named by the command that opened it ("Context
// menu" without one), a menu bar is a menu bar, and their items are menu
// items (separators as separators) named by their text without the access
// key marker, with the shortcut as their accelerator, their screen
// rectangles and states (disabled, checked, a sub-menu, hot). The item under
// the mouse or chosen by the keys is the focused one and is announced when it
// changes. With the switch off Qt describes them as plain widgets.

class QWidget;

// Makes Qt build these descriptions for every popup menu bar and menu bar
// (once per process).
void InstallMenuAccessibility();
// Announces the bar's hot item as the focus while the switch is on and an
// assistive tool listens (nothing for a bar that is not a menu).
void NotifyMenuFocusItem(QWidget* bar, int index);
