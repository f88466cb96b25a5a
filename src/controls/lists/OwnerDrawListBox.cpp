#include "controls/lists/OwnerDrawListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kPictureRole = Qt::UserRole + 2;

class PictureItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // As wide as the view gives (a list of one column): asking for the
        // view's width before its vertical scroll bar showed made every
        // item wider than the room left and a horizontal scroll bar appear.
        return QSize(1, COwnerDrawListBox::kItemHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(r, selected ? QColor(0x98, 0xB5, 0xCC) : QColor(0xD0, 0xD0, 0xD0));
        p->setPen(QColor(0xE8, 0xE8, 0xE8));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        const QImage picture = index.data(kPictureRole).value<QImage>();
        if (!picture.isNull()) {
            const QRect at(r.left() + 8, r.top() + 8, picture.width(), picture.height());
            p->drawImage(at, picture);
            p->setPen(QColor(0x50, 0x50, 0x50));
            p->drawRect(at.adjusted(-1, -1, 0, 0));
        }
        QFont f = option.font;
        f.setBold(selected);
        p->setFont(f);
        p->setPen(QColor(0x10, 0x10, 0x10));
        const QRect text(r.left(), r.top() + 100, r.width(), r.height() - 100);
        p->drawText(text, Qt::AlignHCenter | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    }
};

} // namespace

COwnerDrawListBox::COwnerDrawListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new PictureItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int COwnerDrawListBox::AddItem(const QString& name, const QImage& picture, quintptr data)
{
    auto* item = new QListWidgetItem(name, this);
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
    item->setData(kPictureRole, picture);
    item->setToolTip(name);
    return count() - 1;
}

void COwnerDrawListBox::SetItemName(int index, const QString& name)
{
    if (QListWidgetItem* it = item(index)) {
        it->setText(name);
        it->setToolTip(name);
    }
}

quintptr COwnerDrawListBox::GetItemData(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? quintptr(it->data(kDataRole).toULongLong()) : 0;
}

void COwnerDrawListBox::SetCurSel(int index)
{
    setCurrentRow(index);
}
