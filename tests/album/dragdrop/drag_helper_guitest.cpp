#include "album/dragdrop/DragHelper.h"
#include "album/dragdrop/DragImage.h"
#include "album/dragdrop/DropRow.h"
#include "album/photos/PhotoListCtrl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Two photo lists (a source and a target) and a label that takes no drops.
class DragWindow : public QWidget {
public:
    DragWindow()
    {
        auto* layout = new QHBoxLayout(this);
        source = new CPhotoListCtrl(this);
        target = new CPhotoListCtrl(this);
        other = new QLabel("elsewhere", this);
        other->setMinimumSize(150, 150);
        layout->addWidget(source);
        layout->addWidget(target);
        layout->addWidget(other);
        for (CPhotoListCtrl* l : {source, target}) {
            l->SetIconView(false);
            for (int i = 0; i < 3; ++i)
                l->InsertItem(i, QString("row %1").arg(i), nullptr);
        }
        resize(700, 400);
        show();
        QApplication::processEvents();
    }
    // A point of an item (or of a widget) in this window's coordinates.
    QPoint itemPoint(CPhotoListCtrl* l, int row) const
    {
        QAbstractItemView* v = l->CurrentView();
        return mapFromGlobal(v->viewport()->mapToGlobal(v->visualRect(v->model()->index(row, 0)).center()));
    }
    QPoint centreOf(QWidget* w) const { return mapFromGlobal(w->mapToGlobal(w->rect().center())); }

    DragStart startAt(int row) const
    {
        QAbstractItemView* v = source->CurrentView();
        const QModelIndex i = v->model()->index(row, 0);
        return DragStart{v->visualRect(i).center(), i};
    }
    DragBeginRecord record(int selfDrop) const
    {
        DragBeginRecord r;
        r.nKind = DragBeginRecord::ListCtrl;
        r.pOwnerSource = source->CurrentView();
        r.pSource = source->CurrentView();
        r.bSelfDrop = selfDrop;
        return r;
    }

    CPhotoListCtrl* source;
    CPhotoListCtrl* target;
    QLabel* other;
};

} // namespace

TEST(DragHelper, CursorFollowsTargetsAndTheControlKey)
{
    DragWindow w;
    CListCtrlDragHelper helper(&w, FALSE);
    w.source->SetItemSelected(1, true);
    helper.BeginDrag(w.record(0), w.startAt(1), {w.target});
    ASSERT_TRUE(helper.IsDragging());
    EXPECT_TRUE(dragimage::IsActive());

    helper.DragMove(MK_LBUTTON, w.itemPoint(w.target, 0).x(), w.itemPoint(w.target, 0).y());
    EXPECT_EQ(helper.CurrentCursor(), Qt::ArrowCursor);
    helper.DragMove(MK_LBUTTON | MK_CONTROL, w.itemPoint(w.target, 0).x(), w.itemPoint(w.target, 0).y());
    EXPECT_EQ(helper.CurrentCursor(), Qt::DragCopyCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
    helper.DragMove(MK_LBUTTON, w.centreOf(w.other).x(), w.centreOf(w.other).y());
    EXPECT_EQ(helper.CurrentCursor(), Qt::ForbiddenCursor);

    // Released over a window that takes no drops: nothing reported.
    QWidget* src = reinterpret_cast<QWidget*>(1);
    QWidget* tgt = reinterpret_cast<QWidget*>(1);
    EXPECT_FALSE(helper.EndDrag(0, w.centreOf(w.other).x(), w.centreOf(w.other).y(), &src, &tgt));
    EXPECT_EQ(src, reinterpret_cast<QWidget*>(1));
    EXPECT_FALSE(helper.IsDragging());
    EXPECT_FALSE(dragimage::IsActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DragHelper, CopyOnlySourcesShowTheCopyCursorOverTargets)
{
    DragWindow w;
    CListCtrlDragHelper helper(&w, TRUE);
    w.source->SetItemSelected(0, true);
    helper.BeginDrag(w.record(0), w.startAt(0), {w.target});
    helper.DragMove(MK_LBUTTON, w.itemPoint(w.target, 1).x(), w.itemPoint(w.target, 1).y());
    EXPECT_EQ(helper.CurrentCursor(), Qt::DragCopyCursor);
    helper.EndDrag(0, 0, 0, nullptr, nullptr);
}

TEST(DragHelper, TheItemUnderTheMouseIsHighlightedUntilTheMouseLeaves)
{
    DragWindow w;
    CListCtrlDragHelper helper(&w, FALSE);
    w.source->SetItemSelected(0, true);
    helper.BeginDrag(w.record(0), w.startAt(0), {w.target, w.source});

    const QPoint over1 = w.itemPoint(w.target, 1);
    helper.DragMove(MK_LBUTTON, over1.x(), over1.y());
    EXPECT_TRUE(w.target->IsDropHighlighted(1));
    const QPoint over2 = w.itemPoint(w.target, 2);
    helper.DragMove(MK_LBUTTON, over2.x(), over2.y());
    EXPECT_FALSE(w.target->IsDropHighlighted(1));
    EXPECT_TRUE(w.target->IsDropHighlighted(2));
    helper.DragMove(MK_LBUTTON, w.centreOf(w.other).x(), w.centreOf(w.other).y());
    EXPECT_FALSE(w.target->IsDropHighlighted(2));

    // The source itself without self-drop: no highlight, yet a drop there counts.
    const QPoint own = w.itemPoint(w.source, 2);
    helper.DragMove(MK_LBUTTON, own.x(), own.y());
    EXPECT_FALSE(w.source->IsDropHighlighted(2));
    QWidget* src = nullptr;
    QWidget* tgt = nullptr;
    EXPECT_TRUE(helper.EndDrag(0, own.x(), own.y(), &src, &tgt));
    EXPECT_EQ(src, w.source->CurrentView());
    EXPECT_EQ(tgt, w.source);

    // With self-drop the source's own items light up; the drop clears them.
    w.source->SetItemSelected(0, true);
    helper.BeginDrag(w.record(1), w.startAt(0), {w.target, w.source});
    helper.DragMove(MK_LBUTTON, own.x(), own.y());
    EXPECT_TRUE(w.source->IsDropHighlighted(2));
    EXPECT_TRUE(helper.EndDrag(0, over1.x(), over1.y(), &src, &tgt));
    EXPECT_EQ(tgt, w.target);
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(w.source->IsDropHighlighted(r));
        EXPECT_FALSE(w.target->IsDropHighlighted(r));
    }
}

TEST(DragHelper, EachHelperTakesOnlyItsOwnKindAndNeedsASelection)
{
    DragWindow w;
    CListCtrlDragHelper listHelper(&w, FALSE);
    DragBeginRecord wrongKind = w.record(0);
    wrongKind.nKind = DragBeginRecord::TreeCtrl;
    w.source->SetItemSelected(0, true);
    listHelper.BeginDrag(wrongKind, w.startAt(0), {w.target});
    EXPECT_FALSE(listHelper.IsDragging());
    w.source->DeselectAllItems();
    listHelper.BeginDrag(w.record(0), w.startAt(0), {w.target});
    EXPECT_FALSE(listHelper.IsDragging());

    // A list box that selects several rows at once is no drag source.
    QListWidget box(&w);
    box.addItems({"a", "b"});
    box.setCurrentRow(0);
    DragBeginRecord boxRecord;
    boxRecord.nKind = DragBeginRecord::ListBox;
    boxRecord.pSource = &box;
    CListBoxDragHelper boxHelper(&w, FALSE);
    box.setSelectionMode(QAbstractItemView::MultiSelection);
    boxHelper.BeginDrag(boxRecord, DragStart{QPoint(5, 5), {}}, {w.target});
    EXPECT_FALSE(boxHelper.IsDragging());
    box.setSelectionMode(QAbstractItemView::SingleSelection);
    box.setCurrentRow(0);
    box.show();
    QApplication::processEvents();
    boxHelper.BeginDrag(boxRecord, DragStart{QPoint(5, 5), {}}, {w.target});
    EXPECT_TRUE(boxHelper.IsDragging());
    boxHelper.EndDrag(0, 0, 0, nullptr, nullptr);

    // A tree drags the item it was given, with its own picture.
    QStandardItemModel model;
    model.appendRow(new QStandardItem("folder"));
    QTreeView tree(&w);
    tree.setModel(&model);
    tree.setGeometry(0, 0, 200, 100);
    tree.show();
    QTest::qWait(50);
    DragBeginRecord treeRecord;
    treeRecord.nKind = DragBeginRecord::TreeCtrl;
    treeRecord.pSource = &tree;
    CTreeCtrlDragHelper treeHelper(&w, TRUE);
    treeHelper.BeginDrag(treeRecord, DragStart{QPoint(5, 5), model.index(0, 0)}, {w.target});
    EXPECT_TRUE(treeHelper.IsDragging());
    EXPECT_EQ(treeHelper.DraggedItem(), model.index(0, 0));
    EXPECT_FALSE(treeHelper.EndDrag(0, -3000, -3000, nullptr, nullptr));
}

// Where a drop between the items goes: before the first item that follows
// the point in reading order, -1 (the end) past the last.
TEST(DropRow, TheFirstItemFollowingThePointInReadingOrder)
{
    // Two rows of three 100 x 80 tiles with 10 px gaps.
    QList<QRect> tiles;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            tiles << QRect(col * 110, row * 90, 100, 80);
    const struct {
        QPoint at;
        int row;
        const char* where;
    } cases[] = {
        {{105, 40}, 1, "the gap after the first tile"},
        {{215, 40}, 2, "the gap after the second tile"},
        {{340, 40}, 3, "right of the first row's last tile: the next row's first"},
        {{50, 85}, 3, "the gap under the first row"},
        {{30, 40}, 0, "left of the first tile's middle: before it"},
        {{105, 130}, 4, "the gap in the second row"},
        {{340, 130}, -1, "right of the last tile"},
        {{50, 400}, -1, "below everything"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(twoview::RowFollowingPoint(tiles, c.at), c.row) << c.where;
    EXPECT_EQ(twoview::RowFollowingPoint({}, QPoint(5, 5)), -1);
}
