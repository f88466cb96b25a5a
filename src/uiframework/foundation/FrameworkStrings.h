#pragma once
// The framework's own strings (key names, menu and customisation texts), by
// named id, in English and German. The framework shows only these through
// UIFString, so switching the language (SetUIFLanguage) switches every text it
// makes afterwards; texts already shown stay until their owner asks again.
//
// UI thread only (the language is a plain process-wide switch).

#include <QString>

// One line per string: id, English, German. Key names are those a keyboard
// layout of the language gives, in the framework's capitalisation (first letter
// upper case, the rest lower case).
#define UIF_STRING_TABLE(X)                                                     \
    X(KeyCtrl, "Ctrl", "Strg")                                                  \
    X(KeyShift, "Shift", "Umschalt")                                            \
    X(KeyAlt, "Alt", "Alt")                                                     \
    X(KeyPause, "Pause", "Pause")                                               \
    X(KeyBackspace, "Backspace", "Rück")                                        \
    X(KeyTab, "Tab", "Tab")                                                     \
    X(KeyEnter, "Enter", "Eingabe")                                             \
    X(KeyEsc, "Esc", "Esc")                                                     \
    X(KeySpace, "Space", "Leer")                                                \
    X(KeyPageUp, "Page up", "Bild-auf")                                         \
    X(KeyPageDown, "Page down", "Bild-ab")                                      \
    X(KeyEnd, "End", "Ende")                                                    \
    X(KeyHome, "Home", "Pos1")                                                  \
    X(KeyLeft, "Left", "Nach-links")                                            \
    X(KeyUp, "Up", "Nach-oben")                                                 \
    X(KeyRight, "Right", "Nach-rechts")                                         \
    X(KeyDown, "Down", "Nach-unten")                                            \
    X(KeyPrintScreen, "Print screen", "Druck")                                  \
    X(KeyInsert, "Insert", "Einfg")                                             \
    X(KeyDelete, "Delete", "Entf")                                              \
    X(KeyHelp, "Help", "Hilfe")                                                 \
    X(KeyNumLock, "Num lock", "Num")                                            \
    X(KeyScrollLock, "Scroll lock", "Rollen")                                   \
    X(KeyCapsLock, "Caps lock", "Feststell")                                    \
    X(KeyNumPad, "Num %1", "%1 (Zehnertastatur)")                               \
    X(KeyNumMultiply, "Num *", "* (Zehnertastatur)")                            \
    X(KeyNumAdd, "Num +", "+ (Zehnertastatur)")                                 \
    X(KeyNumSubtract, "Num -", "- (Zehnertastatur)")                            \
    X(KeyNumDecimal, "Num del", "Komma (Zehnertastatur)")                       \
    X(KeyNumDivide, "Num /", "/ (Zehnertastatur)")                              \
    X(KeyUnknown, "Key %1", "Taste %1")                                         \
    X(MenuShowAll, "Show all commands", "Alle Befehle anzeigen")                \
    X(MenuExpandTip, "Expand (%1)", "Erweitern (%1)")                           \
    X(RecentFilePlaceholder, "Recent File", "Zuletzt benutzte Datei")           \
    X(UserToolNew, "New tool", "Neues Werkzeug")                                \
    X(ContextMenuDefault, "Context menu", "Kontextmenü")                         \
    /* Frames and the menu bar. */                                              \
    X(MenuBarTitle, "Menu bar", "Menüleiste")                                   \
    X(UserToolbarsFull, "No more than %1 user toolbars can be made.",           \
      "Es können höchstens %1 eigene Symbolleisten angelegt werden.")          \
    X(UserToolbarsUnavailable, "This window offers no user toolbars.",          \
      "Dieses Fenster bietet keine eigenen Symbolleisten.")                     \
    X(SystemRestore, "&Restore", "&Wiederherstellen")                           \
    X(SystemMinimize, "Mi&nimize", "Mi&nimieren")                               \
    X(SystemMaximize, "Ma&ximize", "Ma&ximieren")                               \
    X(SystemClose, "&Close", "&Schließen")                                      \
    X(SystemCloseShortcut, "Ctrl+F4", "Strg+F4")                                \
    /* The colour dialog. */                                                    \
    X(ColorDialogTitle, "Colours", "Farben")                                    \
    X(ColorStandardPage, "Standard", "Standard")                                \
    X(ColorCustomPage, "Custom", "Benutzerdefiniert")                           \
    X(ColorNew, "New", "Neu")                                                   \
    X(ColorCurrent, "Current", "Aktuell")                                       \
    X(ColorRed, "&Red:", "&Rot:")                                               \
    X(ColorGreen, "&Green:", "&Grün:")                                          \
    X(ColorBlue, "&Blue:", "B&lau:")                                            \
    X(ColorHue, "&Hue:", "&Farbton:")                                           \
    X(ColorSaturation, "&Sat:", "&Sättigung:")                                  \
    X(ColorLuminance, "&Lum:", "&Helligkeit:")                                  \
    X(ColorEyedropper, "Pick a colour from the screen", "Farbe vom Bildschirm aufnehmen") \
    /* Tab windows. */                                                          \
    X(TabClose, "Close", "Schließen")                                           \
    X(TabScrollLeft, "Scroll Left", "Nach links blättern")                      \
    X(TabScrollRight, "Scroll Right", "Nach rechts blättern")                   \
    /* A floating bar's caption menu. */                                        \
    X(MiniFrameDock, "&Dock", "&Andocken")                                      \
    X(MiniFrameKeepOpen, "&Keep open", "&Geöffnet lassen")                      \
    X(MiniFrameRollUp, "Roll &up", "&Aufrollen")                                \
    X(MiniFrameRollDown, "Roll &down", "Ab&rollen")                             \
    X(MiniFrameTipKeepOpen, "Keep open", "Geöffnet lassen")                     \
    X(MiniFrameTipRollAgain, "Roll up when the mouse leaves",                   \
      "Aufrollen, wenn die Maus den Rahmen verlässt")                           \
    X(MiniFrameTipRollUp, "Roll up", "Aufrollen")                               \
    X(MiniFrameTipRollDown, "Roll down", "Abrollen")                            \
    X(MiniFrameTipClose, "Close", "Schließen")                                  \
    /* The caption buttons of a docked sizing bar. */                           \
    X(SizingBarHide, "Hide", "Ausblenden")                                      \
    X(SizingBarExpand, "Expand", "Erweitern")                                   \
    X(SizingBarRestore, "Restore", "Wiederherstellen")                          \
    /* The MDI windows dialog. */                                               \
    X(WindowsTitle, "Windows", "Fenster")                                       \
    X(WindowsSelect, "&Select window:", "&Fenster auswählen:")                  \
    X(WindowsActivate, "&Activate", "&Aktivieren")                              \
    X(WindowsSave, "&Save", "&Speichern")                                       \
    X(WindowsClose, "&Close window(s)", "Fenster s&chließen")                   \
    X(WindowsCascade, "Casca&de", "Über&lappend")                               \
    X(WindowsTileHorz, "Tile &horizontally", "&Untereinander")                  \
    X(WindowsTileVert, "Tile &vertically", "&Nebeneinander")                    \
    X(WindowsMinimize, "&Minimize", "&Minimieren")                              \
    X(WindowsSaveFailed, "\"%1\" could not be saved.",                          \
      "„%1“ konnte nicht gespeichert werden.")                                  \
    /* Dialogs and property sheets. */                                          \
    X(DialogOk, "OK", "OK")                                                     \
    X(DialogCancel, "Cancel", "Abbrechen")                                      \
    X(SheetPages, "Pages", "Seiten")                                            \
    /* Toolbar customisation: the chevron and the customisation menu. */       \
    X(ChevronLabel, "Toolbar options", "Symbolleistenoptionen")                 \
    X(AddOrRemoveButtons, "&Add or remove buttons", "Schaltflächen &hinzufügen oder entfernen") \
    X(ResetToolbar, "&Reset toolbar", "Symbolleiste &zurücksetzen")            \
    X(CustomizeReset, "&Reset", "&Zurücksetzen")                                \
    X(CustomizeCopyImage, "&Copy button image", "Schaltflächensymbol &kopieren") \
    X(CustomizeDelete, "&Delete", "&Löschen")                                   \
    X(CustomizeAppearance, "&Button appearance...", "Schaltflächen&darstellung...") \
    X(CustomizeImageOnly, "&Image only", "Nur &Symbol")                         \
    X(CustomizeTextOnly, "&Text only", "Nur &Text")                             \
    X(CustomizeImageAndText, "Image &and text", "Symbol &und Text")             \
    X(CustomizeBeginGroup, "Begin a &group", "&Gruppierung beginnen")           \
    X(CustomizeNewMenu, "&New menu", "&Neues Menü") \
    X(CustomizeSheetTitle, "Customize", "Anpassen")                            \
    X(CustomizeSheetClose, "Close", "Schließen")                               \
    X(CustomizeAllCommands, "All Commands", "Alle Befehle") \
    X(CustomizeCommandsPage, "Commands", "Befehle")                             \
    X(CustomizeCategories, "Categories:", "Kategorien:")                        \
    X(CustomizeCommands, "Commands:", "Befehle:")                               \
    X(CustomizeCommandsHint, "To add a command to a toolbar, drag it from this page onto the toolbar.", \
      "Um einer Symbolleiste einen Befehl hinzuzufügen, ziehen Sie ihn von hier auf die Symbolleiste.") \
    X(CustomizeToolbarsPage, "Toolbars", "Symbolleisten")                       \
    X(CustomizeToolbarsLabel, "Toolbars:", "Symbolleisten:")                    \
    X(CustomizeResetToolbar, "&Reset...", "&Zurücksetzen...")                   \
    X(CustomizeNewToolbar, "&New...", "&Neu...")                                \
    X(CustomizeRenameToolbar, "Rena&me...", "&Umbenennen...")                   \
    X(CustomizeDeleteToolbar, "&Delete", "&Löschen")                            \
    X(CustomizeTextLabels, "Show text &labels", "Text&beschriftungen anzeigen") \
    X(CustomizeUntitledToolbar, "Toolbar", "Symbolleiste")                      \
    X(CustomizeToolbarName, "Toolbar Name", "Name der Symbolleiste")            \
    X(CustomizeToolbarNameLabel, "Toolbar &name:", "&Name der Symbolleiste:")   \
    X(CustomizeResetToolbarAsk, "Undo the changes made to the toolbar \"%1\"?", \
      "Die Änderungen an der Symbolleiste \"%1\" zurücknehmen?")              \
    X(CustomizeDeleteToolbarAsk, "Delete the toolbar \"%1\"?", "Die Symbolleiste \"%1\" löschen?") \
    X(CustomizeOptionsPage, "Options", "Optionen")                              \
    X(CustomizeMenusGroup, "Personalised menus and toolbars", "Persönlich angepasste Menüs und Symbolleisten") \
    X(CustomizeRecentlyUsedMenus, "Menus show recently used commands &first", "In Menüs zuerst die &zuletzt verwendeten Befehle anzeigen") \
    X(CustomizeShowAllAfterDelay, "Show full menus after a short &delay", "Nach kurzer &Verzögerung vollständige Menüs anzeigen") \
    X(CustomizeResetUsage, "&Reset my usage data", "&Nutzungsdaten zurücksetzen") \
    X(CustomizeResetUsageAsk, "Forget which commands you used and show the menus' basic commands only?", \
      "Vergessen, welche Befehle Sie verwendet haben, und in den Menüs nur die Grundbefehle anzeigen?") \
    X(CustomizeOtherGroup, "Other", "Sonstiges")                                \
    X(CustomizeLargeIcons, "&Large icons", "&Große Symbole")                    \
    X(CustomizeTooltips, "Show &ScreenTips on toolbars", "&QuickInfo auf Symbolleisten anzeigen") \
    X(CustomizeShortcutKeys, "Show shortcut &keys in ScreenTips", "&Tastenkombinationen in QuickInfo anzeigen") \
    X(CustomizeLook2000, "&Look 2000", "&Darstellung 2000") \
    X(CustomizeMousePage, "Mouse", "Maus")                                      \
    X(CustomizeMouseViews, "&Views:", "&Ansichten:")                            \
    X(CustomizeMouseNoCommand, "&No double-click command", "&Kein Befehl bei Doppelklick") \
    X(CustomizeMouseRunCommand, "A double-click &runs:", "Ein Doppelklick &führt aus:") \
    X(CustomizeMenuPage, "Menus", "Menüs")                                      \
    X(CustomizeMenuFrameMenus, "&Show menu:", "&Menü anzeigen:")                \
    X(CustomizeMenuFrameEntry, "Default menu", "Standardmenü")                  \
    X(CustomizeMenuFrameText, "The menu the window shows while no document is open.", \
      "Das Menü, das das Fenster zeigt, solange kein Dokument geöffnet ist.")   \
    X(CustomizeMenuDocumentText, "The menu shown while a document of this kind is active.", \
      "Das Menü, das angezeigt wird, solange ein Dokument dieser Art aktiv ist.") \
    X(CustomizeMenuDocumentKind, "Document menu %1", "Dokumentmenü %1")         \
    X(CustomizeMenuNoMenuBar, "This window has no menu bar.", "Dieses Fenster hat keine Menüleiste.") \
    X(CustomizeMenuReset, "&Reset", "&Zurücksetzen")                            \
    X(CustomizeMenuResetAsk, "Undo the changes made to the menu \"%1\"?",        \
      "Die Änderungen am Menü \"%1\" zurücknehmen?")                          \
    X(CustomizeMenuContextMenus, "&Context menu:", "&Kontextmenü:")              \
    X(CustomizeMenuContextNone, "(None)", "(Keines)")                          \
    X(CustomizeMenuContextText, "The menu bar shows the context menu's items: drag them to rearrange or remove them, drag commands onto it. (None) shows the menu chosen above again.", \
      "Die Menüleiste zeigt die Einträge des Kontextmenüs: Einträge ziehen, um sie umzustellen oder zu entfernen, Befehle darauf ziehen. (Keines) zeigt wieder das oben gewählte Menü.") \
    X(CustomizeMenuResetContext, "Rese&t", "Zurückse&tzen")                   \
    X(CustomizeMenuAnimation, "Menu &animations:", "Menü&animationen:")          \
    X(CustomizeMenuAnimNone, "(None)", "(Keine)")                               \
    X(CustomizeMenuAnimUnfold, "Unfold", "Entfalten")                           \
    X(CustomizeMenuAnimSlide, "Slide", "Gleiten")                               \
    X(CustomizeMenuAnimFade, "Fade", "Einblenden")                              \
    X(CustomizeMenuAnimSystem, "System default", "Systemeinstellung")           \
    X(CustomizeMenuShadows, "Menu &shadows", "Menü&schatten")                   \
    X(CustomizeToolsPage, "Tools", "Extras")                                    \
    X(CustomizeToolsList, "Menu &contents:", "Menü&inhalt:")                    \
    X(CustomizeToolCommand, "C&ommand:", "&Befehl:")                            \
    X(CustomizeToolArguments, "&Arguments:", "&Argumente:")                     \
    X(CustomizeToolFolder, "&Initial directory:", "&Ausgangsverzeichnis:")      \
    X(CustomizeToolMacros, "Insert a macro", "Makro einfügen")                   \
    X(CustomizeToolsFull, "No more than %1 tools can be added.", "Es können höchstens %1 Extras hinzugefügt werden.") \
    X(EditListNew, "New", "Neu")                                                \
    X(EditListDelete, "Delete", "Löschen")                                      \
    X(EditListMoveUp, "Move up", "Nach oben")                                   \
    X(EditListMoveDown, "Move down", "Nach unten")                              \
    X(CustomizeKeyboardPage, "Keyboard", "Tastatur")                            \
    X(CustomizeKeyCurrent, "C&urrent keys:", "&Aktuelle Tasten:")               \
    X(CustomizeKeyNew, "Press &new shortcut key:", "&Neue Tastenkombination drücken:") \
    X(CustomizeKeyAssignedTo, "Currently assigned to:", "Zurzeit zugeordnet:")  \
    X(CustomizeKeyAssign, "&Assign", "&Zuordnen")                               \
    X(CustomizeKeyRemove, "&Remove", "&Entfernen")                              \
    X(CustomizeKeyResetAll, "Reset a&ll", "A&lle zurücksetzen")                  \
    X(CustomizeKeyResetAllAsk, "Reset all shortcut keys to the program's own?", \
      "Alle Tastenkombinationen auf die des Programms zurücksetzen?") \
    /* The button image editor. */                                              \
    X(ImageEditorTitle, "Edit Button Image", "Schaltflächensymbol bearbeiten")  \
    X(ImageEditorPen, "Pen", "Stift")                                           \
    X(ImageEditorFill, "Fill", "Füllen")                                        \
    X(ImageEditorLine, "Line", "Linie")                                         \
    X(ImageEditorRectangle, "Rectangle", "Rechteck")                            \
    X(ImageEditorEllipse, "Ellipse", "Ellipse")                                 \
    X(ImageEditorPick, "Pick colour", "Pipette")                                \
    X(ImageEditorCopy, "Copy", "Kopieren")                                      \
    X(ImageEditorPaste, "Paste", "Einfügen")                                    \
    X(ImageEditorClear, "Clear", "Löschen")                                     \
    X(ImageEditorColours, "Colours", "Farben")                                  \
    X(ImageEditorPreview, "Preview", "Vorschau")                                \
    X(ImageEditorOther, "Other...", "Weitere...")                               \
    X(ImageEditorPasteFailed, "The clipboard holds no image that can be pasted.", \
      "Die Zwischenablage enthält kein Bild, das eingefügt werden kann.")       \
    X(ImageEditorCopyFailed, "The image could not be copied to the clipboard.", \
      "Das Bild konnte nicht in die Zwischenablage kopiert werden.")            \
    /* The button appearance dialog. */                                         \
    X(LookTitle, "Button Appearance", "Schaltflächendarstellung")               \
    X(LookDefaultImage, "&Default image", "&Standardsymbol")                    \
    X(LookUserImage, "&User-defined image", "&Benutzerdefiniertes Symbol")      \
    X(LookLabel, "&Button text:", "Schaltflächen&text:")                        \
    X(LookNew, "&New...", "&Neu...")                                            \
    X(LookEdit, "&Edit...", "&Bearbeiten...")                                   \
    X(LookNoImage, "Choose an image for the button.", "Wählen Sie ein Symbol für die Schaltfläche.") \
    X(LookNoText, "Enter a text for the button.", "Geben Sie einen Text für die Schaltfläche ein.") \
    X(LookNoNewImage, "No new image can be added.", "Es kann kein neues Symbol hinzugefügt werden.") \
    X(OutlookShowMore, "Show &More Buttons", "&Mehr Schaltflächen anzeigen")      \
    X(OutlookShowFewer, "Show &Fewer Buttons", "&Weniger Schaltflächen anzeigen") \
    X(TasksTitle, "Tasks", "Aufgaben")                                          \
    X(TasksBack, "Back", "Zurück")                                              \
    X(TasksForward, "Forward", "Vorwärts")                                      \
    X(TasksHome, "Home", "Startseite")                                          \
    X(TasksPages, "Other Tasks Panes", "Andere Aufgabenbereiche")

enum class UIFStringId {
#define UIF_STRING_ENUM(id, en, de) id,
    UIF_STRING_TABLE(UIF_STRING_ENUM)
#undef UIF_STRING_ENUM
        Count
};

// The text of a string in the current language.
QString UIFString(UIFStringId id);
// The text of a string in a given language ("en" or "de"); English for any other.
QString UIFString(UIFStringId id, const QString& language);
// The id named (its enumerator name, e.g. "KeyCtrl"); false and id
// untouched when no string has the name.
bool UIFStringIdFromName(const QString& name, UIFStringId& id);
// The enumerator name of an id.
QString UIFStringName(UIFStringId id);

// Switches the framework's language: "en" or "de" (a region suffix such as
// "de_DE" or "de-AT" counts as its language). false and no change for any
// other language.
bool SetUIFLanguage(const QString& language);
// "en" (the start) or "de".
QString GetUIFLanguage();
