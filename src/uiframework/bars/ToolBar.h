#pragma once
// The framework toolbar: a widget holding an ordered list of buttons
// (CUIFToolbarButton), laid out in a horizontal or vertical bar that wraps
// into rows, drawn through the current look, tracking the mouse (hot and
// pressed buttons), showing tooltips, following its commands' states through
// the command router, firing a command once per click, and saving its buttons
// in the settings store. Every button bar of the framework derives from it
// (the popup menu bar among them).
//
// The process-wide parts (standard sizes, large icons, the shared images and
// the command-to-image map) are statics. UI thread only.

#include "uiframework/bars/ToolBarLayout.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/ImageStrip.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class CCustomizeButton;
class CUIFCommandRouter;
class CUIFMenu;
class CUIFPopupMenu;
class CUIFRegistry;
class CUIFToolBarImage;
class QFontMetrics;
class QMimeData;
class QTimer;

class CUIFToolBar : public QWidget {
    Q_OBJECT
    friend class CUIFDropDownFrame; // shows the group's buttons on its own bar
public:
    explicit CUIFToolBar(QWidget* parent = nullptr, UINT barId = 0xE800);
    ~CUIFToolBar() override;

    // Buttons. Insert copies the button (a button of the same class); the
    // index of the new button, or -1.
    int InsertButton(const CUIFToolbarButton& button, int index = -1);
    // Takes ownership of the button.
    int InsertButton(CUIFToolbarButton* button, int index = -1);
    int InsertSeparator(int index = -1);
    BOOL RemoveButtonAt(int index);
    void RemoveAllButtons();
    // Every button but the chevron goes.
    void RemoveAllButtonsButChevron();
    int GetCount() const { return int(m_buttons.size()); }
    CUIFToolbarButton* GetButton(int index) const;
    int ButtonToIndex(const CUIFToolbarButton* button) const;
    int CommandToIndex(UINT id) const;
    // Rebuilds the bar from command ids (0 a separator); each command takes
    // the next image of the shared strip from firstImage on, and the command
    // list becomes the bar's original items. FALSE for an empty list.
    // Once rebuilt, the bar runs its reset hook (OnButtonsReset, then
    // onButtonsReset), where a program puts in buttons of its own (a combo box
    // for a command), and keeps copies of the buttons as its reset items.
    BOOL SetButtons(const QList<UINT>& ids, int firstImage = 0);
    const QList<UINT>& GetOriginalItems() const { return m_originalItems; }
    // The reset hook: the bar was just rebuilt from its command ids.
    virtual void OnButtonsReset() {}
    std::function<void(CUIFToolBar*)> onButtonsReset;
    // Copies of the buttons right after the last SetButtons (the bar owns
    // them); stored with the bar's state as "OrigResetItems".
    const QList<CUIFToolbarButton*>& GetResetItems() const { return m_resetItems; }
    // Reset: the bar gets copies of its reset items back (a combo box the
    // reset hook put in comes back as a combo box), else it is rebuilt from
    // its original items. FALSE when it has neither.
    BOOL ReloadOriginalResource();
    // The reset items become copies of the bar's buttons now.
    void TakeResetItems();
    BOOL HasOriginalResource() const { return !m_originalItems.isEmpty() || !m_resetItems.isEmpty(); }

    // Layout.
    void SetHorizontal(BOOL horizontal);
    BOOL IsHorizontal() const { return m_horizontal; }
    void ShowTextLabels(BOOL show);
    BOOL AreTextLabels() const { return m_textLabels; }
    void AllowLargeIcons(BOOL allow) { m_largeIconsAllowed = allow; }
    // The width the bar wraps at (horizontal; 32767 keeps one row).
    void SetWrapWidth(int width);
    int GetWrapWidth() const { return m_wrapWidth; }
    // The bar floats: a window of its own, or the bar of a floating mini frame.
    BOOL IsFloating() const;
    virtual QSize CalcSize(BOOL vertDock);
    int ComputeRowBreaks(int width, int height);
    int SizeToolBar(int length, BOOL lengthIsHeight);
    virtual void ArrangeButtons();
    // Wraps, sizes the widget to the layout, arranges and repaints.
    void UpdateLayout();
    // After a change of look (CUIFVisualManager::RedrawAll): the bar lays
    // itself out again, since a look sizes buttons its own way. A bar whose
    // layout reads more of the look lays that out here too.
    virtual void OnChangeVisualManager() { UpdateLayout(); }
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual BOOL UsesButtonExtraSize() const { return TRUE; }
    // The frame's menu bar (its menu entries show no drop arrow).
    virtual BOOL IsMenuBar() const { return FALSE; }
    int GetTallestButtonHeight();
    QSize GetButtonSize() const;
    QSize GetImageSize() const;
    // The index of the button at a client point (-1 for none, a separator or
    // a hidden button).
    int HitTest(QPoint point) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Commands: states follow the router's update handlers; a click runs the
    // command through the router (or the sink when one is set).
    void SetCommandRouter(const CUIFCommandRouter* router) { m_router = router; }
    const CUIFCommandRouter* GetCommandRouter() const { return m_router; }
    std::function<void(UINT)> commandSink;
    // Asks the router for every button's state (disabled, checked).
    virtual void OnUpdateCmdUI();
    // Counts and delivers the command; FALSE for ids 0 and -1.
    BOOL ProcessCommand(const CUIFToolbarButton* button);
    // Presses the button at the index as a click does, without the mouse
    // (assistive tools): a menu button opens its menu, others fire. FALSE for
    // a separator, a disabled button or a bar in customise mode.
    BOOL PressButton(int index);

    // Hot and pressed buttons.
    int GetHotIndex() const { return m_hot; }
    int GetPressedIndex() const { return m_pressed; }
    virtual void OnHotButtonChanged(int hot);
    // The status prompt when the hot button changes: the button's command,
    // or the idle prompt once none is hot (sent to the window the bar belongs
    // to; see foundation/MessageString.h). Nothing while customising.
    virtual void OnShowHotPrompt(int hot);
    virtual BOOL CanHighlightDisabled() const { return TRUE; }
    BOOL IsMenuMode() const { return m_menuMode; }
    // The button whose popup is open, or null.
    CUIFToolbarButton* GetDroppedDownMenu() const;
    // With a menu dropped down: closes it and drops the next (or previous)
    // menu button's menu, wrapping, with its first item selected. FALSE
    // without a dropped menu; TRUE when done (or when no other exists).
    BOOL HighlightNextMenu(BOOL forward);
    // The mnemonic map from the labels (upper-case access character).
    void RebuildMnemonicMap();
    CUIFToolbarButton* FindMnemonic(QChar upper) const { return m_mnemonics.value(upper, nullptr); }
    // The tooltip of a button (its label, plus the shortcut when asked).
    virtual QString TooltipFor(int index) const;
    // The hot button follows the cursor again (after a popup of the bar closed).
    void UpdateHotFromCursor();
    // Where the last left press landed (client coordinates).
    QPoint LastPressPoint() const { return m_lastPress; }
    // Personalised menus hide the command: personalised menus are on, basic
    // commands are registered, the command is none of them and not frequent.
    static BOOL IsCommandRarelyUsed(UINT id);

    // State in the settings store: under BuildRegistryPath("VOVToolBars",
    // profile), "VOVToolBar-<index>" or "VOVToolBar-<index><extra id in hex>";
    // index -1 is the bar's id, extra id -1 the form without it.
    static QString StateKey(const QString& profile, int index, UINT extraId);
    BOOL SaveState(const QString& profile = QString(), int index = -1, UINT extraId = UINT(-1));
    BOOL LoadState(const QString& profile = QString(), int index = -1, UINT extraId = UINT(-1));
    BOOL DeleteState(const QString& profile = QString(), int index = -1, UINT extraId = UINT(-1));
    // "OrigResetItems" under the bar's open key: written when the bar has
    // reset items; read ones replace the bar's (TRUE when they did).
    BOOL SaveResetItems(CUIFRegistry& reg) const;
    BOOL LoadResetItems(CUIFRegistry& reg);
    // The bar's archive image: its buttons, the text-labels flag, its title.
    QByteArray SaveToBytes() const;
    // FALSE (with the bar back on its original items) for bytes that do not read.
    BOOL LoadFromBytes(const QByteArray& bytes);
    // Brings stored buttons in line with the current original items: stored
    // commands the resource lost are removed, new ones inserted at their
    // place. TRUE when the original items changed since the store.
    BOOL MergeWithOriginalItems(const QList<UINT>& stored);
    BOOL IsResourceChanged() const { return m_resourceChanged; }
    UINT GetBarId() const { return m_barId; }
    // A bar of a class of its own stores this beside its buttons to come
    // back as that class (ToolBarImage.h); null (the caller owns it
    // otherwise) for a plain toolbar.
    virtual CUIFToolBarImage* CreateStoredImage() const { return nullptr; }
    // A bar just torn off a popup menu was dropped at the cursor.
    virtual void OnTearOffDropped() {}

    // Process-wide sizes and images.
    static void SetSizes(QSize buttonSize, QSize imageSize);
    static void SwitchLargeIcons(BOOL large);
    static QSize GetStandardButtonSize();
    static QSize GetMenuImageSize();
    static CUIFImageStrip& GetImages();
    static CUIFImageStrip& GetLargeImages();
    // The user-defined images (set by the program; null: none): a button
    // with its user-image flag draws from them.
    static CUIFImageStrip*& UserImages();
    // The large strip bars draw with: the program's own large images, or
    // (when it gave none) the shared images doubled, kept in step with them.
    static CUIFImageStrip& GetDrawingLargeImages();
    // Drops large images made from the shared ones (library clean-up).
    static void ForgetDerivedLargeImages();
    static QList<CUIFToolBar*> GetAllToolbars();
    // The shared images and the default image map are emptied (library clean-up).
    static void CleanUpImages();

    // --- Customise mode, button drag and drop, the chevron (ToolBarCustomize.cpp,
    // ToolBarCustomizeMenu.cpp) ---
    // Switches customise mode for the given bars (every live bar without a
    // list); the mode itself is process-wide. FALSE when it already has that value.
    static BOOL SetCustomizeMode(BOOL customize);
    static BOOL SetCustomizeMode(BOOL customize, const QList<CUIFToolBar*>& bars);
    static BOOL IsCustomizeMode();
    // Puts this bar in or out of customise mode (no hot, pressed or selected
    // button; hosted controls disabled while customising).
    virtual void SetBarCustomizeMode(BOOL customize);
    // A bar with its own images: it keeps working as usual in customise
    // mode, refuses drops and its buttons are never selected or dragged.
    BOOL IsLocked() const { return m_locked; }
    // Customise mode applies to this bar: it was switched into the mode, is
    // not locked and is no menu's bar (menus keep working, so the
    // customisation menu can be used).
    BOOL IsCustomizing() const { return m_customizing && IsCustomizeMode() && !m_locked && !m_menuMode; }
    void SetLocked(BOOL locked) { m_locked = locked; }
    // The framed button of customise mode; one bar of the process has one.
    int GetSelectedIndex() const { return m_selected; }
    void SelectButton(int index);
    static CUIFToolBar* GetSelectedToolbar();
    static void ClearSelectedToolbar();
    // Drop target: the answer is the action the drop would take
    // (Qt::IgnoreAction: refused). A test drives them with constructed data.
    Qt::DropAction OnDragEnter(const QMimeData* data, Qt::KeyboardModifiers keys, QPoint point);
    Qt::DropAction OnDragOver(const QMimeData* data, Qt::KeyboardModifiers keys, QPoint point);
    void OnDragLeave();
    // TRUE when the button landed at the drop index.
    BOOL OnDrop(const QMimeData* data, Qt::DropAction action, QPoint point);
    // The insertion index for a point (-1: no drop) and the marker rectangle.
    int GetDropPosition(QPoint point, QRect& marker) const;
    int GetDropIndex() const { return m_dropIndex; }
    QRect GetInsertMarker() const { return m_marker; }
    void DrawInsertMarker(QPainter* dc) const;
    CUIFToolbarButton* MakeButtonFromData(const QMimeData* data);
    // A button dropped back on its own place: 6 pixels or more forward starts
    // a group (a separator before it), as far back ends it.
    void ToggleGroupOnDrop(CUIFToolbarButton* button, QPoint start, QPoint end);
    // The customisation menu of the selected button: its commands' states.
    BOOL PrepareCustomizeMenu(CUIFToolbarButton* button, CUIFMenu& menu);
    // Shows the customisation menu for the button at a client point.
    void OnCustomizeContextMenu(QPoint point);
    // Runs a customisation menu command (16910 to 16918) on the selected button.
    void OnCustomizeCommand(UINT id);
    // The customisation menu's popup while it is open (null otherwise).
    CUIFPopupMenu* GetCustomizeMenuPopup() const;
    // A drag of one of this bar's buttons is running.
    BOOL IsDragging() const { return m_dragButton != nullptr; }
    // The chevron: the last button, listing the buttons the bar has no room
    // for; with customizeCommand above 0 its menu ends with that command.
    void EnableCustomizeButton(BOOL enable, int customizeCommand = 0, const QString& text = QString());
    CCustomizeButton* GetCustomizeButton() const { return m_chevron; }
    // The chevron's menu offers "Add or remove buttons" for this bar.
    void EnableAddRemoveButtons(BOOL enable) { m_addRemoveButtons = enable; }
    BOOL HasAddRemoveButtons() const { return m_addRemoveButtons; }
    // Every button with the command on every live bar (combo and edit boxes keep in step).
    static QList<CUIFToolbarButton*> GetCommandButtons(UINT id);
    // Runs a button drag (tests put constructed drop events in its place);
    // unset: QDrag::exec with copy and move.
    static std::function<Qt::DropAction(class QDrag*)> dragRunner;
    // The command names a reset button takes its label from (unset, or an
    // empty name: the label stays).
    static std::function<QString(UINT)> commandNames;
    // The name commandNames gives the command; empty when it gives none.
    static QString CommandName(UINT id);
    // The image each command had when a bar was built from command ids.
    static QHash<UINT, int>& DefaultImages();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Customise mode's press (select, then drag); TRUE when it took the press.
    BOOL OnCustomizePress(QMouseEvent* event);
    BOOL OnCustomizeMove(QMouseEvent* event);
    BOOL OnCustomizeRelease(QMouseEvent* event);
    // Runs the drag of the selected button (the drag loop is modal).
    void StartButtonDrag();
    void PaintCustomizeMarks(QPainter* dc);
    void OnCancelCustomizeDrag();

    // Delivers a fired button's command; the popup bar overrides it. TRUE
    // when the bar took care of it.
    virtual BOOL HandleButtonCommand(CUIFToolbarButton* button);
    // A released button's check flip and command.
    void FireButton(CUIFToolbarButton* button);
    virtual void DrawSeparator(QPainter* dc, const QRect& rect, BOOL horizontal);
    virtual void DrawBackground(QPainter* dc);
    QFont BarFont() const;
    // The layout's items in button order, without their sizes.
    CUIFToolBarLayout LayoutItems() const;
    void SetHot(int hot);
    void InvalidateButton(int index);

    QList<CUIFToolbarButton*> m_buttons;
    QList<UINT> m_originalItems;
    QList<CUIFToolbarButton*> m_resetItems;
    QHash<QChar, CUIFToolbarButton*> m_mnemonics;
    const CUIFCommandRouter* m_router = nullptr;
    UINT m_barId;
    BOOL m_horizontal = TRUE;
    BOOL m_textLabels = FALSE;
    BOOL m_textLabelsTaller = FALSE;
    BOOL m_largeIconsAllowed = TRUE;
    BOOL m_menuMode = FALSE;
    BOOL m_hotPromptShown = FALSE; // a hot button's prompt is in the status bar
    BOOL m_resourceChanged = FALSE;
    int m_wrapWidth = 32767;
    int m_hot = -1;
    int m_pressed = -1;
    QSize m_layoutSize;
    QPoint m_lastPress;
    QTimer* m_updateTimer = nullptr;
    // Customise mode and the chevron.
    BOOL m_locked = FALSE;
    BOOL m_customizing = FALSE;
    BOOL m_addRemoveButtons = FALSE;
    BOOL m_resizingSelf = FALSE;
    int m_givenLength = 0; // the length a holder gave a bar with a chevron
    int m_selected = -1;
    int m_dropIndex = -1;
    QRect m_marker;
    CUIFToolbarButton* m_dragButton = nullptr;
    QPoint m_dragStart{-1, -1};
    BOOL m_stretching = FALSE;
    QRect m_stretchRect; // the rubber band of a stretch
    BOOL m_dragCopies = FALSE;
    BOOL m_dragFromHere = FALSE;
    CCustomizeButton* m_chevron = nullptr;
    QPointer<CUIFPopupMenu> m_customizeMenu;
};
