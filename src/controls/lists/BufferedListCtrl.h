#pragma once
// A report list (rows and columns) that shows a grey hint in its middle while
// it is empty and reports key presses to its parent (WM_LIST_KEYDOWN, posted,
// wParam the virtual-key code, lParam 0) before handling them. The selection
// stays visible when the list loses the focus. Drawing is double-buffered by
// Qt's backing store, so the list never flickers and needs no erase logic of
// its own. CBufferedListCtrlEx is the same control under a class of its own
// (the video clip list).

#include "platform/core/WinTypes.h"

#include <QTreeWidget>

class CBufferedListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CBufferedListCtrl(QWidget* parent = nullptr);

    // The hint: string id (through the controls' string loader), shown while
    // on and the list has no rows; takes effect at the next paint.
    void SetEmptyText(BOOL on, UINT id);
    BOOL IsEmptyTextOn() const { return m_emptyTextOn; }
    UINT GetEmptyTextId() const { return m_emptyTextId; }
    // The hint as it would be drawn now (empty when none is shown).
    QString GetShownEmptyText() const;

    // The virtual-key code of a Qt key (0 for keys without one).
    static UINT VirtualKeyOf(int qtKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    BOOL m_emptyTextOn = FALSE;
    UINT m_emptyTextId = 0;
};

class CBufferedListCtrlEx : public CBufferedListCtrl {
    Q_OBJECT
public:
    using CBufferedListCtrl::CBufferedListCtrl;
};
