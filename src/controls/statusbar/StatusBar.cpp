#include "controls/statusbar/StatusBar.h"

#include "controls/GdiHelpers.h"
#include "platform/ui/ControlIds.h"

#include <QPainter>
#include <QToolTip>
#include <QHelpEvent>


namespace {

constexpr int kBorderH = 0;
constexpr int kBorderV = 2;
constexpr int kSpacing = 2;
constexpr int kTextInset = 3;

} // namespace

CStatusBar::CStatusBar(QWidget* parent)
    : QWidget(parent)
    , m_background(GetSysColor(COLOR_BTNFACE))
{
}

BOOL CStatusBar::Create(QWidget* parent, UINT id)
{
    if (parent != parentWidget())
        setParent(parent);
    qfu::setControlId(this, int(id));
    show();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    m_panes.clear();
    for (int i = 0; ids && i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        m_panes.append(pane);
    }
    Relayout();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == id)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < m_panes.size() ? m_panes[index].id : 0;
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= m_panes.size())
        return;
    id = m_panes[index].id;
    style = m_panes[index].style;
    width = m_panes[index].width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= m_panes.size())
        return;
    m_panes[index].id = id;
    m_panes[index].style = style;
    m_panes[index].width = qMax(0, width);
    Relayout();
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < m_panes.size() ? m_panes[index].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (index < 0 || index >= m_panes.size())
        return;
    m_panes[index].style = style;
    Relayout();
}

BOOL CStatusBar::SetPaneText(int index, const QString& text, BOOL updateNow)
{
    if (index < 0 || index >= m_panes.size())
        return FALSE;
    if (m_panes[index].text == text)
        return TRUE;
    m_panes[index].text = text;
    if (updateNow)
        update(GetItemRect(index));
    return TRUE;
}

QString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < m_panes.size() ? m_panes[index].text : QString();
}

void CStatusBar::SetPaneIcon(int index, const QImage& icon)
{
    if (index < 0 || index >= m_panes.size())
        return;
    m_panes[index].icon = icon;
    update(GetItemRect(index));
}

void CStatusBar::SetBkColor(COLORREF colour)
{
    m_background = colour;
    update();
}

QRect CStatusBar::GetItemRect(int index) const
{
    // Worked out from the current size: a hidden bar gets no resize events.
    const QList<QRect> rects = PaneRects();
    return index >= 0 && index < rects.size() ? rects[index] : QRect();
}

void CStatusBar::GetBorders(int& horizontal, int& vertical, int& spacing) const
{
    horizontal = kBorderH;
    vertical = kBorderV;
    spacing = kSpacing;
}

QSize CStatusBar::sizeHint() const
{
    int w = 2 * kBorderH;
    for (const Pane& p : m_panes)
        w += p.width + kPaneExtra + kSpacing;
    return QSize(w, qMax(fontMetrics().height() + 2 * kBorderV + 4, 20));
}

QList<QRect> CStatusBar::PaneRects() const
{
    QList<QRect> rects;
    int fixed = 2 * kBorderH;
    int stretching = 0;
    for (int i = 0; i < m_panes.size(); ++i) {
        fixed += m_panes[i].width + kPaneExtra + (i > 0 ? kSpacing : 0);
        if (m_panes[i].style & SBPS_STRETCH)
            ++stretching;
    }
    const int spare = qMax(0, width() - fixed);
    int given = 0;
    int x = kBorderH;
    int stretchSeen = 0;
    for (const Pane& p : m_panes) {
        int w = p.width + kPaneExtra;
        if (p.style & SBPS_STRETCH) {
            // Share the spare width; the last stretching pane takes what rounding left.
            ++stretchSeen;
            const int share = stretchSeen == stretching ? spare - given : spare / stretching;
            w += share;
            given += share;
        }
        rects.append(QRect(x, kBorderV, w, qMax(0, height() - 2 * kBorderV)));
        x += w + kSpacing;
    }
    return rects;
}

void CStatusBar::Relayout()
{
    update();
    OnPanesChanged();
}

void CStatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void CStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FillSolidRect(p, rect(), m_background);
    p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    const QList<QRect> rects = PaneRects();
    for (int i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        const QRect r = rects[i];
        if (!(pane.style & SBPS_NOBORDERS)) {
            if (pane.style & SBPS_POPOUT)
                Draw3dRect(p, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
            else
                Draw3dRect(p, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        QRect content = r.adjusted(kTextInset, 1, -kTextInset, -1);
        if (!pane.icon.isNull()) {
            const QSize s = pane.icon.size().boundedTo(QSize(16, 16));
            p.drawImage(QRect(QPoint(content.left(), content.top() + (content.height() - s.height()) / 2), s),
                        pane.icon);
            content.setLeft(content.left() + s.width() + 2);
        }
        if (!(pane.style & SBPS_DISABLED) && !pane.text.isEmpty())
            p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, pane.text);
    }
}

bool CStatusBar::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QList<QRect> rects = PaneRects();
    for (int i = 0; i < rects.size() && i < m_panes.size(); ++i) {
        if (!rects[i].contains(help->pos()))
            continue;
        const Pane& pane = m_panes[i];
        const int room = rects[i].width() - (pane.icon.isNull() ? 0 : pane.icon.width() + 4) - 4;
        if (!pane.text.isEmpty() && fontMetrics().horizontalAdvance(pane.text) > room) {
            QToolTip::showText(help->globalPos(), pane.text, this, rects[i]);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}
