#include "uiframework/docking/DockBar.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBarDragGuard.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/Registry.h"

#include <QResizeEvent>

#include <algorithm>

namespace {

CUIFSizingControlBar* Sizing(QWidget* bar)
{
    return qobject_cast<CUIFSizingControlBar*>(bar);
}

const CUIFSizingControlBar* Sizing(const QWidget* bar)
{
    return qobject_cast<const CUIFSizingControlBar*>(bar);
}

// Takes the bar out of the side it is docked on, when that is another one.
void LeaveOtherSide(QWidget* bar, const CUIFDockBar* side)
{
    if (auto* old = qobject_cast<CUIFDockBar*>(bar->parentWidget()); old && old != side)
        old->RemoveControlBar(bar);
}

// The id a bar is stored under (0: not stored).
DWORD StoredId(const QWidget* bar)
{
    if (const CUIFSizingControlBar* sizing = Sizing(bar))
        return sizing->GetDlgCtrlID();
    if (const auto* toolbar = qobject_cast<const CUIFToolBar*>(bar))
        return toolbar->GetBarId();
    return 0;
}

} // namespace

CUIFDockBar::CUIFDockBar(int id, QWidget* parent) : QWidget(parent), m_id(id)
{
    setMouseTracking(true); // the cursor over a toolbar's gripper
}

CUIFDockBar::~CUIFDockBar()
{
    // The bars go with the side: none tells a side that is half gone.
    for (const QList<QWidget*>& row : m_rows)
        for (QWidget* bar : row)
            disconnect(bar, &QObject::destroyed, this, nullptr);
    // A side going away cancels nothing: a drag's guard goes before it hides.
    qDeleteAll(findChildren<CUIFDockDragGuard*>(Qt::FindDirectChildrenOnly));
    // The drag outline belongs to the window, which may outlive the side.
    delete m_outline.data();
}

BOOL CUIFDockBar::IsHorizontal() const
{
    return m_id == AFX_IDW_DOCKBAR_TOP || m_id == AFX_IDW_DOCKBAR_BOTTOM;
}

int CUIFDockBar::Thickness(const CUIFSizingControlBar* bar) const
{
    // A bar is never thinner than its least size across the side.
    return IsHorizontal() ? std::max(bar->sizeHorz.height(), bar->GetMinSize().height())
                          : std::max(bar->sizeVert.width(), bar->GetMinSize().width());
}

int CUIFDockBar::Length(const CUIFSizingControlBar* bar) const
{
    return IsHorizontal() ? bar->sizeHorz.width() : bar->sizeVert.height();
}

void CUIFDockBar::SetThickness(CUIFSizingControlBar* bar, int thickness)
{
    if (IsHorizontal())
        bar->sizeHorz.setHeight(thickness);
    else
        bar->sizeVert.setWidth(thickness);
}

void CUIFDockBar::SetLength(CUIFSizingControlBar* bar, int length)
{
    if (IsHorizontal())
        bar->sizeHorz.setWidth(length);
    else
        bar->sizeVert.setHeight(length);
}

int CUIFDockBar::MinLength(const CUIFSizingControlBar* bar) const
{
    return IsHorizontal() ? bar->GetMinSize().width() : bar->GetMinSize().height();
}

int CUIFDockBar::Extent(const QWidget* bar) const
{
    if (const CUIFSizingControlBar* sizing = Sizing(bar))
        return Length(sizing);
    // Other bars have their gripper before them.
    return kGripper + (IsHorizontal() ? bar->sizeHint().width() : bar->sizeHint().height());
}

int CUIFDockBar::Across(const QWidget* bar) const
{
    if (const CUIFSizingControlBar* sizing = Sizing(bar))
        return Thickness(sizing);
    return IsHorizontal() ? bar->sizeHint().height() : bar->sizeHint().width();
}

int CUIFDockBar::MinExtent(const QWidget* bar) const
{
    if (const CUIFSizingControlBar* sizing = Sizing(bar))
        return MinLength(sizing);
    const QSize hint = bar->sizeHint(), least = bar->minimumSizeHint();
    const int own = IsHorizontal() ? hint.width() : hint.height();
    const int min = IsHorizontal() ? least.width() : least.height();
    return kGripper + (min > 0 ? std::min(min, own) : own);
}

int CUIFDockBar::LaidExtent(const QWidget* bar) const
{
    return m_shrunk.value(bar, Extent(bar));
}

int CUIFDockBar::AvailableLength() const
{
    return IsHorizontal() ? width() : height() - 2;
}

QList<QList<CUIFSizingControlBar*>> CUIFDockBar::Rows() const
{
    QList<QList<CUIFSizingControlBar*>> rows;
    for (const QList<QWidget*>& row : m_rows) {
        QList<CUIFSizingControlBar*> bars;
        for (QWidget* b : row)
            if (CUIFSizingControlBar* sizing = Sizing(b))
                bars << sizing;
        rows << bars;
    }
    return rows;
}

QList<QWidget*> CUIFDockBar::VisibleBars(int rowIndex) const
{
    QList<QWidget*> out;
    for (QWidget* b : m_rows[rowIndex])
        if (!b->isHidden())
            out << b;
    return out;
}

void CUIFDockBar::InsertInRow(QWidget* bar, int row, int position)
{
    LeaveOtherSide(bar, this);
    RemoveControlBar(bar);
    if (row < 0 || row >= m_rows.size()) {
        m_rows.append(QList<QWidget*>());
        row = int(m_rows.size()) - 1;
    }
    QList<QWidget*>& bars = m_rows[row];
    if (position < 0 || position > bars.size())
        position = int(bars.size());
    bars.insert(position, bar);
    bar->setParent(this);
}

void CUIFDockBar::DockControlBar(QWidget* bar, int row, int position)
{
    if (!bar)
        return;
    if (CUIFSizingControlBar* sizing = Sizing(bar))
        return DockControlBar(sizing, row, position);
    InsertInRow(bar, row, position);
    AttachBar(bar);
    RecalcLayout();
}

void CUIFDockBar::DockControlBar(CUIFSizingControlBar* bar, int row, int position)
{
    if (!bar)
        return;
    InsertInRow(bar, row, position);
    AttachBar(bar);
    RecalcLayout();
}

void CUIFDockBar::AttachBar(QWidget* bar)
{
    // A bar deleted while docked leaves the rows (only its address is used).
    connect(bar, &QObject::destroyed, this, &CUIFDockBar::ForgetBar, Qt::UniqueConnection);
    if (CUIFSizingControlBar* sizing = Sizing(bar)) {
        sizing->dockBar = this;
        sizing->SetDockBarId(m_id);
        sizing->shownFlag = TRUE;
        connect(sizing, &CUIFSizingControlBar::hidden, this, &CUIFDockBar::RecalcLayout, Qt::UniqueConnection);
        connect(sizing, &CUIFSizingControlBar::sizeChanged, this, &CUIFDockBar::RecalcLayout, Qt::UniqueConnection);
        connect(sizing, &CUIFSizingControlBar::floatRequested, this,
                [this, sizing](QPoint global, QPoint offset) { FloatControlBar(sizing, global, offset, TRUE); });
        connect(sizing, &CUIFSizingControlBar::floatByDoubleClickRequested, this, [this, sizing] {
            const QPoint last = LastFloatPos(sizing);
            FloatBarAt(sizing, last.isNull() ? sizing->mapToGlobal(QPoint(0, 0)) : last);
        });
    } else {
        // A toolbar lies along the side, on one row.
        if (auto* toolbar = qobject_cast<CUIFToolBar*>(bar)) {
            if (toolbar->GetWrapWidth() != 32767)
                toolbar->SetWrapWidth(32767);
            toolbar->SetHorizontal(IsHorizontal());
        }
        bar->installEventFilter(this);
    }
    bar->show();
}

void CUIFDockBar::RemoveControlBar(QWidget* bar)
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (!m_rows[r].removeOne(bar))
            continue;
        if (m_rows[r].isEmpty())
            m_rows.removeAt(r);
        disconnect(bar, nullptr, this, nullptr);
        bar->removeEventFilter(this);
        m_shrunk.remove(bar);
        if (CUIFSizingControlBar* sizing = Sizing(bar))
            sizing->dockBar = nullptr;
        RecalcLayout();
        return;
    }
}

void CUIFDockBar::ShowControlBar(QWidget* bar, BOOL show)
{
    // A floating bar shows and hides with its frame.
    if (auto* frame = qobject_cast<CUIFMiniDockFrameWnd*>(bar->parentWidget())) {
        frame->setVisible(show);
        return;
    }
    bar->setVisible(show);
    if (CUIFSizingControlBar* sizing = Sizing(bar); sizing && show)
        sizing->shownFlag = TRUE;
    RecalcLayout();
}

void CUIFDockBar::ForgetBar(QObject* gone)
{
    bool found = false;
    for (int r = int(m_rows.size()) - 1; r >= 0; --r) {
        found = m_rows[r].removeAll(static_cast<QWidget*>(gone)) > 0 || found;
        if (m_rows[r].isEmpty())
            m_rows.removeAt(r);
    }
    m_shrunk.remove(static_cast<QWidget*>(gone));
    if (found)
        RecalcLayout();
}

QList<CUIFSizingControlBar*> CUIFDockBar::VisibleRow(const CUIFSizingControlBar* bar) const
{
    for (const QList<QWidget*>& row : m_rows) {
        if (!row.contains(const_cast<CUIFSizingControlBar*>(bar)))
            continue;
        QList<CUIFSizingControlBar*> out;
        for (QWidget* b : row)
            if (CUIFSizingControlBar* sizing = Sizing(b); sizing && !b->isHidden())
                out << sizing;
        return out;
    }
    return {};
}

CUIFSizingControlBar* CUIFDockBar::Neighbour(const CUIFSizingControlBar* bar, BOOL after) const
{
    const QList<CUIFSizingControlBar*> row = VisibleRow(bar);
    const int i = int(row.indexOf(const_cast<CUIFSizingControlBar*>(bar)));
    if (i < 0)
        return nullptr;
    const int j = after ? i + 1 : i - 1;
    return j >= 0 && j < row.size() ? row[j] : nullptr;
}

CUIFDockRowLayout::Bar CUIFDockBar::RowBar(const QWidget* bar) const
{
    CUIFDockRowLayout::Bar item;
    item.extent = Extent(bar);
    item.minimum = MinExtent(bar);
    if (const CUIFSizingControlBar* sizing = Sizing(bar)) {
        item.sizing = TRUE;
        item.shown = sizing->shownFlag;
        item.expanded = sizing->expanded;
    }
    return item;
}

BOOL CUIFDockBar::LayRow(int rowIndex, int length)
{
    const QList<QWidget*> bars = VisibleBars(rowIndex);
    CUIFDockRowLayout layout;
    layout.length = length;
    for (QWidget* b : bars) {
        m_shrunk.remove(b);
        layout.bars << RowBar(b);
    }
    layout.Compute();
    if (!layout.fits) {
        // Too short for every bar's minimum: the row's last bar wraps into
        // a row of its own after it.
        m_rows[rowIndex].removeOne(bars.last());
        m_rows.insert(rowIndex + 1, {bars.last()});
        return FALSE;
    }
    // Bars of other kinds keep what the row leaves them (a toolbar's
    // chevron lists what does not fit); sizing bars take the row's largest
    // thickness and their fitted lengths.
    int thickness = 0;
    for (QWidget* b : bars)
        if (const CUIFSizingControlBar* sizing = Sizing(b))
            thickness = std::max(thickness, Thickness(sizing));
    for (int i = 0; i < bars.size(); ++i) {
        CUIFSizingControlBar* sizing = Sizing(bars[i]);
        if (!sizing) {
            if (layout.extents[i] < Extent(bars[i]))
                m_shrunk.insert(bars[i], layout.extents[i]);
            continue;
        }
        SetThickness(sizing, thickness);
        SetLength(sizing, layout.extents[i]);
        sizing->shownFlag = FALSE;
    }
    return TRUE;
}

void CUIFDockBar::RecalcLayout()
{
    // Until its owner has given the side a size its length means nothing:
    // the rows keep their bars and sizes. Nor while sizes loaded into a
    // side that does not show yet wait for it: a window not yet shown lays
    // the side out at a size of its own choice (Qt's default window size),
    // and fitting the rows to that would cut the loaded sizes for good
    // before the window takes its real size (which it takes from them).
    const int length =
        testAttribute(Qt::WA_Resized) && (isVisible() || !m_holdLoadedSizes) ? AvailableLength() : 0;
    int across = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QList<QWidget*> bars = VisibleBars(r);
        if (bars.isEmpty())
            continue;
        if (length > 0 && !LayRow(r, length)) {
            --r; // the same row again, without the bar that wrapped
            continue;
        }
        int sizingCount = 0;
        for (QWidget* b : bars)
            if (Sizing(b))
                ++sizingCount;
        int thickness = 0;
        for (QWidget* b : bars)
            thickness = std::max(thickness, Across(b));
        // In row order from the side's start; sizing bars take their
        // orientation size, other bars their own.
        int along = 0;
        for (QWidget* b : bars) {
            const int extent = LaidExtent(b), cross = Across(b);
            const int gripper = Sizing(b) ? 0 : kGripper;
            if (IsHorizontal())
                b->setGeometry(along + gripper, across, extent - gripper, cross);
            else
                b->setGeometry(across, along + gripper, cross, extent - gripper);
            along += extent;
            if (CUIFSizingControlBar* sizing = Sizing(b)) {
                sizing->singleInRow = sizingCount < 2;
                if (sizing->expanded && sizingCount < 2)
                    sizing->expanded = FALSE;
                sizing->UpdateNonClient();
            }
        }
        across += thickness;
    }
    updateGeometry();
    update();
}

void CUIFDockBar::ToggleExpand(CUIFSizingControlBar* bar)
{
    const QList<CUIFSizingControlBar*> row = VisibleRow(bar);
    if (row.size() < 2 || bar->IsFloating())
        return;
    const BOOL expand = !bar->expanded;
    if (expand) {
        for (CUIFSizingControlBar* b : row) {
            b->expanded = b == bar;
            b->sizeBeforeExpand = IsHorizontal() ? b->sizeHorz : b->sizeVert;
        }
    } else {
        for (CUIFSizingControlBar* b : row) {
            b->expanded = FALSE;
            if (!b->sizeBeforeExpand.isEmpty())
                (IsHorizontal() ? b->sizeHorz : b->sizeVert) = b->sizeBeforeExpand;
        }
    }
    RecalcLayout();
}

QSize CUIFDockBar::sizeHint() const
{
    // Across: the rows' thicknesses; along: the longest row at its bars'
    // own lengths, so that a window laid out around the side gives every
    // bar the room it asks for before rows have to shrink them.
    int across = 0, along = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        int thickness = 0, length = 0;
        for (const QWidget* b : VisibleBars(r)) {
            thickness = std::max(thickness, Across(b));
            length += Extent(b);
        }
        across += thickness;
        along = std::max(along, length);
    }
    if (along > 0 && !IsHorizontal())
        along += 2;  // the margin AvailableLength keeps
    return IsHorizontal() ? QSize(along, across) : QSize(across, along);
}

QSize CUIFDockBar::minimumSizeHint() const
{
    // Rows shrink their bars to fit the length; only the thickness is firm.
    const QSize hint = sizeHint();
    return IsHorizontal() ? QSize(0, hint.height()) : QSize(hint.width(), 0);
}

void CUIFDockBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    RecalcLayout();
}

void CUIFDockBar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Loaded sizes held while hidden are fitted now: the size the side was
    // given while hidden reached resizeEvent before it showed.
    if (m_holdLoadedSizes) {
        m_holdLoadedSizes = FALSE;
        RecalcLayout();
    }
}

BOOL CUIFDockBar::SaveState(const QString& profile)
{
    QList<DWORD> rows;
    BOOL ok = TRUE;
    for (const QList<QWidget*>& row : m_rows) {
        for (QWidget* b : row) {
            if (!StoredId(b))
                continue;
            rows << StoredId(b) << DWORD(b->isHidden() ? 0 : 1);
            if (CUIFSizingControlBar* sizing = Sizing(b))
                ok = sizing->SaveState(profile) && ok;
        }
        rows << 0;
    }
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    const QString key = BuildRegistryPath(QStringLiteral("VOVDockBar"), profile) + QStringLiteral("Side-%1").arg(m_id);
    return reg->CreateKey(key) && reg->Write(QStringLiteral("Rows"), rows) && ok;
}

BOOL CUIFDockBar::LoadState(const QString& profile)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    const QString key = BuildRegistryPath(QStringLiteral("VOVDockBar"), profile) + QStringLiteral("Side-%1").arg(m_id);
    QList<DWORD> rows;
    if (!reg->Open(key) || !reg->Read(QStringLiteral("Rows"), rows))
        return FALSE;
    QList<QWidget*> docked;
    for (const QList<QWidget*>& row : m_rows)
        docked << row;
    // A bar the state names may lie on another side of the window now.
    QList<QWidget*> elsewhere;
    for (CUIFDockBar* side : SidesOf(window()))
        if (side != this)
            for (const QList<QWidget*>& row : side->m_rows)
                elsewhere << row;
    auto find = [&](DWORD id) -> QWidget* {
        for (QWidget* b : docked)
            if (StoredId(b) == id)
                return b;
        for (QWidget* b : elsewhere)
            if (StoredId(b) == id) {
                // Taken over as DockControlBar would, before its visibility.
                qobject_cast<CUIFDockBar*>(b->parentWidget())->RemoveControlBar(b);
                b->setParent(this);
                AttachBar(b);
                elsewhere.removeOne(b);
                docked << b;
                return b;
            }
        return nullptr;
    };
    QList<QList<QWidget*>> arranged(1);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i] == 0) {
            if (!arranged.last().isEmpty())
                arranged.append(QList<QWidget*>());
            continue;
        }
        QWidget* bar = i + 1 < rows.size() ? find(rows[i]) : nullptr;
        if (bar) {
            bar->setVisible(rows[i + 1] != 0);
            arranged.last() << bar;
            docked.removeOne(bar);
        }
        ++i; // the shown flag
    }
    if (arranged.last().isEmpty())
        arranged.removeLast();
    // Bars the state does not name keep rows of their own after the others.
    for (QWidget* b : docked)
        arranged.append({b});
    m_rows = arranged;
    m_holdLoadedSizes = !isVisible();
    QList<CUIFSizingControlBar*> expanded;
    for (const QList<QWidget*>& row : m_rows)
        for (QWidget* b : row)
            if (CUIFSizingControlBar* sizing = Sizing(b)) {
                sizing->LoadState(profile);
                sizing->shownFlag = FALSE;
                // Stored with its size from before the expansion: the row is
                // fitted first, then the bar expands as its button would.
                if (sizing->expanded)
                    expanded << sizing;
                sizing->expanded = FALSE;
            }
    RecalcLayout();
    for (CUIFSizingControlBar* bar : expanded)
        ToggleExpand(bar);
    return TRUE;
}

DWORD CUIFDockBar::StoredIdOf(const QWidget* bar)
{
    return StoredId(bar);
}

QList<CUIFDockBar*> CUIFDockBar::SidesOf(const QWidget* window)
{
    QList<CUIFDockBar*> sides;
    if (window)
        for (CUIFDockBar* side : window->findChildren<CUIFDockBar*>())
            if (side->window() == window)
                sides << side;
    return sides;
}
