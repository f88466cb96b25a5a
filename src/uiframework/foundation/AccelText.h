#pragma once
// Accelerator entries and their text. An entry is the desktop-neutral form the
// framework stores: modifier flags, a key (a virtual-key code with FVIRTKEY,
// else a character) and a command. CUIFAccelText formats one as the user sees
// it, "Ctrl+Shift+F5", with the key names of the framework's language (German
// names such as "Strg+Umschalt+Entf" with the German string table).

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>

enum : BYTE {
    FVIRTKEY = 0x01,
    FSHIFT = 0x04,
    FCONTROL = 0x08,
    FALT = 0x10,
};

// Virtual-key codes the framework names (letters and digits are their ASCII
// upper-case codes).
enum : WORD {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
    VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D,
    VK_DELETE = 0x2E, VK_HELP = 0x2F, VK_NUMPAD0 = 0x60, VK_NUMPAD9 = 0x69,
    VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F24 = 0x87, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
};

struct UIFAccel {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
    bool operator==(const UIFAccel&) const = default;
};
using UIFAccelTable = QList<UIFAccel>;

// The virtual-key code of a Qt key (Qt::Key); 0 for a key no shortcut uses.
WORD UIFVirtualKeyOf(int qtKey);
// The entry a key press makes: the key's virtual-key code with FVIRTKEY and
// the modifiers held (Qt::KeyboardModifiers); key 0 when no shortcut uses it.
UIFAccel UIFAccelOfKeyPress(int qtKey, int modifiers);

class CUIFAccelText {
public:
    // entry may be null (the text is then empty); it is not owned.
    explicit CUIFAccelText(const UIFAccel* entry) : accel(entry) {}

    // Modifiers in the order Ctrl, Shift, Alt, each followed by "+", then the
    // key. A character entry of Escape (27) gives only the modifiers ("Ctrl+").
    QString Format() const;
    // Appends one key's name, then "+" unless it is the last part.
    static void AppendKeyName(QString& text, WORD virtualKey, bool last);
    // The name of a virtual key in the framework's language: the layout's
    // name, lower-cased but for its first letter ("Page up", "Bild-auf").
    static QString KeyName(WORD virtualKey);

private:
    const UIFAccel* accel;
};
