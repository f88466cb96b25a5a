#pragma once
// The customisation sheet: a modeless window over a frame with a page per
// subject and a single Close button. While it is open the frame's bars are
// in customise mode (buttons are dragged, dropped and changed) and the
// frame's other windows are disabled; every change takes effect at once, so
// there is no Apply or Cancel. The sheet also holds the dictionary of
// commands (CUIFCommandCategories) its pages list from.
//
// Use: `auto* sheet = new CUIFToolbarCustomize(frame); sheet->Create();` -
// from Create on the sheet owns itself and deletes itself when it closes.
// A sheet that is only constructed (to look up command names) never enters
// customise mode and is deleted by its maker. One sheet at most is current
// (Current). UI thread only.

#include "platform/core/WinTypes.h"
#include "uiframework/customize/Categories.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

class CUIFCustomizePage;
class CUIFDialogMenuHelper;
class CUIFFrameWnd;
class CUIFKeyboardPage;
class CUIFMenuPage;
class CUIFUserToolsPage;
struct UIFAccel;
class CUIFMousePage;
class CUIFOptionsPage;
class CUIFToolbarsPage;
class CUIFToolBar;
class CUIFUserTool;
class QImage;
class QPushButton;
class QTabWidget;

// Option flags of the sheet.
constexpr UINT UIFCUSTOMIZE_MENU_SHADOWS = 0x01;
constexpr UINT UIFCUSTOMIZE_TEXT_LABELS = 0x02;
constexpr UINT UIFCUSTOMIZE_LOOK_2000 = 0x04;
constexpr UINT UIFCUSTOMIZE_MENU_ANIMATIONS = 0x08;
constexpr UINT UIFCUSTOMIZE_NOHELP = 0x10;
constexpr UINT UIFCUSTOMIZE_CONTEXT_HELP = 0x20;
constexpr UINT UIFCUSTOMIZE_NO_LARGE_ICONS = 0x80;
constexpr UINT UIFCUSTOMIZE_KEEP_AMPERSANDS = 0x100;

class CUIFToolbarCustomize : public QDialog {
    Q_OBJECT
public:
    // autoFill: sort the frame's menu bar commands into categories now.
    explicit CUIFToolbarCustomize(CUIFFrameWnd* frame, BOOL autoFill = TRUE, UINT flags = 0);
    ~CUIFToolbarCustomize() override;

    // Shows the sheet modeless over the frame and puts the frame in customise
    // mode; from here on the sheet deletes itself when it closes. FALSE (and
    // no customise mode) without a frame or when a sheet is already open.
    virtual BOOL Create();
    // The open sheet; null when none is open.
    static CUIFToolbarCustomize* Current();

    CUIFCommandCategories& Categories() { return m_categories; }
    const CUIFCommandCategories& Categories() const { return m_categories; }
    // The frame's menu bar commands, sorted (done at construction with autoFill).
    void CollectFrameMenus();
    // The display text of a command; empty when no category holds it.
    QString FindButton(UINT command) const { return m_categories.FindButton(command); }

    CUIFFrameWnd* Frame() const { return m_frame; }
    UINT Flags() const { return m_flags; }
    QTabWidget* Pages() const { return m_tabs; }
    QPushButton* CloseButton() const { return m_close; }
    CUIFCustomizePage* CommandsPage() const { return m_commandsPage; }
    CUIFToolbarsPage* ToolbarsPage() const { return m_toolbarsPage; }
    CUIFOptionsPage* OptionsPage() const { return m_optionsPage; }
    // Null without a mouse manager.
    CUIFMousePage* MousePage() const { return m_mousePage; }
    // The Menus page; null when the frame has no menu bar.
    CUIFMenuPage* MenuPage() const { return m_menuPage; }
    // The Tools page; null without a user tools manager.
    CUIFUserToolsPage* ToolsPage() const { return m_toolsPage; }
    // Null without a keyboard manager holding the main window's table.
    CUIFKeyboardPage* KeyboardPage() const { return m_keyboardPage; }
    // Adds a page (its tab title) at the end.
    void AddPage(QWidget* page, const QString& title);

    // A toolbar was shown or hidden in customise mode.
    virtual void OnBarLayoutChanged(CUIFToolBar* bar, BOOL shown);
    // May refuse the user tools list: the sheet then stays open.
    virtual BOOL ValidateTools(const QList<CUIFUserTool*>& tools);
    // May refuse a new shortcut: nothing changes then.
    virtual BOOL CanAssignKey(const UIFAccel& entry);

    // Edits a button image at the colour depth in the button image editor,
    // modal over parent; TRUE when accepted. The appearance dialog edits
    // through it while the sheet is open.
    virtual BOOL EditButtonImage(QWidget* parent, QImage& image, int bitsPerPixel);
    // Routes the input of the sheet's own popup menus (its pages' menu
    // buttons) as a framework dialog's helper does.
    CUIFDialogMenuHelper& MenuHelper() { return *m_menuHelper; }

    // The Close button: closes the sheet unless the tools are refused.
    void OnClose();

signals:
    // The frame entered (TRUE) or left customise mode.
    void customizeModeChanged(BOOL on);

protected:
    void reject() override; // Escape closes like the Close button
    void closeEvent(QCloseEvent* event) override;

private:
    void EnableFrameCustomizeMode(BOOL enter);

    QPointer<CUIFFrameWnd> m_frame;
    UINT m_flags;
    CUIFCommandCategories m_categories;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_close = nullptr;
    CUIFCustomizePage* m_commandsPage = nullptr;
    CUIFToolbarsPage* m_toolbarsPage = nullptr;
    CUIFOptionsPage* m_optionsPage = nullptr;
    CUIFMousePage* m_mousePage = nullptr;
    CUIFMenuPage* m_menuPage = nullptr;
    CUIFUserToolsPage* m_toolsPage = nullptr;
    CUIFKeyboardPage* m_keyboardPage = nullptr;
    BOOL m_inCustomizeMode = FALSE;
    std::unique_ptr<CUIFDialogMenuHelper> m_menuHelper;
    // What entering the mode switched, so leaving switches back exactly
    // that (a window disabled before stays disabled).
    QList<QPointer<CUIFToolBar>> m_bars;
    QList<QPointer<QWidget>> m_disabled;
    // The frame's control that had the keys (a bar's excepted), which has
    // them again when the sheet closes.
    QPointer<QWidget> m_focus;
};
