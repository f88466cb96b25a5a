#pragma once
// The UI translator: sets the texts of a dialog's controls and of menus from
// the current language file (LangText.h). Controls are found by the control
// ids they carry (qfu::setControlId), menu items by the command ids of their
// actions (qfu::setCommandId). A missing file, section or key leaves the text
// the window was built with.
//
// Every dialog and page calls TranslateDialog with its own dialog id when it
// initialises and again when it receives WM_LANGUAGE_CHANGED; menus are
// translated after they are loaded and after each language change.

#include "platform/core/WinTypes.h"

#include <QString>
#include <QStringList>

class QMenu;
class QWidget;
class QZMenu;

// The longest list or combo item: a longer one is cut to this many characters.
inline constexpr int kMaxListItemChars = 2047;

// Translates every descendant control of dialog from section
// "DIALOG_IDD_<dialogId>" (see TranslateDialogControl), then sets the
// dialog's caption from that section's "title" when it is not empty. Child
// pages are descendants too: a host translated with its own id also looks
// their controls up in its own section; whichever translation runs last
// decides a control's text. Separate windows parented to the dialog (other
// dialogs, popups) are not descended into: they translate themselves.
void TranslateDialog(QWidget* dialog, UINT dialogId);

// Translates one control from section "DIALOG_IDD_<dialogId>", key = its
// control id; nothing for a control without an id or an absent or empty
// value. "\n" in the value becomes a line feed ("\t" stays as written).
// - Labels, buttons (push, check, radio, tool), group boxes, and any other
//   widget with a writable "text" property that is not its user input (a
//   custom static): the value becomes their text.
// - List widgets and combo boxes: the items are replaced by the bracketed
//   items of the value (SplitBracketItems) and the selection index is
//   selected again (nothing is selected when it was -1 or no longer exists);
//   no change signals are emitted.
// - Edit fields, spin boxes, editable combos' edit text and other input
//   widgets: never changed, so a translation cannot overwrite what the user
//   typed.
void TranslateDialogControl(QWidget* control, UINT dialogId);

// The items of a list value: without "[" the whole text is the one item;
// otherwise each "[" starts an item that ends before the next "]" (text
// outside brackets is ignored), and a "[" without a closing "]" makes the rest
// of the text the last item. Items longer than kMaxListItemChars are cut.
QStringList SplitBracketItems(const QString& text);

// Translates a menu bar or popup and everything below it from section "MENU":
// a command item by its command id, a popup item by the first command inside
// it (FindFirstMenuCommand) with the key "<id>p", or "<id>p1" when that is
// empty. A non-empty value replaces the item's text in place. Below the top
// level, items of an owner-drawn QZMenu change through QZMenu::SetItemText,
// plain QMenus through their actions, and menus of any other class (the
// colour popup CMenuCH) are left as they are.
// menuWidget is a QMenuBar or a QMenu; a QZMenu's widget may be given too.
void TranslateMenu(QWidget* menuWidget);
void TranslateMenu(QZMenu* menu);
// The same for the levels below the top of a popup.
void TranslateSubMenu(QMenu* menu);

// The command that names a popup: the first item of the popup, and of each
// popup met on the way down, until a command item. depth is 1 when one was
// found (the command of a separator counts as 0); an empty popup gives 0 with
// depth 0.
UINT FindFirstMenuCommand(const QMenu* popup, int& depth);
