#pragma once
// Runs a drag of one row of the album list (CMyListBoxA) between the
// application's own lists, without the system's drag and drop: it shows a
// picture of the row under the cursor, gives the mouse to the owner window,
// highlights the album row under the cursor in the registered target windows,
// picks the cursor, and tells the owner on release where the row was dropped.
// The owner decides what a drop means.
//
// Calling order: BeginDrag once, DragMove for every mouse move the owner
// gets, EndDrag once; IsDragging may be asked at any time.

#include "core/WinTypes.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

// What the owner tells the helper about a drag (copied whole by BeginDrag).
struct DragBeginRecord {
    int kind = 0;                  // 1 list control, 2 tree control, 3 list box
    QWidget* ownerSource = nullptr; // the owner's source window
    QWidget* source = nullptr;      // the window the helper works on
    int selfDrop = 0;               // items of the source itself may be drop targets
    intptr_t value1 = 0;            // owner values: the album editor keeps the dragged row
    intptr_t value2 = 0;            // and whether the press lay outside every row
};

class CListBoxDragHelper : public QObject {
    Q_OBJECT
public:
    CListBoxDragHelper(QWidget* owner, BOOL copyOnly);
    ~CListBoxDragHelper() override;

    BOOL IsDragging() const;
    // The record's kind is 3 (a list box) and the source allows one selection only.
    BOOL CanDrag() const;
    // start: the press point in the source's client coordinates.
    BOOL BeginDrag(const DragBeginRecord& record, const QPoint& start, const QList<QWidget*>& targets);
    // flags: MK_* key flags; (x, y) in the owner's client coordinates.
    void DragMove(UINT flags, int x, int y);
    // TRUE when the point lies over a registered target; then source and
    // target get the source window and the target window.
    BOOL EndDrag(UINT flags, int x, int y, QWidget** source, QWidget** target);

    const DragBeginRecord& GetRecord() const { return m_record; }
    // The row highlighted in the window under the cursor (-1 none).
    int GetHighlightedIndex() const { return m_highlighted; }
    Qt::CursorShape GetCursorShape() const { return m_cursor; }
    // Shows or hides the drag picture (the owner scrolls the list under it).
    void ShowDragImage(bool show);

    // Finds the window under a screen point (tests give their own).
    void SetWindowFromPoint(std::function<QWidget*(const QPoint&)> finder) { m_windowAt = std::move(finder); }

private:
    void Move(UINT flags, int x, int y, bool final);
    QWidget* TargetAt(const QPoint& global, QWidget** under) const;
    void ClearHighlight(QWidget* window, int index);

    QPointer<QWidget> m_owner;
    BOOL m_copyOnly;
    DragBeginRecord m_record;
    QPointer<QWidget> m_source;
    QPointer<QWidget> m_hovered;
    int m_highlighted = -1;
    QList<QPointer<QWidget>> m_targets;
    QLabel* m_image = nullptr;
    QPoint m_hotSpot;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    bool m_cursorSet = false;
    std::function<QWidget*(const QPoint&)> m_windowAt;
};
