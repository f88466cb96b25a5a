#pragma once
// The item views of the album's drag-aware lists (the explore bar's file
// list and the photo list, each an icon view and a details view over one
// model): rows are picked whole and never edited, and a drag that starts on
// a row goes to the program's own drag and drop (a DragStart to the owner)
// instead of Qt's. What a press, a double-click, a key, the context menu and
// an empty list mean is the owning list's: the hooks it hands its views.

#include "album/dragdrop/DragHelper.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>

#include <functional>
#include <utility>

struct DragListHooks {
    // A drag starts on a row.
    std::function<void(const DragStart&)> dragStarted;
    std::function<void(const QPoint& globalPos)> contextMenu;
    // After the view has handled a press or a double-click (at: the row's
    // index there, invalid for none).
    std::function<void(QMouseEvent*)> pressed;
    std::function<void(QMouseEvent*, const QModelIndex& at)> doubleClicked;
    // A key before the view handles it; true when taken.
    std::function<bool(QKeyEvent*, const QModelIndex& current)> keyPressed;
    // Paints over a view that has no rows.
    std::function<void(QWidget* viewport)> paintEmpty;
};

template <class Base>
class CDragListView : public Base {
public:
    CDragListView(QWidget* parent, DragListHooks hooks) : Base(parent), m_hooks(std::move(hooks))
    {
        // Dragging is on so that a press on a selected row keeps the other
        // selected rows until the release, as a drag of several rows needs.
        this->setDragEnabled(true);
        this->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A click selects the whole row (every column), as the lists' own
        // calls do: the icon view would otherwise select one cell, which
        // selectedRows() does not count.
        this->setSelectionBehavior(QAbstractItemView::SelectRows);
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        m_press = e->position().toPoint();
        m_pressIndex = this->indexAt(m_press);
        Base::mousePressEvent(e);
        if (m_hooks.pressed)
            m_hooks.pressed(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        Base::mouseDoubleClickEvent(e);
        if (m_hooks.doubleClicked)
            m_hooks.doubleClicked(e, this->indexAt(e->position().toPoint()));
    }
    void startDrag(Qt::DropActions) override
    {
        if (m_pressIndex.isValid() && m_hooks.dragStarted)
            m_hooks.dragStarted(DragStart{m_press, m_pressIndex});
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_hooks.keyPressed && m_hooks.keyPressed(e, this->currentIndex()))
            return;
        Base::keyPressEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (m_hooks.contextMenu)
            m_hooks.contextMenu(e->globalPos());
    }
    void paintEvent(QPaintEvent* e) override
    {
        Base::paintEvent(e);
        if (m_hooks.paintEmpty && this->model() && this->model()->rowCount() == 0)
            m_hooks.paintEmpty(this->viewport());
    }

private:
    DragListHooks m_hooks;
    QPoint m_press;
    QPersistentModelIndex m_pressIndex;
};
