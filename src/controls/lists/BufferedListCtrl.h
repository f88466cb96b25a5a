#pragma once
// A report list (rows and columns) that shows a grey hint in its middle while
// it is empty and reports key presses to its parent (WM_LIST_KEYDOWN, posted,
// wParam the virtual-key code, lParam 0) before handling them. The selection
// stays visible when the list loses the focus. Drawing is double-buffered by
// Qt's backing store, so the list never flickers: the viewport is painted
// whole each time, whether or not the scroll bar's thumb is being dragged
// (IsScrolling tells that). The state, the hint's place and its painting are
// in BufferedListHint.h. CBufferedListCtrlEx is the same control under a class
// of its own (the video clip list).

#include "controls/lists/BufferedListHint.h"
#include "platform/core/WinTypes.h"

#include <QTreeWidget>

class CBufferedListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CBufferedListCtrl(QWidget* parent = nullptr);

    // The hint: string id (through the controls' string loader), shown while
    // on and the list has no rows; takes effect at the next paint.
    void SetEmptyText(BOOL on, UINT id);
    BOOL IsEmptyTextOn() const { return m_state.emptyTextOn; }
    UINT GetEmptyTextId() const { return m_state.emptyTextId; }
    // The user is dragging the vertical scroll bar's thumb.
    BOOL IsScrolling() const { return m_state.scrolling; }
    // The hint as it would be drawn now (empty when none is shown).
    QString GetShownEmptyText() const;

    // The virtual-key code of a Qt key (0 for keys without one).
    static UINT VirtualKeyOf(int qtKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CBufferedListState m_state;
};

class CBufferedListCtrlEx : public CBufferedListCtrl {
    Q_OBJECT
public:
    using CBufferedListCtrl::CBufferedListCtrl;
};
