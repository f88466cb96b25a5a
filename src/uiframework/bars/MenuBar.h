#pragma once
// The frame's menu bar: a toolbar that shows a menu (CUIFMenu) as a row of
// entries, one CUIFToolbarMenuButton per sub-menu and a plain button per
// top-level command. It keeps one customised content per menu (the frame's
// default menu and each document kind's menu) in the menu-state cache, so
// switching menus (an MDI child of another kind becoming active) keeps each
// one's customisation; it resets every menu to the one the program built,
// saves and loads all of them in the settings store, walks its entries with
// the keyboard while it has the focus, and shows a maximised MDI child's
// icon and caption buttons at its ends.
//
// The frame (CUIFFrameCore) binds it: it hands over the default menu, gives
// the focus to the bar on Alt or F10, and switches menus. UI thread only.

#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/MenuModel.h"

#include <QIcon>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class CUIFFrameCore;
class QTimer;

class CUIFMenuBar : public CUIFToolBar {
    Q_OBJECT
public:
    // The menu bar's control id.
    static constexpr UINT kMenuBarId = 0xE81A;
    // The settings section of its contents.
    static const QString& RegistrySection();

    explicit CUIFMenuBar(QWidget* frame, UINT barId = kMenuBarId);
    ~CUIFMenuBar() override;

    // The menu the program built for the frame, with the id it is known by
    // (the reset restores it); the bar shows a copy, its default menu.
    // Returns that default menu.
    CUIFMenu* SetDefaultMenu(const CUIFMenu& menu, UINT resetMenuId);
    // A document kind's menu with its resource id; the returned shared menu
    // is what CreateFromMenu shows for that kind.
    CUIFMenu* AddTemplateMenu(UINT resourceId, const CUIFMenu& menu);
    CUIFMenu* GetTemplateMenu(UINT resourceId) const;
    // The resource ids of the document kinds' menus, in the order added.
    QList<UINT> GetTemplateIds() const;
    CUIFMenu* GetDefaultMenu() const { return m_defaultMenu.get(); }
    CUIFMenu* GetCurrentMenu() const { return m_current; }
    UINT GetResetMenuId() const { return m_resetMenuId; }
    void SetResetMenuId(UINT id) { m_resetMenuId = id; }

    // Shows the menu (one of the bar's). The current buttons go to the cache
    // first; the menu's cached content comes back, else the bar is built from
    // the menu. The same menu again changes nothing unless forced.
    void CreateFromMenu(CUIFMenu* menu, BOOL isDefault = FALSE, BOOL force = FALSE);
    // The bar's content as a menu (child buttons and window lists left out).
    CUIFMenu ContentAsMenu() const;
    // Takes an MDI frame's list of child windows (the items 0xFF00 and up,
    // and the separator before them) out of a menu; TRUE when the menu is a
    // Window menu (it holds one of the window commands 0xE130 to 0xE13F).
    static bool StripWindowList(CUIFMenu& menu);

    // The maximised MDI child's buttons: its icon with its window menu at the
    // left, minimise / restore (when it has them) and close at the right.
    // add FALSE removes them.
    void SetMDIChildButtons(BOOL add, const CUIFMenu& systemMenu = CUIFMenu(), const QIcon& icon = QIcon(),
                            BOOL minimize = TRUE, BOOL restore = TRUE, BOOL closeEnabled = TRUE);
    BOOL HasMDIChildButtons() const { return m_maximizeMode; }
    int GetSystemButtonCount() const { return m_systemButtons; }
    // A caption button's command goes here (the MDI frame sends it to the
    // active child); unset, a click beeps.
    std::function<void(UINT)> systemCommandSink;

    // Settings store: every cached menu and the default one, each as a
    // toolbar state under BuildRegistryPath("VOVMenuBar", profile) +
    // "VOVToolBar-<index><menu id in hex>" (the default menu's id 0).
    BOOL SaveState(const QString& profile = QString(), int index = -1, UINT id = UINT(-1));
    BOOL LoadState(const QString& profile = QString(), int index = -1, UINT id = UINT(-1));
    // Every menu back to the one the program built. Answers TRUE.
    BOOL ResetMenus();
    // One of the bar's menus (the default or a document kind's) back to the
    // one the program built; the bar shows it when it is the current one.
    // FALSE for a menu that is not the bar's.
    BOOL ResetMenu(CUIFMenu* menu);
    // Told with the menu id (0 the default) of every menu that was built
    // afresh (reset, or no usable stored content), so the program can apply
    // its own changes again.
    std::function<void(UINT)> onResetMenu;

    // Keyboard: the first entry becomes hot when the bar takes the focus;
    // Escape gives the focus back to where it was.
    void Activate();
    void Deactivate();
    BOOL HandleMnemonicKey(QChar upper);

    // Personalised menus: a double click or the 5 s rest shows every command.
    static BOOL GetShowFullMenus();
    static void SetShowFullMenus(BOOL on);
    static BOOL GetPersonalizedMenus();
    static void SetPersonalizedMenus(BOOL on);

    BOOL IsMenuBar() const override { return TRUE; }
    BOOL UsesButtonExtraSize() const override { return FALSE; }
    void ArrangeButtons() override;
    void OnHotButtonChanged(int hot) override;
    QString TooltipFor(int index) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    BOOL HandleButtonCommand(CUIFToolbarButton* button) override;

private:
    struct TemplateMenu {
        UINT resourceId;
        CUIFMenu original;
        std::unique_ptr<CUIFMenu> shared;
    };
    void BuildFrom(const CUIFMenu& menu);
    void CacheCurrent();
    BOOL LoadFromCache(CUIFMenu* menu);
    // Takes the child buttons off; TRUE when there were some.
    BOOL RemoveChildButtons();
    void RestoreChildButtons();
    // After the menus were saved, loaded or reset one by one: shows current
    // again (from the cache, else as built), puts the child buttons back and
    // lays the bar out.
    void ShowAgain(CUIFMenu* current, BOOL hadChild);
    // Gives menu back the content the program built (original) and tells the
    // program (onResetMenu with id).
    void ResetContent(CUIFMenu* menu, const CUIFMenu& original, UINT id);
    int FirstEntry() const { return m_maximizeMode ? 1 : 0; }
    int LastEntry() const { return GetCount() - m_systemButtons - 1; }
    void MoveHot(BOOL forward);
    void DropHot();
    void Relayout();

    std::unique_ptr<CUIFMenu> m_defaultMenu;
    CUIFMenu m_defaultOriginal;
    std::vector<TemplateMenu> m_templates;
    CUIFMenu* m_current = nullptr;
    UINT m_resetMenuId = 0;
    BOOL m_maximizeMode = FALSE;
    int m_systemButtons = 0;
    // What the child buttons were made from, to put them back after a save.
    CUIFMenu m_childMenu;
    QIcon m_childIcon;
    BOOL m_childMinimize = TRUE, m_childRestore = TRUE, m_childClose = TRUE;
    QWidget* m_frame;
    QPointer<QWidget> m_previousFocus;
    QTimer* m_showAllTimer = nullptr;
};
