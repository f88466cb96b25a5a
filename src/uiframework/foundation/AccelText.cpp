#include "uiframework/foundation/AccelText.h"

#include "uiframework/foundation/FrameworkStrings.h"

WORD UIFVirtualKeyOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return WORD(key); // their ASCII upper-case codes
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return WORD(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

UIFAccel UIFAccelOfKeyPress(int qtKey, int modifiers)
{
    UIFAccel entry;
    // Shift+Tab comes as Backtab.
    entry.key = UIFVirtualKeyOf(qtKey == Qt::Key_Backtab ? int(Qt::Key_Tab) : qtKey);
    if (entry.key == 0)
        return entry;
    entry.fVirt = FVIRTKEY;
    if (modifiers & Qt::ControlModifier)
        entry.fVirt |= FCONTROL;
    if (modifiers & Qt::ShiftModifier)
        entry.fVirt |= FSHIFT;
    if (modifiers & Qt::AltModifier)
        entry.fVirt |= FALT;
    return entry;
}

namespace {

struct NamedKey {
    WORD key;
    UIFStringId name;
};

constexpr NamedKey kNamedKeys[] = {
    {VK_BACK, UIFStringId::KeyBackspace},   {VK_TAB, UIFStringId::KeyTab},
    {VK_RETURN, UIFStringId::KeyEnter},     {VK_SHIFT, UIFStringId::KeyShift},
    {VK_CONTROL, UIFStringId::KeyCtrl},     {VK_MENU, UIFStringId::KeyAlt},
    {VK_CAPITAL, UIFStringId::KeyCapsLock}, {VK_ESCAPE, UIFStringId::KeyEsc},
    {VK_SPACE, UIFStringId::KeySpace},      {VK_PRIOR, UIFStringId::KeyPageUp},
    {VK_NEXT, UIFStringId::KeyPageDown},    {VK_END, UIFStringId::KeyEnd},
    {VK_HOME, UIFStringId::KeyHome},        {VK_LEFT, UIFStringId::KeyLeft},
    {VK_UP, UIFStringId::KeyUp},            {VK_RIGHT, UIFStringId::KeyRight},
    {VK_DOWN, UIFStringId::KeyDown},        {VK_SNAPSHOT, UIFStringId::KeyPrintScreen},
    {VK_INSERT, UIFStringId::KeyInsert},    {VK_DELETE, UIFStringId::KeyDelete},
    {VK_HELP, UIFStringId::KeyHelp},        {VK_MULTIPLY, UIFStringId::KeyNumMultiply},
    {VK_ADD, UIFStringId::KeyNumAdd},       {VK_SUBTRACT, UIFStringId::KeyNumSubtract},
    {VK_DECIMAL, UIFStringId::KeyNumDecimal}, {VK_DIVIDE, UIFStringId::KeyNumDivide},
    {VK_NUMLOCK, UIFStringId::KeyNumLock},  {VK_SCROLL, UIFStringId::KeyScrollLock},
};

// The punctuation keys name the character they carry on each layout.
struct OemKey {
    WORD key;
    const char* english;
    const char* german;
};

constexpr OemKey kOemKeys[] = {
    {0xBA, ";", "Ü"}, {0xBB, "=", "+"}, {0xBC, ",", ","}, {0xBD, "-", "-"},
    {0xBE, ".", "."}, {0xBF, "/", "#"}, {0xC0, "`", "Ö"}, {0xDB, "[", "ß"},
    {0xDC, "\\", "^"}, {0xDD, "]", "´"}, {0xDE, "'", "Ä"}, {0xE2, "\\", "<"},
};

// Lower-cases the name, then upper-cases its first lower-case letter only.
QString Capitalised(const QString& name)
{
    QString s = name.toLower();
    for (QChar& c : s)
        if (c.isLower()) {
            c = c.toUpper();
            break;
        }
    return s;
}

} // namespace

QString CUIFAccelText::KeyName(WORD key)
{
    if (key == VK_PAUSE)
        return QStringLiteral("Pause");
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key)
            return Capitalised(UIFString(k.name));
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return QString(QChar(key));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return Capitalised(UIFString(UIFStringId::KeyNumPad).arg(key - VK_NUMPAD0));
    if (key >= VK_F1 && key <= VK_F24)
        return QStringLiteral("F%1").arg(key - VK_F1 + 1);
    const bool german = GetUIFLanguage() == QLatin1String("de");
    for (const OemKey& k : kOemKeys)
        if (k.key == key)
            return QString::fromUtf8(german ? k.german : k.english);
    return UIFString(UIFStringId::KeyUnknown).arg(key);
}

void CUIFAccelText::AppendKeyName(QString& text, WORD key, bool last)
{
    text += KeyName(key);
    if (!last)
        text += QLatin1Char('+');
}

QString CUIFAccelText::Format() const
{
    QString text;
    if (!accel)
        return text;
    if (accel->fVirt & FCONTROL)
        AppendKeyName(text, VK_CONTROL, false);
    if (accel->fVirt & FSHIFT)
        AppendKeyName(text, VK_SHIFT, false);
    if (accel->fVirt & FALT)
        AppendKeyName(text, VK_MENU, false);
    if (accel->fVirt & FVIRTKEY)
        AppendKeyName(text, accel->key, true);
    else if (accel->key != 27)
        text += QChar(accel->key);
    return text;
}
