#include "album/explorer/ExplorerListCtrl.h"

#include "album/dragdrop/DragListView.h"
#include "album/dragdrop/TwoViewList.h"
#include "app/core/SystemIcons.h"
#include "controls/lists/ListSorter.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <numeric>

// --- the model ---------------------------------------------------------------------

class CExplorerListModel : public QAbstractTableModel {
public:
    struct Row {
        std::unique_ptr<ExplorerItem> item;
        QString text[CExplorerListCtrl::kColumnCount];
        int icon = -1;
        int id = -1;
        QImage thumbnail;
        bool dropHighlight = false;
    };
    using QAbstractTableModel::QAbstractTableModel;
    // The control changes the rows itself.
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::changePersistentIndexList;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endResetModel;
    using QAbstractTableModel::persistentIndexList;

    std::vector<Row> rows;
    std::vector<int> rowOfId;
    QString headings[CExplorerListCtrl::kColumnCount];
    QImage headerImage;
    int headerImageColumn = -1;
    int iconSize = 32;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : CExplorerListCtrl::kColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(rows.size()))
            return {};
        const Row& r = rows[size_t(index.row())];
        if (role == Qt::DisplayRole)
            return r.text[index.column()];
        if (role == Qt::DecorationRole && index.column() == 0)
            return SystemIconAt(r.icon);
        if (role == Qt::TextAlignmentRole && index.column() == 1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= CExplorerListCtrl::kColumnCount)
            return {};
        if (role == Qt::DisplayRole)
            return headings[section];
        if (role == Qt::DecorationRole && section == headerImageColumn && !headerImage.isNull())
            return headerImage;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
    }
    void changed(int row)
    {
        emit dataChanged(index(row, 0), index(row, CExplorerListCtrl::kColumnCount - 1));
    }
    void reindex()
    {
        for (size_t i = 0; i < rows.size(); ++i)
            rowOfId[size_t(rows[i].id)] = int(i);
    }
};

namespace {

class CTileDelegate : public QStyledItemDelegate {
public:
    explicit CTileDelegate(CExplorerListCtrl* owner) : QStyledItemDelegate(owner), m_owner(owner) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        int frame = 0;
        if (option.state & QStyle::State_Selected)
            frame = m_owner->HasFocusInside() ? 1 : 2;
        m_owner->PaintTile(*p, option.rect.topLeft() + QPoint(4, 2), index.row(), frame);
        // The keyboard's tile (Tab put it on the first one, which nothing
        // selected yet): a dotted frame.
        if (option.state & QStyle::State_HasFocus) {
            p->save();
            p->setPen(QPen(option.palette.color(QPalette::WindowText), 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(option.rect.adjusted(1, 1, -2, -2));
            p->restore();
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(86, 98); }

private:
    CExplorerListCtrl* m_owner;
};

// What the explore bar's list makes of its views' events.
DragListHooks explorerHooks(CExplorerListCtrl* owner)
{
    DragListHooks hooks;
    hooks.dragStarted = [owner](const DragStart& start) { emit owner->beginDrag(start); };
    hooks.contextMenu = [owner](const QPoint& globalPos) { emit owner->contextMenuRequested(globalPos); };
    hooks.doubleClicked = [owner](QMouseEvent* e, const QModelIndex& at) {
        if (e->button() == Qt::LeftButton && at.isValid())
            emit owner->itemDoubleClicked(at.row());
    };
    hooks.keyPressed = [owner](QKeyEvent* e, const QModelIndex& current) {
        if (e->matches(QKeySequence::SelectAll)) {
            emit owner->selectAllRequested();
            return true;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && current.isValid()) {
            emit owner->itemDoubleClicked(current.row());
            return true;
        }
        return false;
    };
    return hooks;
}

class CExplorerIconView : public CDragListView<QListView> {
public:
    explicit CExplorerIconView(CExplorerListCtrl* owner) : CDragListView<QListView>(owner, explorerHooks(owner))
    {
        setMovement(QListView::Static);
        // QListView turns dragging off with a static movement (and again at
        // every change of its view mode, SetView): the tiles are not moved by
        // the view, but a drag into an album must still start.
        setDragEnabled(true);
        setResizeMode(QListView::Adjust);
        setUniformItemSizes(true);
        setLayoutMode(QListView::Batched);
        setBatchSize(400);
    }
};

class CExplorerReportView : public CDragListView<QTreeView> {
public:
    explicit CExplorerReportView(CExplorerListCtrl* owner) : CDragListView<QTreeView>(owner, explorerHooks(owner))
    {
        twoview::SetUpDetailsView(this);
    }
};

} // namespace

// --- the control ---------------------------------------------------------------

CExplorerListCtrl::CExplorerListCtrl(QWidget* parent)
    : QWidget(parent), m_model(new CExplorerListModel(this)), m_icon(new CExplorerIconView(this)),
      m_report(new CExplorerReportView(this)), m_stack(new QStackedLayout(this))
{
    static const char* const headings[kColumnCount] = {"Name", "Size", "Type", "Modified", "Photo/File Date",
                                                       "Dimensions"};
    for (int c = 0; c < kColumnCount; ++c)
        m_model->headings[c] = QString::fromLatin1(headings[c]);
    twoview::JoinViews(m_icon, m_report, m_model, m_stack, {200, 80, 100, 130, 140, 100});
    connect(m_report->header(), &QHeaderView::sectionClicked, this, &CExplorerListCtrl::columnClicked);
    m_tileDelegate = new CTileDelegate(this);
    m_plainDelegate = new QStyledItemDelegate(this);
    SetView(Thumbnails);
}

CExplorerListCtrl::~CExplorerListCtrl() = default;

int CExplorerListCtrl::GetItemCount() const { return int(m_model->rows.size()); }

void CExplorerListCtrl::DeleteAllItems()
{
    m_model->beginResetModel();
    m_model->rows.clear();
    m_model->rowOfId.clear();
    m_model->endResetModel();
}

int CExplorerListCtrl::AppendItem(std::unique_ptr<ExplorerItem> item, const QString (&texts)[kColumnCount], int iconIndex)
{
    const int row = GetItemCount();
    m_model->beginInsertRows({}, row, row);
    CExplorerListModel::Row r;
    r.item = std::move(item);
    for (int c = 0; c < kColumnCount; ++c)
        r.text[c] = texts[c];
    r.icon = iconIndex;
    r.id = int(m_model->rowOfId.size());
    m_model->rowOfId.push_back(row);
    m_model->rows.push_back(std::move(r));
    m_model->endInsertRows();
    return m_model->rows.back().id;
}

QString CExplorerListCtrl::GetItemText(int row, int column) const
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= kColumnCount)
        return {};
    return m_model->rows[size_t(row)].text[column];
}

void CExplorerListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= kColumnCount)
        return;
    m_model->rows[size_t(row)].text[column] = text;
    m_model->changed(row);
}

ExplorerItem* CExplorerListCtrl::GetItemData(int row) const
{
    return row >= 0 && row < GetItemCount() ? m_model->rows[size_t(row)].item.get() : nullptr;
}

int CExplorerListCtrl::RowOfId(int id) const
{
    return id >= 0 && id < int(m_model->rowOfId.size()) ? m_model->rowOfId[size_t(id)] : -1;
}

void CExplorerListCtrl::SetThumbnail(int row, const QImage& image)
{
    if (row < 0 || row >= GetItemCount())
        return;
    m_model->rows[size_t(row)].thumbnail = image;
    m_model->changed(row);
}

bool CExplorerListCtrl::HasThumbnail(int row) const
{
    return row >= 0 && row < GetItemCount() && !m_model->rows[size_t(row)].thumbnail.isNull();
}

void CExplorerListCtrl::SortByColumn(int column, int key)
{
    if (column < 0 || column >= kColumnCount)
        return;
    auto& rows = m_model->rows;
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // The parent link ".." stays the first row in every order: it is a way
    // up, not an entry of the folder ("-a.jpg" would sort before it by name,
    // and its empty size and dates would put it last when descending).
    const auto isParentLink = [&](int row) {
        const ExplorerItem* item = rows[size_t(row)].item.get();
        return item && item->IsParentLink();
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (isParentLink(a) != isParentLink(b))
            return isParentLink(a);
        return CListSorter::Compare(rows[size_t(a)].text[column], rows[size_t(b)].text[column], key) < 0;
    });
    emit m_model->layoutAboutToBeChanged();
    const QModelIndexList before = m_model->persistentIndexList();
    std::vector<int> newRowOf(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        newRowOf[size_t(order[i])] = int(i);
    QModelIndexList after;
    for (const QModelIndex& i : before)
        after.append(m_model->index(newRowOf[size_t(i.row())], i.column()));
    std::vector<CExplorerListModel::Row> sorted;
    sorted.reserve(rows.size());
    for (int i : order)
        sorted.push_back(std::move(rows[size_t(i)]));
    rows = std::move(sorted);
    m_model->reindex();
    m_model->changePersistentIndexList(before, after);
    emit m_model->layoutChanged();
}

QList<int> CExplorerListCtrl::GetSelectedRows() const
{
    return twoview::SelectedRows(m_icon);
}

void CExplorerListCtrl::SetItemSelected(int row, bool selected)
{
    if (row < 0 || row >= GetItemCount())
        return;
    twoview::SelectRow(m_icon, row, selected);
}

void CExplorerListCtrl::SelectAllItems()
{
    if (GetItemCount() == 0)
        return;
    m_icon->selectionModel()->select(
        QItemSelection(m_model->index(0, 0), m_model->index(GetItemCount() - 1, kColumnCount - 1)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    CurrentView()->viewport()->update();
}

void CExplorerListCtrl::EnsureVisible(int row)
{
    if (row >= 0 && row < GetItemCount())
        CurrentView()->scrollTo(m_model->index(row, 0));
}

int CExplorerListCtrl::HitTest(const QPoint& pos) const
{
    return twoview::RowAt(CurrentView(), this, pos);
}

bool CExplorerListCtrl::HasFocusInside() const
{
    return twoview::HasFocusInside(this);
}

void CExplorerListCtrl::SetView(View view)
{
    m_view = view;
    if (view == Details) {
        m_stack->setCurrentWidget(m_report);
        return;
    }
    auto* icon = static_cast<CExplorerIconView*>(m_icon);
    icon->setItemDelegate(view == Thumbnails ? m_tileDelegate : m_plainDelegate);
    switch (view) {
    case Thumbnails:
        icon->setViewMode(QListView::IconMode);
        icon->setGridSize(QSize(86, 98));
        icon->setIconSize(QSize(kThumbSize, kThumbSize));
        break;
    case LargeIcons:
        icon->setViewMode(QListView::IconMode);
        icon->setGridSize(QSize(96, 72));
        icon->setIconSize(QSize(32, 32));
        icon->setWordWrap(true);
        break;
    case SmallIcons:
        icon->setViewMode(QListView::ListMode);
        icon->setFlow(QListView::LeftToRight);
        icon->setWrapping(true);
        icon->setGridSize(QSize(180, 20));
        icon->setIconSize(QSize(16, 16));
        break;
    case List:
        icon->setViewMode(QListView::ListMode);
        icon->setFlow(QListView::TopToBottom);
        icon->setWrapping(true);
        icon->setGridSize(QSize(200, 20));
        icon->setIconSize(QSize(16, 16));
        break;
    case Details: break;
    }
    icon->setDragEnabled(true); // setViewMode turned it off
    m_stack->setCurrentWidget(m_icon);
    icon->doItemsLayout();
    icon->viewport()->update();
}

QAbstractItemView* CExplorerListCtrl::CurrentView() const
{
    return m_view == Details ? static_cast<QAbstractItemView*>(m_report) : m_icon;
}

QListView* CExplorerListCtrl::IconView() const { return m_icon; }
QTreeView* CExplorerListCtrl::ReportView() const { return m_report; }
QHeaderView* CExplorerListCtrl::Header() const { return m_report->header(); }

void CExplorerListCtrl::SetColumnHeading(int column, const QString& text)
{
    if (column < 0 || column >= kColumnCount)
        return;
    m_model->headings[column] = text;
    emit m_model->headerDataChanged(Qt::Horizontal, column, column);
}

void CExplorerListCtrl::SetHeaderImage(int column, const QImage& image)
{
    m_model->headerImageColumn = column;
    m_model->headerImage = image;
    emit m_model->headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

void CExplorerListCtrl::PaintTile(QPainter& p, const QPoint& origin, int row, int frame) const
{
    if (row < 0 || row >= GetItemCount())
        return;
    const auto& r = m_model->rows[size_t(row)];
    if (r.dropHighlight)
        frame = 1;
    const QRect cell(origin, QSize(kTileWidth, kTileHeight));
    if (frame >= 0 && frame < m_frames.size() && !m_frames[frame].isNull()) {
        p.drawPixmap(origin, m_frames[frame]);
    } else {
        p.fillRect(cell, frame ? palette().highlight() : palette().base());
        p.setPen(palette().mid().color());
        p.drawRect(QRect(origin, QSize(kTileWidth - 1, kTileWidth - 1)));
    }
    const QRect thumbBox(origin + QPoint(kThumbOffset, kThumbOffset), QSize(kThumbSize, kThumbSize));
    if (!r.thumbnail.isNull()) {
        const QImage shown = r.thumbnail.scaled(thumbBox.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(thumbBox.topLeft() + QPoint((kThumbSize - shown.width()) / 2, (kThumbSize - shown.height()) / 2),
                    shown);
    } else {
        SystemIconAt(r.icon).paint(&p, QRect(origin + QPoint(23, 23), QSize(32, 32)));
    }
    const QRect textRect(origin + QPoint(0, 78), QSize(kTileWidth, 16));
    p.fillRect(textRect, Qt::white);
    p.setPen(Qt::black);
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(r.text[0], Qt::ElideRight, kTileWidth));
}

int CExplorerListCtrl::DragItemAt(const QPoint& globalPos) const
{
    return HitTest(mapFromGlobal(globalPos));
}

void CExplorerListCtrl::SetDragHighlight(int item, bool on)
{
    if (item < 0 || item >= GetItemCount())
        return;
    m_model->rows[size_t(item)].dropHighlight = on;
    m_model->changed(item);
}

void CExplorerListCtrl::ClearDragHighlights()
{
    for (size_t i = 0; i < m_model->rows.size(); ++i)
        if (m_model->rows[i].dropHighlight) {
            m_model->rows[i].dropHighlight = false;
            m_model->changed(int(i));
        }
}
