#pragma once
// The layout engine of the resizable pages and dialogs: a dialog declares its
// layout once as a flat table of rules (a tree written in pre-order, groups
// followed by their children, each group's children ended by an LR_ENDGROUP
// entry, the table ended by an LR_ENDTABLE entry). The engine computes
// minimum, desired and maximum sizes bottom-up, shares each group's space
// among its children top-down, moves the child windows, and moves the
// boundary between two panes when a splitter bar is dropped.
//
// Controls whose size only their dialog knows are asked through the
// registered message "WM_LAYOUTMGR" (wParam the control id, lParam a
// LAYOUTNOTIFY*), always sent, never posted; a receiver that answered
// returns non-zero. A dialog with its own engine answers the query for its
// own id with ComputeWindowSizes, so layouts nest across windows.
//
// Child windows are the dialog's direct children carrying the entry's id
// (qfu::setControlId). UI thread only; the tables are not locked.

#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QRect>

class QWidget;

// Rule kinds (flags bits 0-3).
constexpr WORD LR_FIXED = 1;    // along the parent's direction: abs(size) pixels
constexpr WORD LR_PERCENT = 2;  // size percent of the parent's extent
constexpr WORD LR_FILL = 3;     // what is left in the group
constexpr WORD LR_KEEPSIZE = 4; // its own (template) size
// Group types (flags bits 4-7).
constexpr WORD LR_VGROUP = 0x10; // children top to bottom
constexpr WORD LR_HGROUP = 0x20; // children left to right
constexpr WORD LR_ENDGROUP = 0xF0;
constexpr WORD LR_ENDTABLE = 0;

// Unconstrained sizes.
constexpr LONG LR_MAXSIZE = 0x7FFF;

// A rectangle with exclusive right and bottom edges, as the rules keep it.
struct LAYOUTRECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    static LAYOUTRECT FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    bool operator==(const LAYOUTRECT&) const = default;
};

struct LAYOUTRULE {
    LAYOUTRULE* next = nullptr; // next sibling in the same group
    LAYOUTRULE* prev = nullptr; // previous sibling
    LAYOUTRECT rect;            // the entry's rectangle in the dialog's client coordinates
    WORD flags = 0;             // kind | group type
    int id = 0;                 // child window id; 0 none; -1 spacers and group ends
    DWORD size = 0;             // pixels, percent, packed size, or a group's packed margins

    // Zeroes the entry (links and rectangle too) and stores the three values.
    LAYOUTRULE& Set(WORD f, int i, int s);
    int Kind() const { return flags & 0x0F; }
    int GroupType() const { return flags & 0xF0; }
    bool IsGroup() const { return GroupType() != 0 && GroupType() != LR_ENDGROUP; }
    bool IsVerticalGroup() const { return GroupType() == LR_VGROUP; }
    // A group's signed x margin (size bits 0-15) and y margin (bits 16-31).
    // FALSE (0, 0) for a leaf.
    BOOL GetMargins(int* mx, int* my) const;
};

struct LAYOUTSIZE {
    LONG cx = 0;
    LONG cy = 0;
    bool operator==(const LAYOUTSIZE&) const = default;
};

// Current (filled only for a leaf that is asked: its parent group's extent),
// desired, minimum and maximum size.
struct LAYOUTSIZES {
    LAYOUTSIZE current;
    LAYOUTSIZE desired;
    LAYOUTSIZE minimum;
    LAYOUTSIZE maximum;
};

// The lParam record of "WM_LAYOUTMGR": a reserved word, the control id, the
// code (1 size query, 2 splitter moved), then the sizes (code 1) or dx, dy
// followed by six zeros (code 2).
struct LAYOUTNOTIFY {
    LONG reserved = 0;
    LONG id = 0;
    LONG code = 0;
    union {
        LAYOUTSIZES sizes;
        struct {
            LONG dx;
            LONG dy;
            LONG zero[6];
        } move;
    };
    LAYOUTNOTIFY() : sizes() {}
};
static_assert(sizeof(LAYOUTNOTIFY) == 11 * 4, "eleven 32-bit values");

constexpr LONG LAYOUT_QUERY_SIZE = 1;
constexpr LONG LAYOUT_SPLITTER_MOVED = 2;

// The tracking sizes of a top-level window.
struct MINMAXINFO {
    QPoint ptReserved;
    QPoint ptMaxSize;
    QPoint ptMaxPosition;
    QPoint ptMinTrackSize;
    QPoint ptMaxTrackSize;
};

// The number of "WM_LAYOUTMGR" (registered on first use).
UINT RegisterLayoutMessage();

class CLayoutEngine {
public:
    // Keeps the table (not owned) and links its entries.
    explicit CLayoutEngine(LAYOUTRULE* table);
    virtual ~CLayoutEngine() = default;
    CLayoutEngine(const CLayoutEngine&) = delete;
    CLayoutEngine& operator=(const CLayoutEngine&) = delete;

    // Links one level from first; returns the group end that ended it (null
    // for the top call).
    static LAYOUTRULE* LinkLayoutRules(LAYOUTRULE* first, LAYOUTRULE* parent);

    LAYOUTRULE* GetTable() const { return m_table; }

    // ReadControlRects, then every LR_KEEPSIZE leaf takes its rectangle's size.
    void InitFromDialog(QWidget* dlg);
    virtual void ReadControlRects(QWidget* dlg);
    // Moves every child window to its entry's rectangle and repaints the
    // areas of entries without a window. Returns the control count when it
    // is 0 or less, else TRUE.
    virtual int MoveControls(QWidget* dlg);
    // Entries up to the table end with a non-zero id.
    int CountControls() const;
    LAYOUTRULE* FindRule(int id) const;
    // The group an entry belongs to; null for the root.
    LAYOUTRULE* FindParentGroup(LAYOUTRULE* rule) const;

    virtual void ComputeSizes(LAYOUTSIZES* out, LAYOUTRULE* rule, QWidget* dlg);
    virtual void LayoutGroup(LAYOUTRULE* group, QWidget* dlg);
    virtual void GrowChild(LAYOUTRULE* child, BOOL vertical, int* remaining, QWidget* dlg);
    virtual void PositionChildren(LAYOUTRULE* group, const LAYOUTRECT* inner, BOOL vertical);
    // Asks the dialog, then the child window, for the sizes of control id.
    BOOL QuerySizeInfo(LAYOUTSIZES* sizes, QWidget* dlg, int id);
    // The root's sizes, the minimum grown by a visible top-level window's frame.
    void ComputeWindowSizes(QWidget* wnd, LAYOUTSIZES* out);
    MINMAXINFO* FillMinMaxInfo(QWidget* wnd, MINMAXINFO* info);
    // Moves the boundary of the two neighbours of a splitter entry.
    void MoveSplitter(LAYOUTRULE* bar, int dx, int dy, QWidget* dlg);

    // The usual pass of a dialog: root := rect, LayoutGroup(root), MoveControls.
    void LayoutDialog(QWidget* dlg, const QRect& rect);

    // The dialog's direct child carrying id, or null.
    static QWidget* FindChild(QWidget* dlg, int id);

private:
    LAYOUTRULE* m_table;
};
