#pragma once
// A button that owns a sub-menu: an item of a popup menu (drawn as a menu
// line with its check or image column, label, shortcut text and sub-menu
// arrow), or a toolbar button that drops a popup down (a pure menu button,
// or a command button with a drop arrow: a press on the arrow part opens the
// menu, a click on the rest runs the command). Its popup is opened on demand
// and forgotten when it closes.

#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/MenuModel.h"

class CUIFPopupMenu;

class CUIFToolbarMenuButton : public CUIFToolbarButton {
    UIF_DECLARE_SERIAL(CUIFToolbarMenuButton)
public:
    CUIFToolbarMenuButton() = default;
    // id: the command (0 or -1 for a pure sub-menu); menu: the items it drops.
    CUIFToolbarMenuButton(UINT id, const CUIFMenu& menu, int image, const QString& text, BOOL userImage = FALSE);
    ~CUIFToolbarMenuButton() override;

    BOOL IsDroppedDown() const override { return m_popup != nullptr; }
    void CopyFrom(const CUIFToolbarButton& src) override;
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL OnClick(CUIFToolBar* bar, BOOL delay = FALSE) override;
    // Closes the open popup.
    void OnCancelMode() override;
    QString GetTooltipText() const override;
    void Serialize(CUIFArchive& ar) override;

    // Opens the sub-menu as a popup next to the button; FALSE when it is
    // open already, there is nothing to show or the popup cannot be made.
    virtual BOOL OpenPopupMenu();
    // Makes the popup object the button opens (a subclass may make another kind).
    virtual CUIFPopupMenu* CreatePopupMenu();
    BOOL HasSubMenu() const { return !m_menu.items.isEmpty(); }
    // The button opens a popup even without menu items (a colour button's).
    virtual BOOL AllowsEmptyPopup() const { return FALSE; }
    BOOL HasPopup() const { return HasSubMenu() || AllowsEmptyPopup(); }
    // Resting on the item opens it after the menu delay.
    virtual BOOL OpensOnHover() const { return HasPopup(); }
    BOOL IsMenuItem() const; // the button is an item of a popup menu
    CUIFPopupMenu* GetPopupMenu() const { return m_popup; }
    const CUIFMenu& GetMenu() const { return m_menu; }
    void SetMenu(const CUIFMenu& menu);
    // The drop arrow's part of the button's rectangle (empty without arrow).
    QRect ArrowRect() const;
    // The item was chosen in its popup; TRUE when it handled the click
    // itself (the popup then delivers no command and may stay open).
    virtual BOOL OnItemClicked(class CUIFPopupMenuBar*) { return FALSE; }
    // The popup closed: forget it (called by the popup).
    void OnPopupClosed(CUIFPopupMenu* popup);

    QString accelText;           // the shortcut shown right-aligned in a menu
    BOOL dropDownArrow = FALSE;  // a command button with a drop arrow part
    BOOL radio = FALSE;          // the checked mark is a radio dot
    BOOL closingPending = FALSE; // its sub-menu closes after the menu delay
    BOOL tearOff = FALSE;        // its sub-menu may be torn off

    // The id a bar torn off the sub-menu takes (its bar id, stored with the
    // frame's torn-off bars), reserved in the tear-off id pool while the
    // button has it; 0: none (the bar takes the button's command).
    UINT GetTearOffId() const { return m_tearOffId; }
    BOOL HasTearOffId() const { return m_tearOffId != 0; }
    void SetTearOffId(UINT id);
    // With a tear-off id pool: takes the tear-off tag off the text and makes
    // its id the button's; a tear-off button without a tag takes a free id
    // when newId says so. Nothing without a pool.
    void TakeTearOffTag(BOOL newId);
    // The text with the button's tear-off tag in front (the menu form a
    // menu bar's contents are kept in); the plain text without an id or pool.
    QString TaggedText() const;

protected:
    // With a tear-off id pool, the sub-menus of the button's menu that may
    // be torn off carry ids (those without one take a free id), held in the
    // pool while the button has the menu: a menu torn off a toolbar's menu
    // button is a bar with an id of its own, stored and restored under it,
    // like one torn off the menu bar. Release gives them back.
    void HoldMenuTearOffIds();
    void ReleaseMenuTearOffIds();

    CUIFMenu m_menu;
    CUIFPopupMenu* m_popup = nullptr;
    UINT m_tearOffId = 0;

private:
    QList<UINT> m_heldMenuIds; // the ids of m_menu this button holds in the pool
};
