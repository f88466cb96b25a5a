#pragma once
// The small controls that the property grid embeds:
// - CUIFFlatSpinButton: a spin control drawn flat by the current look, with
//   hot tracking of its two halves; it steps the integer in its buddy edit.
// - CUIFInplaceToolTipCtrl: a borderless popup that shows the full text of a
//   cut cell exactly over the cell and passes mouse input on to its owner, so
//   a click on it acts on the cell below.
// - CUIFSortHeaderCtrl: a header of columns painted by the current look, with
//   hot tracking, a pressed look, an optional sort arrow per column and
//   column borders the user drags.
// - CUIFInplaceCombo: the hidden combo box whose drop-down list offers an
//   item's options; it reports when its list closes.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/LookOptions.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QTimer;

class CUIFFlatSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit CUIFFlatSpinButton(QWidget* parent);

    // The edit whose integer the spin steps (Up and Down keys in it step too).
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* GetBuddy() const { return m_buddy; }
    // The range; the default is 0..100.
    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    // The buddy's integer clamped into the range.
    int GetPos() const;
    // Steps by delta (clamped) and writes the result into the buddy.
    void Step(int delta);

    // The state bits the look draws (1 up pressed, 2 down pressed, 4 up hot,
    // 8 down hot, 16 disabled).
    int DrawState() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CancelPress();
    void Repeat();

    BOOL m_bUpPressed = FALSE;
    BOOL m_bDownPressed = FALSE;
    BOOL m_bUpHot = FALSE;
    BOOL m_bDownHot = FALSE;
    QPointer<QLineEdit> m_buddy;
    int m_lower = 0;
    int m_upper = 100;
    QTimer* m_repeat = nullptr;
};

class CUIFInplaceToolTipCtrl : public QWidget {
    Q_OBJECT
public:
    CUIFInplaceToolTipCtrl();

    // A popup over owner's window; mouse input goes on to owner.
    BOOL Create(QWidget* owner);
    // Shows text over cell (global coordinates), as wide as the text needs,
    // kept inside the work area of the screen. Nothing happens when cell and
    // text are those already shown.
    void Track(QRect cell, const QString& text);
    // Hides the tooltip and forgets its cell and text.
    void Deactivate();
    void SetTextMargin(int margin) { m_nTextMargin = margin; }
    int GetTextMargin() const { return m_nTextMargin; }
    const QString& GetText() const { return m_strText; }
    QRect GetCell() const { return m_rectLast; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Forward(QMouseEvent* event, bool hideFirst);

    QString m_strText;
    QRect m_rectLast;
    int m_nTextMargin = 10;
    QPointer<QWidget> m_pOwner;
};

class CUIFSortHeaderCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CUIFSortHeaderCtrl(QWidget* parent);

    // Text alignment of an item.
    enum Format { FormatLeft = 0, FormatRight = 1, FormatCenter = 2 };

    int InsertItem(int index, const QString& text, int width = 0, int format = FormatLeft);
    int GetItemCount() const { return int(m_items.size()); }
    QString GetItemText(int item) const;
    void SetItemText(int item, const QString& text);
    int GetItemWidth(int item) const;
    // Sets the width and reports the change (itemChanged).
    void SetItemWidth(int item, int width);
    QRect GetItemRect(int item) const;
    // Per column: above 0 ascending, below 0 descending, 0 no arrow.
    void SetSortState(int column, int state);
    int GetSortState(int column) const { return m_sortStates.value(column, 0); }
    // TRUE when the header sits on a dialog (the looks use button colours).
    BOOL IsOnDialog() const { return m_bIsDlgControl; }
    // What the look reads of the header.
    CUIFHeaderCtrlOption LookOption() const { return {IsOnDialog()}; }
    int GetHotItem() const { return m_nHighlightedItem; }
    BOOL IsPressed() const { return m_bIsMousePressed; }

signals:
    // An item's width changed.
    void itemChanged(int item);
    // A column border is being dragged: the item and its tracked width.
    void track(int item, int width);
    // The drag of a column border ended.
    void endTrack(int item);

protected:
    virtual void OnDrawItem(QPainter* dc, int item, QRect rect, BOOL pressed, BOOL highlighted);
    virtual void OnFillBackground(QPainter* dc);
    virtual void OnDrawSortArrow(QPainter* dc, QRect rect);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int HitTest(QPoint point) const;
    // The item whose right border is within reach of point, or -1.
    int BorderAt(QPoint point) const;

    struct Item {
        QString text;
        int width = 0;
        int format = FormatLeft;
    };
    QList<Item> m_items;
    QHash<int, int> m_sortStates;
    BOOL m_bIsMousePressed = FALSE;
    BOOL m_bAscending = TRUE;
    int m_nHighlightedItem = -1;
    BOOL m_bIsDlgControl = FALSE;
    int m_nTrackItem = -1;
    int m_nTrackStartX = 0;
    int m_nTrackStartWidth = 0;
};

class CUIFInplaceCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CUIFInplaceCombo(QWidget* parent);

    // Opens the list; while a mouse button is held (the press that asked
    // for the list) it opens when the button is released, so that release
    // does not close it again.
    void ShowDropDown();
    // The list drops below the box (never over it).
    void showPopup() override;
    void hidePopup() override;
    BOOL IsDroppedDown() const { return m_bDropped; }

signals:
    // The drop-down list closed.
    void closeUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BOOL m_bDropped = FALSE;
    BOOL m_bDropOnRelease = FALSE;
};
