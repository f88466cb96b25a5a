#pragma once
// The property grid: a child window that shows a tree of CUIFProp items as
// rows of two columns, name and value, split by a movable column divider,
// under an optional two-column header, with an optional description area at
// the bottom, a vertical scroll bar and an in-place tooltip for cut texts.
// Items are shown grouped (top-level items and their expanded sub-items,
// indented by level) or in alphabetic mode (all value items in one list,
// sorted by name).
//
// The user selects rows with the mouse and the keyboard and edits the value
// of the selected row in place. When a value changed the grid sends the
// registered message "UIFM_PROPERTYCHANGED" to its owner (its parent unless
// an owner is set) with wParam the grid's control id and lParam the changed
// CUIFProp.
//
// Coordinates: the grid's client area is its widget area less the one-pixel
// border of a WS_BORDER grid; rows, the list rectangle and the hit tests are
// in client coordinates (ClientToWidget maps them onto the widget).
//
// The layout maths are CUIFPropListLayout (PropListLayout.*), which the
// grid fills and applies in PropList.cpp with its creation and items;
// painting in PropListPaint.cpp; input, editing and notification in
// PropListInput.cpp and PropListKeyboard.cpp. UI thread only.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/GridHelpers.h"
#include "uiframework/foundation/LookOptions.h"
#include "uiframework/propgrid/PropListLayout.h"

#include <QBrush>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class CUIFProp;
class QPainter;
class QScrollBar;

// The in-place controls' control id (their notifications reach the grid).
constexpr UINT IDC_PROPLIST_INPLACE = 3;

class CUIFPropList : public QWidget {
    Q_OBJECT
    friend class CUIFProp;

public:
    // Custom colours (SetCustomColors); -1 each means the look's default.
    enum CustomColor {
        ColorBackground, ColorText, ColorGroupBackground, ColorGroupText,
        ColorDescriptionBackground, ColorDescriptionText, ColorLine, ColorCount
    };

    CUIFPropList();
    ~CUIFPropList() override;
    CUIFPropList(const CUIFPropList&) = delete;
    CUIFPropList& operator=(const CUIFPropList&) = delete;

    // Places the grid on parent at rect (parent's coordinates) with the
    // WS_* style and the control id, and initialises it.
    BOOL Create(DWORD style, const QRect& rect, QWidget* parent, UINT id);
    BOOL IsCreated() const { return m_bCreated; }
    // The window that hears of changes; null: the parent.
    void SetOwner(QWidget* owner) { m_pOwner = owner; }
    QWidget* GetOwner() const;
    // The registered "UIFM_PROPERTYCHANGED" message number.
    static UINT PropertyChangedMessage();

    // Items. AddProperty appends a top-level item (-1 when it is already in
    // the grid) and returns its index.
    int AddProperty(CUIFProp* prop, BOOL redraw = TRUE, BOOL adjustLayout = TRUE);
    // Deletes every item; neither lays out nor repaints.
    void RemoveAll();
    int GetPropertyCount() const { return int(m_lstProps.size()); }
    CUIFProp* GetProperty(int index) const;

    // Look and mode.
    void EnableHeaderCtrl(BOOL enable = TRUE, const QString& leftCaption = QStringLiteral("Property"),
                          const QString& rightCaption = QStringLiteral("Value"));
    BOOL IsHeaderCtrl() const { return m_bHeaderCtrl; }
    void EnableDescriptionArea(BOOL enable = TRUE);
    BOOL IsDescriptionArea() const { return m_bDescriptionArea; }
    void SetAlphabeticMode(BOOL alphabetic = TRUE);
    BOOL IsAlphabeticMode() const { return m_bAlphabeticMode; }
    void SetShadedGroupsLook(BOOL shaded = TRUE);
    BOOL IsShadedGroupsLook() const { return m_bShadedGroups; }
    // Draws values of modified items in bold.
    void MarkModifiedProperties(BOOL mark = TRUE);
    BOOL IsMarkModifiedProperties() const { return m_bMarkModifiedProperties; }
    // The texts of truth values and the separator of value lists.
    void SetBoolLabels(const QString& trueText, const QString& falseText);
    const QString& GetTrueText() const { return m_strTrue; }
    const QString& GetFalseText() const { return m_strFalse; }
    QChar GetListDelimiter() const { return m_cListDelimiter; }
    // Custom colours (-1: the default).
    void SetCustomColor(CustomColor which, COLORREF colour);
    COLORREF GetCustomColor(CustomColor which) const { return m_clrCustom[which]; }
    const QBrush& GetBackgroundBrush() const { return m_brBackground; }
    BOOL HasBackgroundBrush() const { return m_bHasBackgroundBrush; }

    CUIFSortHeaderCtrl* GetHeaderCtrl() const { return m_wndHeader; }
    QScrollBar* GetScrollBarCtrl() const;
    CUIFInplaceToolTipCtrl* GetInPlaceToolTip() const { return m_pInplaceToolTip; }

    // Selection and editing.
    void SetCurSel(CUIFProp* prop, BOOL redraw = TRUE);
    CUIFProp* GetCurSel() const { return m_pSel; }
    // The item under point (client coordinates); with anywhere, also outside
    // the list rectangle. area receives the part hit (PropArea).
    CUIFProp* HitTest(QPoint point, int* area = nullptr, BOOL anywhere = FALSE) const;
    void EnsureVisible(CUIFProp* prop, BOOL expandParents = FALSE);
    virtual BOOL BeginItemEdit(CUIFProp* prop, const QPoint* click = nullptr);
    // Ends the edit of the selection; with commit, its text is taken (FALSE,
    // and the edit stays, when the item refuses it).
    virtual BOOL EndItemEdit(BOOL commit = TRUE);
    virtual void OnClickButton(QPoint point);
    // Tells the owner that prop changed; returns the owner's answer.
    virtual LRESULT OnPropertyChanged(CUIFProp* prop);
    virtual BOOL ValidateItem(CUIFProp*) { return TRUE; }
    // Copy, paste and cut keys of the in-place edit.
    virtual BOOL ProcessClipboardKeys(int key, Qt::KeyboardModifiers modifiers);
    // Hooks of colour items with a colour popup.
    virtual void CloseColorPopup();
    virtual void UpdateColor(COLORREF colour);

    // Layout.
    virtual void AdjustLayout();
    void RepositionItems();
    // Sets the scroll bar to the layout's scroll range and offset.
    void UpdateScrollBar();
    int GetVisibleRowCount() const;

    // What the items read of the grid.
    QRect GetListRect() const { return m_layout.listRect; }
    int GetRowHeight() const { return m_layout.rowHeight; }
    int GetLeftColumnWidth() const { return m_nLeftColumnWidth; }
    int GetHeaderHeight() const { return m_layout.headerHeight; }
    int GetScrollPos() const { return m_layout.scrollOffset; }
    int GetScrollTotal() const { return m_layout.scrollTotal; }
    int GetScrollPage() const { return m_layout.scrollPage; }
    int GetDescriptionHeight() const { return m_layout.descriptionHeight; }
    // The layout of the last AdjustLayout (the scroll offset kept current).
    const CUIFPropListLayout& GetLayout() const { return m_layout; }
    const QFont& GetBoldFont() const { return m_fontBold; }
    int GetEditMargin() const { return m_nEditLeftMargin; }
    int GetBoldEditMargin() const { return m_nBoldEditLeftMargin; }
    BOOL HasGridFocus() const { return m_bFocused; }
    // Bar colours (TRUE) when the grid is not on a dialog.
    BOOL DrawsControlBarColors() const { return m_bControlBarColors; }
    // What the look reads of the grid.
    CUIFPropListOption LookOption() const { return {m_bControlBarColors}; }
    BOOL GroupNamesUseFullWidth() const { return m_bGroupNameFullWidth; }
    // The client rectangle (origin 0, 0) and its mapping onto the widget.
    QRect ClientRect() const;
    QRect ClientToWidget(const QRect& rect) const { return rect.translated(m_ptOrigin); }
    QPoint ClientToWidget(const QPoint& point) const { return point + m_ptOrigin; }
    QPoint WidgetToClient(const QPoint& point) const { return point - m_ptOrigin; }
    // Repaints part of the client area.
    void InvalidateClient(const QRect& rect);

protected:
    virtual void OnSelectionChanged(CUIFProp* /*newSel*/, CUIFProp* /*oldSel*/) {}
    virtual BOOL OnDrawProperty(QPainter* dc, CUIFProp* prop) const;
    virtual void CreateHeaderCtrl();
    virtual void Init();
    virtual void OnFillBackground(QPainter* dc, QRect rect);
    virtual void OnDrawList(QPainter* dc);
    virtual void OnDrawDescriptionArea(QPainter* dc, QRect rect);
    // Name order of the alphabetic mode (case-sensitive, byte order).
    virtual int CompareItems(const CUIFProp* a, const CUIFProp* b) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateBoldFont();
    void CalcEditMargins();
    void OnVScroll(int code, int position);
    void TrackDivider(int x);
    void TrackSplitter(int y);
    void TrackInPlaceTip(QPoint point);
    void EndDrags();
    void SetLeftColumnWidth(int width);
    void SetHeaderItemWidths();
    void OnHeaderItemChanged(int item);
    void OnHeaderTrack(int width);
    // The button action of the selection with the change notification.
    void RunButtonAction(CUIFProp* prop, QPoint point);
    // In-place control handling while the selection is edited.
    void WatchInPlaceControls(CUIFProp* prop);
    bool FilterInPlaceKey(CUIFProp* sel, QKeyEvent* event);
    bool FilterInPlaceMouse(CUIFProp* sel, QObject* watched, QMouseEvent* event);
    void OnInPlaceKillFocus(CUIFProp* sel, QWidget* control, QWidget* newFocus);
    BOOL IsNearDivider(QPoint point) const;
    BOOL IsNearSplitter(QPoint point) const;
    BOOL IsOwnChild(const QWidget* widget) const;
    void SelectFirst();
    void SelectLast();
    void UpdateCursor(QPoint point);
    QRect NameCell(const CUIFProp* prop) const;
    // The layout's inputs as the widget measures them now, with its kept state.
    CUIFPropListLayout MeasuredLayout() const;
    COLORREF LineColour() const;

    BOOL m_bCreated = FALSE;
    DWORD m_dwStyle = 0;
    QPoint m_ptOrigin;
    QPointer<QWidget> m_pOwner;
    CUIFSortHeaderCtrl* m_wndHeader = nullptr;
    BOOL m_bHeaderCtrl = TRUE;
    BOOL m_bDescriptionArea = FALSE;
    QPointer<CUIFInplaceToolTipCtrl> m_pInplaceToolTip;
    BOOL m_bAlwaysShowUserTT = TRUE;
    BOOL m_bAlphabeticMode = FALSE;
    BOOL m_bShadedGroups = FALSE;
    QString m_strTrue = QStringLiteral("True");
    QString m_strFalse = QStringLiteral("False");
    QChar m_cListDelimiter = QLatin1Char(',');
    QScrollBar* m_wndScrollVert = nullptr;
    QFont m_fontBold;
    int m_nEditLeftMargin = 0;
    int m_nBoldEditLeftMargin = 0;
    int m_nLeftColumnWidth = 0;
    // The header, list, description area, scroll range and rows' places.
    CUIFPropListLayout m_layout;
    BOOL m_bMarkModifiedProperties = FALSE;
    QRect m_rectTrackHeader;
    QRect m_rectTrackDescr;
    BOOL m_bTracking = FALSE;
    BOOL m_bTrackingDescr = FALSE;
    QList<CUIFProp*> m_lstProps;
    QList<CUIFProp*> m_lstTerminalProps;
    CUIFProp* m_pSel = nullptr;
    BOOL m_bFocused = FALSE;
    COLORREF m_clrGray = 0;
    BOOL m_bControlBarColors = FALSE;
    BOOL m_bGroupNameFullWidth = TRUE;
    BOOL m_bLiveDividerDrag = TRUE;
    COLORREF m_clrCustom[ColorCount];
    QBrush m_brBackground;
    BOOL m_bHasBackgroundBrush = FALSE;
    // Counts item deletions, so code that called out to the owner notices
    // when the items it held went away.
    int m_nItemsGeneration = 0;
    int m_nWheelDelta = 0;
};
