#include "GalleryInput.h"

#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/MouseManager.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStandardPaths>

namespace {
QString Tr(const char* en, const char* de)
{
    return QString::fromUtf8(GetUIFLanguage() == QLatin1String("de") ? de : en);
}

// Whether part names the modifier key in English or in the framework's language.
bool NamesModifier(const QString& part, const char* english, WORD key)
{
    return part == QLatin1String(english) || part == CUIFAccelText::KeyName(key);
}
// Runs the double-click command of its view kind on a left double click in
// the widget it watches.
class ViewDoubleClick : public QObject {
public:
    ViewDoubleClick(QWidget* view, UINT viewId) : QObject(view), m_viewId(viewId) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick
            || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        RunGalleryViewDoubleClick(static_cast<QWidget*>(watched), m_viewId);
        return true;
    }

private:
    UINT m_viewId;
};
} // namespace

bool RunGalleryViewDoubleClick(QWidget* view, UINT viewId)
{
    // The frame the view belongs to: its own window, or the window of the
    // frame a floating bar holding it stays over.
    CUIFFrameWnd* frame = nullptr;
    for (QWidget* w = view ? view->window() : nullptr; w && !frame; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        frame = qobject_cast<CUIFFrameWnd*>(w);
    const CUIFMouseManager* mouse = GetMouseManager();
    const UINT command = mouse ? mouse->GetViewDblClickCommand(viewId) : 0;
    if (!frame || command == 0 || command == UINT(-1)) {
        GetUIFEnvironment().PlaySound(UIFSound::Beep);
        return false;
    }
    return frame->OnCommand(command);
}

void MakeGalleryView(QWidget* view, UINT viewId)
{
    new ViewDoubleClick(view, viewId);
}

bool ParseGalleryShortcut(const QString& text, UIFAccel& entry)
{
    const QStringList parts = text.split(QLatin1Char('+'));
    entry.fVirt = FVIRTKEY;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        if (NamesModifier(parts[i], "Ctrl", VK_CONTROL))
            entry.fVirt |= FCONTROL;
        else if (NamesModifier(parts[i], "Shift", VK_SHIFT))
            entry.fVirt |= FSHIFT;
        else if (NamesModifier(parts[i], "Alt", VK_MENU))
            entry.fVirt |= FALT;
        else
            return false;
    }
    const QString key = parts.last();
    if (key.size() == 1 && (key[0].isUpper() || key[0].isDigit())) {
        entry.key = WORD(key[0].unicode());
        return true;
    }
    bool ok = false;
    const int n = key.startsWith(QLatin1Char('F')) ? key.mid(1).toInt(&ok) : 0;
    if (!ok || n < 1 || n > 24)
        return false;
    entry.key = WORD(VK_F1 + n - 1);
    return true;
}

QString GalleryShortcutText(const QString& text)
{
    UIFAccel entry;
    return ParseGalleryShortcut(text, entry) ? CUIFAccelText(&entry).Format() : text;
}

namespace {

void CollectShortcuts(const CUIFMenu& menu, UIFAccelTable& table)
{
    for (const CUIFMenuItem& item : menu.items) {
        if (item.subMenu) {
            CollectShortcuts(*item.subMenu, table);
            continue;
        }
        UIFAccel entry;
        if (item.id != 0 && item.id <= 0xFFFF && ParseGalleryShortcut(item.accelText, entry)) {
            entry.cmd = WORD(item.id);
            table.append(entry);
        }
    }
}

// The user tools' command ids and the id that stands for them in a menu.
constexpr UINT kFirstTool = 0x9000, kLastTool = 0x9009, kToolsPlaceholder = 0x8FFF;

// The macros a tool's arguments and folder may hold, and what they stand for
// when the tool starts.
constexpr UINT kMacroHome = 0x9100, kMacroConfig = 0x9101, kMacroPictures = 0x9102;
struct Macro {
    UINT id;
    const char* text;
    const char* en;
    const char* de;
    QStandardPaths::StandardLocation where;
};
const Macro kMacros[] = {
    {kMacroHome, "$(HomeFolder)", "&Home folder", "&Persönlicher Ordner", QStandardPaths::HomeLocation},
    {kMacroConfig, "$(SettingsFolder)", "&Settings folder", "&Einstellungsordner",
     QStandardPaths::GenericConfigLocation},
    {kMacroPictures, "$(PicturesFolder)", "P&ictures folder", "&Bilderordner", QStandardPaths::PicturesLocation},
};

void AddMacros(CUIFUserToolsManager& tools)
{
    for (const Macro& m : kMacros) {
        // The menus show the macro beside its name.
        tools.argumentsMenu.AddCommand(m.id, Tr(m.en, m.de), QString::fromLatin1(m.text));
        tools.initialDirectoryMenu.AddCommand(m.id, Tr(m.en, m.de), QString::fromLatin1(m.text));
        tools.macroTexts[m.id] = QString::fromLatin1(m.text);
    }
    tools.expandMacros = [](QString text) {
        for (const Macro& m : kMacros)
            text.replace(QString::fromLatin1(m.text), QStandardPaths::writableLocation(m.where));
        return text;
    };
    tools.fileFilter = Tr("Programs|*|", "Programme|*|");
}
} // namespace

GalleryInput::GalleryInput()
{
    if (!GetKeyboardManager())
        m_keys = std::make_unique<CUIFKeyboardManager>();
    if (!GetMouseManager()) {
        m_mouse = std::make_unique<CUIFMouseManager>();
        m_mouse->AddView(Tr("Picture view", "Bildansicht"), kGalleryPictureView);
        m_mouse->AddView(Tr("Text view", "Textansicht"), kGalleryTextView);
    }
    if (!GetUserToolsManager()) {
        m_tools = std::make_unique<CUIFUserToolsManager>(kFirstTool, kLastTool, kToolsPlaceholder);
        AddMacros(*m_tools);
    }
    if (!GetContextMenuManager())
        m_contextMenus = std::make_unique<CUIFContextMenuManager>();
}

GalleryInput::~GalleryInput() = default;

void GalleryInput::TakeShortcuts(const CUIFFrameWnd& frame, const QList<CUIFMenu>& others)
{
    CUIFKeyboardManager* keys = GetKeyboardManager();
    const CUIFMenuBar* bar = frame.GetMenuBar();
    if (!keys || !bar || !bar->GetDefaultMenu())
        return;
    UIFAccelTable table;
    CollectShortcuts(*bar->GetDefaultMenu(), table);
    for (const CUIFMenu& menu : others)
        CollectShortcuts(menu, table);
    keys->SetResourceTable(0, table);
    keys->UpdateAcceleratorTable(0, table);
}
