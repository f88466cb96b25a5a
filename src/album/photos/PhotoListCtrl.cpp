#include "album/photos/PhotoListCtrl.h"

#include "album/dragdrop/DragListView.h"
#include "album/dragdrop/TwoViewList.h"
#include "app/lang/LangText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <numeric>

// --- model -----------------------------------------------------------------

class CPhotoListModel : public QAbstractTableModel {
public:
    struct Row {
        CDVDImage* slide = nullptr;
        QString text[CPhotoListCtrl::kColumnCount];
        bool dropHighlight = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : CPhotoListCtrl::kColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return {};
        if (role == Qt::DisplayRole)
            return rows[index.row()].text[index.column()];
        if (role == Qt::TextAlignmentRole)
            return index.column() == 2 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= CPhotoListCtrl::kColumnCount)
            return {};
        if (role == Qt::DisplayRole)
            return headings[section];
        if (role == Qt::DecorationRole && !headerImages[section].isNull())
            return headerImages[section];
        if (role == Qt::TextAlignmentRole)
            return section == 2 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Drag-enabled, or the views never start the drag that reorders slides.
        return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled) : Qt::NoItemFlags;
    }
    void insertAt(int row, const Row& r)
    {
        beginInsertRows({}, row, row);
        rows.insert(row, r);
        endInsertRows();
    }
    void removeAt(int row)
    {
        beginRemoveRows({}, row, row);
        rows.removeAt(row);
        endRemoveRows();
    }
    void clearRows()
    {
        beginResetModel();
        rows.clear();
        endResetModel();
    }
    void changed(int first, int last)
    {
        if (first <= last && first >= 0 && last < rows.size())
            emit dataChanged(index(first, 0), index(last, CPhotoListCtrl::kColumnCount - 1));
    }
    void sortRows(const std::function<bool(int, int)>& less)
    {
        emit layoutAboutToBeChanged();
        std::vector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), less);
        QList<Row> sorted;
        std::vector<int> newPos(rows.size());
        for (size_t i = 0; i < order.size(); ++i) {
            sorted.append(rows[order[i]]);
            newPos[order[i]] = int(i);
        }
        rows = sorted;
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex& i : from)
            to.append(index(newPos[i.row()], i.column()));
        changePersistentIndexList(from, to);
        emit layoutChanged();
    }

    QList<Row> rows;
    QString headings[CPhotoListCtrl::kColumnCount];
    QImage headerImages[CPhotoListCtrl::kColumnCount];
};

// --- views -------------------------------------------------------------------

namespace {

// What the photo list makes of its views' events: the Delete key and the
// clicks are reported, an empty list shows its hint.
DragListHooks photoHooks(CPhotoListCtrl* owner)
{
    DragListHooks hooks;
    hooks.dragStarted = [owner](const DragStart& start) { emit owner->beginDrag(start); };
    hooks.contextMenu = [owner](const QPoint& globalPos) { emit owner->contextMenuRequested(globalPos); };
    hooks.pressed = [owner](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton)
            emit owner->itemClicked();
    };
    hooks.doubleClicked = [owner](QMouseEvent*, const QModelIndex&) { emit owner->itemDoubleClicked(); };
    hooks.keyPressed = [owner](QKeyEvent* e, const QModelIndex&) {
        if (e->key() != Qt::Key_Delete)
            return false;
        emit owner->deleteKeyPressed();
        return true;
    };
    hooks.paintEmpty = [owner](QWidget* viewport) { owner->paintEmptyText(viewport); };
    return hooks;
}

// Tiles are drawn by the owner's tile painter.
class CTileDelegate : public QStyledItemDelegate {
public:
    explicit CTileDelegate(CPhotoListCtrl* owner) : QStyledItemDelegate(owner), m_owner(owner) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_owner->GetTileSize(); }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CPhotoListCtrl* m_owner;
};

} // namespace

class CPhotoIconView : public CDragListView<QListView> {
public:
    explicit CPhotoIconView(CPhotoListCtrl* owner) : CDragListView<QListView>(owner, photoHooks(owner))
    {
        setViewMode(QListView::IconMode);
        setMovement(QListView::Static);
        // QListView turns dragging off with a static movement: the tiles are
        // not moved by the view itself, but a drag must still start (the
        // owner reorders the slides where the drag ends).
        setDragEnabled(true);
        setResizeMode(QListView::Adjust);
        setWrapping(true);
        setUniformItemSizes(true);
        setLayoutMode(QListView::Batched);
        setBatchSize(500);
        setGridSize(QSize(116, 106));
        setSpacing(0);
        setItemDelegate(new CTileDelegate(owner));
    }
};

class CPhotoReportView : public CDragListView<QTreeView> {
public:
    explicit CPhotoReportView(CPhotoListCtrl* owner) : CDragListView<QTreeView>(owner, photoHooks(owner))
    {
        twoview::SetUpDetailsView(this);
    }
};

void CTileDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    m_owner->paintTile(*p, QRect(option.rect.topLeft(), m_owner->GetTileSize()), index.row(),
                       option.state & QStyle::State_Selected);
}

// --- the control ---------------------------------------------------------------

CPhotoListCtrl::CPhotoListCtrl(QWidget* parent)
    : QWidget(parent), m_model(new CPhotoListModel(this)), m_icon(new CPhotoIconView(this)),
      m_report(new CPhotoReportView(this)), m_stack(new QStackedLayout(this))
{
    static const char* const headings[kColumnCount] = {"#", "Name", "Size", "Photo/File Date", "Dimensions", "Path"};
    for (int c = 0; c < kColumnCount; ++c)
        m_model->headings[c] = QString::fromLatin1(headings[c]);
    twoview::JoinViews(m_icon, m_report, m_model, m_stack, {50, 160, 68, 140, 100, 214});
    m_stack->setCurrentWidget(m_icon);
    setFocusProxy(m_icon);

    connect(m_report->header(), &QHeaderView::sectionClicked, this, &CPhotoListCtrl::columnClicked);
    connect(m_icon->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                auto rowsOf = [](const QItemSelection& s) {
                    QList<int> rows;
                    for (const QModelIndex& i : s.indexes())
                        if (i.column() == 0)
                            rows.append(i.row());
                    std::sort(rows.begin(), rows.end());
                    return rows;
                };
                for (int r : rowsOf(deselected))
                    emit itemSelectionChanged(r, false);
                for (int r : rowsOf(selected))
                    emit itemSelectionChanged(r, true);
            });
}

CPhotoListCtrl::~CPhotoListCtrl() = default;

int CPhotoListCtrl::GetItemCount() const
{
    return int(m_model->rows.size());
}

int CPhotoListCtrl::InsertItem(int row, const QString& text, CDVDImage* slide)
{
    row = std::clamp(row, 0, GetItemCount());
    CPhotoListModel::Row r;
    r.slide = slide;
    r.text[0] = text;
    m_model->insertAt(row, r);
    return row;
}

void CPhotoListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    m_model->removeAt(row);
}

void CPhotoListCtrl::DeleteAllItems()
{
    m_model->clearRows();
}

void CPhotoListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= kColumnCount)
        return;
    m_model->rows[row].text[column] = text;
    m_model->changed(row, row);
}

void CPhotoListCtrl::SetItemDetails(int row, const QString (&texts)[kColumnCount - 1])
{
    if (row < 0 || row >= GetItemCount())
        return;
    for (int c = 1; c < kColumnCount; ++c)
        m_model->rows[row].text[c] = texts[c - 1];
    m_model->changed(row, row);
}

QString CPhotoListCtrl::GetItemText(int row, int column) const
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= kColumnCount)
        return QString();
    return m_model->rows[row].text[column];
}

CDVDImage* CPhotoListCtrl::GetItemData(int row) const
{
    return row >= 0 && row < GetItemCount() ? m_model->rows[row].slide : nullptr;
}

int CPhotoListCtrl::FindItem(const CDVDImage* slide) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_model->rows[i].slide == slide)
            return i;
    return -1;
}

void CPhotoListCtrl::SortItems(const std::function<bool(int, int)>& less)
{
    m_model->sortRows(less);
}

QList<int> CPhotoListCtrl::GetSelectedRows() const
{
    return twoview::SelectedRows(m_icon);
}

int CPhotoListCtrl::GetSelectedCount() const
{
    return int(m_icon->selectionModel()->selectedRows().size());
}

bool CPhotoListCtrl::IsItemSelected(int row) const
{
    return m_icon->selectionModel()->isRowSelected(row, {});
}

void CPhotoListCtrl::SetItemSelected(int row, bool selected)
{
    if (row < 0 || row >= GetItemCount())
        return;
    twoview::SelectRow(m_icon, row, selected);
}

void CPhotoListCtrl::SelectAllItems()
{
    if (GetItemCount() == 0)
        return;
    const QItemSelection all(m_model->index(0, 0), m_model->index(GetItemCount() - 1, kColumnCount - 1));
    m_icon->selectionModel()->select(all, QItemSelectionModel::Select);
}

void CPhotoListCtrl::DeselectAllItems()
{
    m_icon->selectionModel()->clearSelection();
}

void CPhotoListCtrl::EnsureVisible(int row)
{
    if (row >= 0 && row < GetItemCount())
        CurrentView()->scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
}

int CPhotoListCtrl::HitTest(const QPoint& pos) const
{
    return twoview::RowAt(CurrentView(), this, pos);
}

int CPhotoListCtrl::DropRowAt(const QPoint& pos) const
{
    return twoview::DropRowAt(CurrentView(), this, pos);
}

int CPhotoListCtrl::GetTopIndex() const
{
    QAbstractItemView* view = CurrentView();
    const QModelIndex i = view->indexAt(QPoint(4, 4));
    return i.isValid() ? i.row() : 0;
}

void CPhotoListCtrl::SetTileSize(QSize size)
{
    m_tileSize = size;
    m_icon->setGridSize(size + QSize(kTileGap, kTileGap));
    m_icon->doItemsLayout();
}

int CPhotoListCtrl::GetCountPerPage() const
{
    QAbstractItemView* view = CurrentView();
    const QSize area = view->viewport()->size();
    if (m_iconMode) {
        const QSize grid = m_tileSize + QSize(kTileGap, kTileGap);
        const int perRow = std::max(1, area.width() / grid.width());
        return perRow * std::max(1, area.height() / grid.height());
    }
    const int rowHeight = std::max(1, m_report->sizeHintForRow(0));
    return std::max(1, area.height() / rowHeight);
}

void CPhotoListCtrl::RedrawItems(int first, int last)
{
    m_model->changed(std::max(first, 0), std::min(last, GetItemCount() - 1));
    CurrentView()->viewport()->update();
}

bool CPhotoListCtrl::HasFocusInside() const
{
    return twoview::HasFocusInside(this);
}

void CPhotoListCtrl::SetIconView(bool icon)
{
    m_iconMode = icon;
    m_stack->setCurrentWidget(icon ? static_cast<QWidget*>(m_icon) : static_cast<QWidget*>(m_report));
    setFocusProxy(CurrentView());
}

QAbstractItemView* CPhotoListCtrl::CurrentView() const
{
    return m_iconMode ? static_cast<QAbstractItemView*>(m_icon) : static_cast<QAbstractItemView*>(m_report);
}

QListView* CPhotoListCtrl::IconView() const
{
    return m_icon;
}

QTreeView* CPhotoListCtrl::ReportView() const
{
    return m_report;
}

QHeaderView* CPhotoListCtrl::Header() const
{
    return m_report->header();
}

void CPhotoListCtrl::SetEmptyText(BOOL on, UINT stringId)
{
    m_hint.SetEmptyText(on, stringId);
    CurrentView()->viewport()->update();
}

QString CPhotoListCtrl::GetEmptyText() const
{
    const UINT id = m_hint.ShownHintId(0);
    return id == 0 ? QString() : LoadLangString(id);
}

void CPhotoListCtrl::SetHeaderImage(int column, const QImage& image)
{
    if (column < 0 || column >= kColumnCount)
        return;
    m_model->headerImages[column] = image;
    emit m_model->headerDataChanged(Qt::Horizontal, column, column);
}

void CPhotoListCtrl::SetColumnHeading(int column, const QString& text)
{
    if (column < 0 || column >= kColumnCount)
        return;
    m_model->headings[column] = text;
    emit m_model->headerDataChanged(Qt::Horizontal, column, column);
}

void CPhotoListCtrl::paintTile(QPainter& p, const QRect& rect, int row, bool selected)
{
    int frame = 0;
    if (IsDropHighlighted(row) || (selected && HasFocusInside()))
        frame = 1;
    else if (selected)
        frame = 2;
    if (m_tilePainter)
        m_tilePainter(p, rect, row, frame);
}

void CPhotoListCtrl::paintEmptyText(QWidget* viewport)
{
    // The views call this only while they have no rows.
    QPainter p(viewport);
    PaintBufferedListHint(p, viewport->rect(), GetEmptyText());
}

int CPhotoListCtrl::DragItemAt(const QPoint& globalPos) const
{
    return HitTest(mapFromGlobal(globalPos));
}

void CPhotoListCtrl::SetDragHighlight(int item, bool on)
{
    if (item < 0 || item >= GetItemCount())
        return;
    m_model->rows[item].dropHighlight = on;
    m_model->changed(item, item);
}

void CPhotoListCtrl::ClearDragHighlights()
{
    for (auto& r : m_model->rows)
        r.dropHighlight = false;
    RedrawItems(0, GetItemCount() - 1);
}

bool CPhotoListCtrl::IsDropHighlighted(int row) const
{
    return row >= 0 && row < GetItemCount() && m_model->rows[row].dropHighlight;
}
