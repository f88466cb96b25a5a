#include "controls/layout/LayoutEngine.h"

#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

UINT RegisterLayoutMessage()
{
    static const UINT number = RegisterWindowMessage(QStringLiteral("WM_LAYOUTMGR"));
    return number;
}

LAYOUTRULE& LAYOUTRULE::Set(WORD f, int i, int s)
{
    *this = LAYOUTRULE();
    flags = f;
    id = i;
    size = DWORD(s);
    return *this;
}

BOOL LAYOUTRULE::GetMargins(int* mx, int* my) const
{
    if (!IsGroup()) {
        *mx = 0;
        *my = 0;
        return FALSE;
    }
    *mx = int(short(size & 0xFFFF));
    *my = int(short((size >> 16) & 0xFFFF));
    return TRUE;
}

namespace {

bool isEnd(const LAYOUTRULE* r)
{
    return r->flags == LR_ENDTABLE || r->flags == LR_ENDGROUP;
}

// The extent along or across a direction.
LONG& along(LAYOUTSIZE& s, bool vertical) { return vertical ? s.cy : s.cx; }
LONG& across(LAYOUTSIZE& s, bool vertical) { return vertical ? s.cx : s.cy; }

// A window that was hidden on purpose (as a cleared visible style), as
// opposed to one that only waits for its parent to be shown.
bool explicitlyHidden(const QWidget* w)
{
    return w->testAttribute(Qt::WA_WState_Hidden) && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

CLayoutEngine::CLayoutEngine(LAYOUTRULE* table)
    : m_table(table)
{
    if (m_table)
        LinkLayoutRules(m_table, nullptr);
}

LAYOUTRULE* CLayoutEngine::LinkLayoutRules(LAYOUTRULE* first, LAYOUTRULE* parent)
{
    LAYOUTRULE* prev = nullptr;
    LAYOUTRULE* r = first;
    while (!isEnd(r)) {
        r->prev = prev;
        r->next = nullptr;
        if (prev)
            prev->next = r;
        prev = r;
        if (r->IsGroup()) {
            LAYOUTRULE* end = LinkLayoutRules(r + 1, r);
            r = end ? end + 1 : r + 1;
            // A table whose group ran into the table end stops here.
            if (!end)
                break;
        } else {
            ++r;
        }
    }
    if (!parent)
        return nullptr;
    return r->flags == LR_ENDGROUP ? r : nullptr;
}

QWidget* CLayoutEngine::FindChild(QWidget* dlg, int id)
{
    if (!dlg || id == 0)
        return nullptr;
    for (QObject* o : dlg->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && qfu::controlId(w) == id)
            return w;
    }
    return nullptr;
}

void CLayoutEngine::InitFromDialog(QWidget* dlg)
{
    ReadControlRects(dlg);
    for (LAYOUTRULE* r = m_table; r && r->flags != LR_ENDTABLE; ++r) {
        if (!r->IsGroup() && r->GroupType() != LR_ENDGROUP && r->Kind() == LR_KEEPSIZE)
            r->size = DWORD(r->rect.Width() & 0xFFFF) | (DWORD(r->rect.Height() & 0xFFFF) << 16);
    }
}

void CLayoutEngine::ReadControlRects(QWidget* dlg)
{
    for (LAYOUTRULE* r = m_table; r && r->flags != LR_ENDTABLE; ++r) {
        if (QWidget* child = FindChild(dlg, r->id))
            r->rect = LAYOUTRECT::FromQRect(child->geometry());
    }
}

int CLayoutEngine::CountControls() const
{
    int n = 0;
    for (const LAYOUTRULE* r = m_table; r && r->flags != LR_ENDTABLE; ++r)
        if (r->id != 0)
            ++n;
    return n;
}

LAYOUTRULE* CLayoutEngine::FindRule(int id) const
{
    for (LAYOUTRULE* r = m_table; r && r->flags != LR_ENDTABLE; ++r)
        if (r->id == id)
            return r;
    return nullptr;
}

LAYOUTRULE* CLayoutEngine::FindParentGroup(LAYOUTRULE* rule) const
{
    if (!rule)
        return nullptr;
    LAYOUTRULE* first = rule;
    while (first->prev)
        first = first->prev;
    if (first == m_table)
        return nullptr;
    return first - 1;
}

int CLayoutEngine::MoveControls(QWidget* dlg)
{
    const int count = CountControls();
    if (!m_table || !dlg || count <= 0)
        return count;
    // Qt repaints once after the pass anyway: every move below only marks
    // regions dirty until control returns to the event loop.
    for (LAYOUTRULE* r = m_table; r->flags != LR_ENDTABLE; ++r) {
        if (r->id != 0) {
            if (QWidget* child = FindChild(dlg, r->id)) {
                child->setGeometry(r->rect.ToQRect());
                child->update();
            }
        } else {
            dlg->update(r->rect.ToQRect());
        }
    }
    return TRUE;
}

BOOL CLayoutEngine::QuerySizeInfo(LAYOUTSIZES* sizes, QWidget* dlg, int id)
{
    LAYOUTNOTIFY n;
    n.id = id;
    n.code = LAYOUT_QUERY_SIZE;
    n.sizes = *sizes;
    const UINT msg = RegisterLayoutMessage();
    LRESULT answered = SendMessage(dlg, msg, WPARAM(id), LPARAM(&n));
    if (!answered) {
        if (QWidget* child = FindChild(dlg, id))
            answered = SendMessage(child, msg, WPARAM(id), LPARAM(&n));
    }
    if (!answered)
        return FALSE;
    *sizes = n.sizes;
    return TRUE;
}

void CLayoutEngine::ComputeSizes(LAYOUTSIZES* out, LAYOUTRULE* rule, QWidget* dlg)
{
    *out = LAYOUTSIZES();
    out->maximum = {LR_MAXSIZE, LR_MAXSIZE};
    if (rule->IsGroup()) {
        const bool vertical = rule->IsVerticalGroup();
        for (LAYOUTRULE* c = rule + 1; c && !isEnd(c); c = c->next) {
            LAYOUTSIZES cs;
            ComputeSizes(&cs, c, dlg);
            along(out->minimum, vertical) += along(cs.minimum, vertical);
            along(out->desired, vertical) += along(cs.desired, vertical);
            along(out->maximum, vertical) =
                std::min<LONG>(LR_MAXSIZE, along(out->maximum, vertical) + along(cs.maximum, vertical));
            across(out->minimum, vertical) = std::max(across(out->minimum, vertical), across(cs.minimum, vertical));
            across(out->desired, vertical) = std::max(across(out->desired, vertical), across(cs.desired, vertical));
            across(out->maximum, vertical) = std::min(across(out->maximum, vertical), across(cs.maximum, vertical));
        }
        int mx = 0, my = 0;
        rule->GetMargins(&mx, &my);
        if (mx > 0)
            out->minimum.cx += 2 * mx;
        if (my > 0)
            out->minimum.cy += 2 * my;
        out->desired.cx += 2 * std::abs(mx);
        out->desired.cy += 2 * std::abs(my);
        return;
    }

    out->desired = {rule->rect.Width(), rule->rect.Height()};
    LAYOUTRULE* parent = FindParentGroup(rule);
    const bool vertical = parent && parent->IsVerticalGroup();
    const LAYOUTSIZE parentExtent = parent ? LAYOUTSIZE{parent->rect.Width(), parent->rect.Height()} : LAYOUTSIZE{};
    switch (rule->Kind()) {
    case LR_FIXED: {
        const LONG s = LONG(rule->size);
        along(out->desired, vertical) = std::abs(s);
        along(out->maximum, vertical) = std::abs(s);
        along(out->minimum, vertical) = s >= 0 ? s : 0;
        break;
    }
    case LR_PERCENT: {
        LAYOUTSIZE pe = parentExtent;
        along(out->desired, vertical) = along(pe, vertical) * LONG(rule->size) / 100;
        across(out->desired, vertical) = across(pe, vertical);
        break;
    }
    case LR_KEEPSIZE:
        if (rule->size != 0)
            out->desired = {LONG(rule->size & 0xFFFF), LONG((rule->size >> 16) & 0xFFFF)};
        break;
    default:
        break;
    }
    if (rule->id != 0 && dlg) {
        if (QWidget* child = FindChild(dlg, rule->id)) {
            if (explicitlyHidden(child) && dlg->isVisible()) {
                out->desired = {0, 0};
                if (rule->Kind() == LR_FIXED) {
                    out->minimum = {0, 0};
                    out->maximum = {0, 0};
                }
            } else {
                out->current = parentExtent;
                QuerySizeInfo(out, dlg, rule->id);
            }
        }
    }
    // Clamp as unsigned values, each axis apart: the minimum wins over the
    // maximum.
    auto clamp = [](LONG& d, LONG mn, LONG mx) {
        if (DWORD(d) > DWORD(mx))
            d = mx;
        if (DWORD(d) < DWORD(mn))
            d = mn;
    };
    clamp(out->desired.cx, out->minimum.cx, out->maximum.cx);
    clamp(out->desired.cy, out->minimum.cy, out->maximum.cy);
}

void CLayoutEngine::LayoutGroup(LAYOUTRULE* group, QWidget* dlg)
{
    if (!group || !group->IsGroup())
        return;
    LAYOUTRECT inner = group->rect;
    int mx = 0, my = 0;
    if (group->GetMargins(&mx, &my)) {
        mx = std::min(std::abs(mx), int(inner.Width() / 2));
        my = std::min(std::abs(my), int(inner.Height() / 2));
        if (mx < 0)
            mx = 0;
        if (my < 0)
            my = 0;
        inner.left += mx;
        inner.right -= mx;
        inner.top += my;
        inner.bottom -= my;
    }
    const bool vertical = group->IsVerticalGroup();
    int remaining = vertical ? inner.Height() : inner.Width();
    if (remaining < 0)
        remaining = 0;

    auto children = [group](auto fn) {
        for (LAYOUTRULE* c = group + 1; c && !isEnd(c); c = c->next)
            fn(c);
    };

    // First pass: the minimums, in table order, while the space lasts.
    children([&](LAYOUTRULE* c) {
        LAYOUTSIZES cs;
        ComputeSizes(&cs, c, dlg);
        const int amount = std::min(int(along(cs.minimum, vertical)), remaining);
        if (vertical)
            c->rect.bottom = c->rect.top + amount;
        else
            c->rect.right = c->rect.left + amount;
        remaining -= amount;
    });
    // Second pass: every child grows to its desired size; the last fill child
    // takes what is left.
    LAYOUTRULE* fill = nullptr;
    children([&](LAYOUTRULE* c) {
        if (c->Kind() == LR_FILL)
            fill = c;
        else
            GrowChild(c, vertical, &remaining, dlg);
    });
    if (fill)
        GrowChild(fill, vertical, &remaining, dlg);

    PositionChildren(group, &inner, vertical);
    children([&](LAYOUTRULE* c) {
        if (c->IsGroup())
            LayoutGroup(c, dlg);
    });
}

void CLayoutEngine::GrowChild(LAYOUTRULE* child, BOOL vertical, int* remaining, QWidget* dlg)
{
    LAYOUTSIZES cs;
    ComputeSizes(&cs, child, dlg);
    const int current = vertical ? child->rect.Height() : child->rect.Width();
    const int target = child->Kind() == LR_FILL ? current + *remaining : int(along(cs.desired, vertical));
    const int growth = std::clamp(target - current, 0, std::max(0, *remaining));
    if (vertical)
        child->rect.bottom += growth;
    else
        child->rect.right += growth;
    *remaining -= growth;
}

void CLayoutEngine::PositionChildren(LAYOUTRULE* group, const LAYOUTRECT* inner, BOOL vertical)
{
    LONG pos = vertical ? inner->top : inner->left;
    for (LAYOUTRULE* c = group + 1; c && !isEnd(c); c = c->next) {
        if (vertical) {
            const LONG extent = c->rect.Height();
            c->rect = {inner->left, pos, inner->right, pos + extent};
            pos += extent;
        } else {
            const LONG extent = c->rect.Width();
            c->rect = {pos, inner->top, pos + extent, inner->bottom};
            pos += extent;
        }
    }
}

void CLayoutEngine::ComputeWindowSizes(QWidget* wnd, LAYOUTSIZES* out)
{
    ComputeSizes(out, m_table, wnd);
    if (wnd && wnd->isWindow() && wnd->isVisible()) {
        // The caption and frame the window manager adds around the client area.
        const QSize extra = wnd->frameGeometry().size() - wnd->geometry().size();
        out->minimum.cx += extra.width();
        out->minimum.cy += extra.height();
    }
}

MINMAXINFO* CLayoutEngine::FillMinMaxInfo(QWidget* wnd, MINMAXINFO* info)
{
    LAYOUTSIZES sizes;
    ComputeWindowSizes(wnd, &sizes);
    info->ptMinTrackSize = QPoint(sizes.minimum.cx, sizes.minimum.cy);
    info->ptMaxTrackSize = QPoint(sizes.maximum.cx, sizes.maximum.cy);
    return info;
}

void CLayoutEngine::MoveSplitter(LAYOUTRULE* bar, int dx, int dy, QWidget* dlg)
{
    if (!bar || !bar->prev || !bar->next)
        return;
    LAYOUTRULE* prev = bar->prev;
    LAYOUTRULE* next = bar->next;
    LAYOUTRULE* parent = FindParentGroup(bar);
    if (parent && parent->IsVerticalGroup()) {
        prev->rect.bottom += dy;
        next->rect.top += dy;
        bar->rect.top += dy;
        bar->rect.bottom += dy;
    } else {
        prev->rect.right += dx;
        next->rect.left += dx;
        bar->rect.left += dx;
        bar->rect.right += dx;
    }
    if (prev->IsGroup())
        LayoutGroup(prev, dlg);
    if (next->IsGroup())
        LayoutGroup(next, dlg);
}

void CLayoutEngine::LayoutDialog(QWidget* dlg, const QRect& rect)
{
    if (!m_table)
        return;
    m_table->rect = LAYOUTRECT::FromQRect(rect);
    LayoutGroup(m_table, dlg);
    MoveControls(dlg);
}
