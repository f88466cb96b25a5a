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

#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/ImageStrip.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class CUIFCommandRouter;
class CUIFRegistry;
class QFontMetrics;
class QTimer;

class CUIFToolBar : public QWidget {
    Q_OBJECT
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
    int GetCount() const { return int(m_buttons.size()); }
    CUIFToolbarButton* GetButton(int index) const;
    int ButtonToIndex(const CUIFToolbarButton* button) const;
    int CommandToIndex(UINT id) const;
    // Rebuilds the bar from command ids (0 a separator); each command takes
    // the next image of the shared strip from firstImage on, and the command
    // list becomes the bar's original items. FALSE for an empty list.
    BOOL SetButtons(const QList<UINT>& ids, int firstImage = 0);
    const QList<UINT>& GetOriginalItems() const { return m_originalItems; }

    // Layout.
    void SetHorizontal(BOOL horizontal);
    BOOL IsHorizontal() const { return m_horizontal; }
    void ShowTextLabels(BOOL show);
    BOOL AreTextLabels() const { return m_textLabels; }
    void AllowLargeIcons(BOOL allow) { m_largeIconsAllowed = allow; }
    // The width the bar wraps at (horizontal; 32767 keeps one row).
    void SetWrapWidth(int width);
    virtual QSize CalcSize(BOOL vertDock);
    int ComputeRowBreaks(int width, int height);
    int SizeToolBar(int length, BOOL lengthIsHeight);
    virtual void ArrangeButtons();
    // Wraps, sizes the widget to the layout, arranges and repaints.
    void UpdateLayout();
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

    // Commands: states follow the router's update handlers; a click runs the
    // command through the router (or the sink when one is set).
    void SetCommandRouter(const CUIFCommandRouter* router) { m_router = router; }
    const CUIFCommandRouter* GetCommandRouter() const { return m_router; }
    std::function<void(UINT)> commandSink;
    // Asks the router for every button's state (disabled, checked).
    virtual void OnUpdateCmdUI();
    // Counts and delivers the command; FALSE for ids 0 and -1.
    BOOL ProcessCommand(const CUIFToolbarButton* button);

    // Hot and pressed buttons.
    int GetHotIndex() const { return m_hot; }
    int GetPressedIndex() const { return m_pressed; }
    virtual void OnHotButtonChanged(int hot);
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

    // Process-wide sizes and images.
    static void SetSizes(QSize buttonSize, QSize imageSize);
    static void SwitchLargeIcons(BOOL large);
    static QSize GetStandardButtonSize();
    static QSize GetMenuImageSize();
    static CUIFImageStrip& GetImages();
    static CUIFImageStrip& GetLargeImages();
    static QList<CUIFToolBar*> GetAllToolbars();
    // The shared images and the default image map are emptied (library clean-up).
    static void CleanUpImages();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

    // Delivers a fired button's command; the popup bar overrides it. TRUE
    // when the bar took care of it.
    virtual BOOL HandleButtonCommand(CUIFToolbarButton* button);
    virtual void DrawSeparator(QPainter* dc, const QRect& rect, BOOL horizontal);
    virtual void DrawBackground(QPainter* dc);
    QFont BarFont() const;
    void SetHot(int hot);
    void InvalidateButton(int index);

    QList<CUIFToolbarButton*> m_buttons;
    QList<UINT> m_originalItems;
    QHash<QChar, CUIFToolbarButton*> m_mnemonics;
    const CUIFCommandRouter* m_router = nullptr;
    UINT m_barId;
    BOOL m_horizontal = TRUE;
    BOOL m_textLabels = FALSE;
    BOOL m_textLabelsTaller = FALSE;
    BOOL m_largeIconsAllowed = TRUE;
    BOOL m_menuMode = FALSE;
    BOOL m_resourceChanged = FALSE;
    int m_wrapWidth = 32767;
    int m_hot = -1;
    int m_pressed = -1;
    QSize m_layoutSize;
    QPoint m_lastPress;
    QTimer* m_updateTimer = nullptr;
};
