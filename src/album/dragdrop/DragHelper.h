#pragma once
// Dragging items between the program's own lists (slides, albums, explorer
// files and folders, video clips, clip art): a helper runs one drag for one
// source list. It makes the drag picture, gives the mouse to the owner window
// for the length of the drag, tracks the window under the mouse, highlights
// the item under it in the registered target windows, chooses the cursor and,
// on release, tells the owner where the items were dropped. What a drop means
// is the owner's business.
//
// Calling order: BeginDrag once (from the source's begin-drag notice),
// DragMove from the owner's mouse moves, EndDrag from its button release.
// Coordinates given to DragMove and EndDrag are the owner's.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

// Mouse key flags as mouse messages carry them.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

struct DragBeginRecord;
// Makes the drag picture for a record: returns the picture and writes into
// origin the point of the source (its item area's coordinates) that the
// picture's top-left corner stands for. A null picture means: no drag.
using DragImageCallback = std::function<QPixmap(const DragBeginRecord& record, QPoint* origin)>;

// What the owner tells the helper about one drag. Nine fields; the pointers
// take their natural size here.
struct DragBeginRecord {
    enum Kind { ListCtrl = 1, TreeCtrl = 2, ListBox = 3 };
    int nKind = 0;                    // each helper accepts only its own kind
    QPointer<QWidget> pOwnerSource;   // the owner's source window
    QPointer<QWidget> pSource;        // the window the helper works on
    int bSelfDrop = 0;                // items of the source itself are drop targets
    DragImageCallback pfnMakeImage;   // null: the helper's own picture
    LPARAM lOwnerValue1 = 0;          // the owner's (the photo list page: its view flag)
    LPARAM lOwnerValue2 = 0;          // the owner's
    int nReserved1 = 0;
    int nReserved2 = 0;
};

// Where a drag starts: the press point in the source's item area coordinates
// (the viewport of an item view) and, for list and tree controls, the item.
struct DragStart {
    QPoint point;
    QModelIndex item;
};

// A window that highlights the item a drag is over. Lists that show a drop
// highlight implement it; windows without it still receive drops.
class IDragDropTarget {
public:
    virtual ~IDragDropTarget() = default;
    // The item at a screen point, -1 for none.
    virtual int DragItemAt(const QPoint& globalPos) const = 0;
    virtual void SetDragHighlight(int item, bool on) = 0;
    virtual void ClearDragHighlights() = 0;
};

class CDragHelper : public QObject {
    Q_OBJECT
public:
    ~CDragHelper() override;

    // TRUE while the helper has a drag picture and a source window.
    BOOL IsDragging() const;
    virtual BOOL CanDrag() const = 0;

    // Starts a drag (nothing when the record is not of this helper's kind,
    // the source has nothing selected or no picture can be made). The owner
    // reads IsDragging afterwards.
    virtual BOOL BeginDrag(const DragBeginRecord& record, const DragStart& start,
                           const QList<QWidget*>& targets);
    virtual void DragMove(UINT flags, int x, int y) { dragMove(flags, x, y, false); }
    // TRUE when the point lies over a registered target; then source and
    // target receive the source window and the target window.
    virtual BOOL EndDrag(UINT flags, int x, int y, QWidget** source, QWidget** target);

    const DragBeginRecord& Record() const { return m_record; }
    QWidget* Owner() const { return m_owner; }
    // The cursor chosen at the last move (for the owner and tests).
    Qt::CursorShape CurrentCursor() const { return m_cursor; }
    // The window under the mouse at the last move and its highlighted item.
    QWidget* HoverWindow() const { return m_hover; }
    int HighlightedItem() const { return m_highlighted; }

protected:
    CDragHelper(QWidget* owner, BOOL copyOnly);
    // The source's own picture of what is dragged; origin as for the callback.
    virtual QPixmap MakeOwnImage(const DragStart& start, QPoint* origin) = 0;
    // The source has something to drag.
    virtual bool HasDragItems(const DragStart& start) const = 0;
    virtual QPoint HotSpot(const DragStart& start, const QPoint& origin) const { return start.point - origin; }
    // The widget whose coordinates DragStart points are in.
    QWidget* SourceArea() const;
    void dragMove(UINT flags, int x, int y, bool final);
    // Called once a drag has started.
    virtual void OnBegin(const DragStart&) {}
    // Called at the first move of a drag that asked for it (m_firstMovePending).
    virtual void OnFirstMove() {}

    bool m_firstMovePending = false;
    DragBeginRecord m_record;
    BOOL m_copyOnly;

private:
    QWidget* targetAt(const QPoint& globalPos, QWidget** under) const;
    void unhighlight(QWidget* window);
    void setCursor(Qt::CursorShape shape);
    void reset();

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_source;
    QPointer<QWidget> m_hover;
    int m_highlighted = -1;
    QList<QPointer<QWidget>> m_targets;
    bool m_hasImage = false;
    bool m_cursorSet = false;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
};

// Drags the selected row of a single-selection list (the album list).
class CListBoxDragHelper : public CDragHelper {
    Q_OBJECT
public:
    CListBoxDragHelper(QWidget* owner, BOOL copyOnly) : CDragHelper(owner, copyOnly) {}
    BOOL CanDrag() const override;

protected:
    QPixmap MakeOwnImage(const DragStart& start, QPoint* origin) override;
    bool HasDragItems(const DragStart& start) const override;
};

// Drags the selected items of a list (the photo list, the explorer's file
// list, the video list).
class CListCtrlDragHelper : public CDragHelper {
    Q_OBJECT
public:
    CListCtrlDragHelper(QWidget* owner, BOOL copyOnly) : CDragHelper(owner, copyOnly) {}
    BOOL CanDrag() const override;
    // The composite picture of the selected items visible in view: each
    // item's picture (itemImage, or the item as shown) at its place; origin
    // receives the top-left of their union. Null when none is visible.
    static QPixmap MakeSelectionImage(class QAbstractItemView* view, QPoint* origin,
                                      const std::function<QPixmap(const QModelIndex&)>& itemImage = {});

protected:
    QPixmap MakeOwnImage(const DragStart& start, QPoint* origin) override;
    bool HasDragItems(const DragStart& start) const override;
};

// Drags one folder of a tree (the explorer's folder tree).
class CTreeCtrlDragHelper : public CDragHelper {
    Q_OBJECT
public:
    CTreeCtrlDragHelper(QWidget* owner, BOOL copyOnly) : CDragHelper(owner, copyOnly) {}
    BOOL CanDrag() const override;
    QModelIndex DraggedItem() const { return m_item; }

protected:
    QPixmap MakeOwnImage(const DragStart& start, QPoint* origin) override;
    bool HasDragItems(const DragStart& start) const override;
    QPoint HotSpot(const DragStart&, const QPoint&) const override { return QPoint(8, 8); }
    void OnBegin(const DragStart& start) override;
    void OnFirstMove() override;

private:
    QPersistentModelIndex m_item;
};

// The window under a screen point, looking past the drag picture: the
// deepest visible widget of the program there, or null.
QWidget* WindowFromPoint(const QPoint& globalPos);
