#include "controls/tabstrip/TabStrip.h"

#include "controls/ControlStrings.h"
#include "platform/messages/Messages.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

QRect ltrb(int l, int t, int r, int b)
{
    return QRect(l, t, r - l, b - t);
}

QColor toColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

CTabStrip::CTabStrip(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab reaches the strip; Left and Right pick the tab beside.
    setFocusPolicy(Qt::TabFocus);
}

CTabStrip::~CTabStrip() = default;

BOOL CTabStrip::SetSkin(const TabControlStyle* style)
{
    if (!style)
        return TRUE;
    const QString* paths[] = {&style->background, &style->left, &style->middle, &style->right, &style->separator};
    QImage* images[] = {&m_background, &m_left, &m_middle, &m_right, &m_separator};
    for (int i = 0; i < 5; ++i) {
        QImage loaded(*paths[i]);
        if (!loaded.isNull())
            *images[i] = loaded;
    }
    m_colorNormal = style->color_normal;
    m_colorSelect = style->color_select;
    m_textOffset = style->height_off;
    m_selectedOffset = style->height_delta;
    update();
    return TRUE;
}

void CTabStrip::AddTab(const QString& text, UINT tipStringId)
{
    if (m_texts.size() >= kMaxTabs)
        return;
    m_texts << text;
    m_tipIds << tipStringId;
}

void CTabStrip::AddTabById(UINT textStringId, UINT tipStringId)
{
    AddTab(LoadControlString(textStringId), tipStringId);
}

QFont CTabStrip::TabFont(bool underline) const
{
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Normal);
    f.setUnderline(underline);
    return f;
}

QSize CTabStrip::TextExtent(const QString& text) const
{
    // Measured in the font the tabs are drawn in, so that the caps and
    // separators fit the text whatever the desktop's default font.
    const QFontMetrics fm(TabFont(false));
    return QSize(fm.horizontalAdvance(text), fm.height());
}

void CTabStrip::UpdateTabs(int)
{
    const int leftW = m_left.width();
    const int rightW = m_right.width();
    int x = 3;
    for (int i = 0; i < m_texts.size(); ++i) {
        const QSize e = TextExtent(m_texts[i]);
        m_tipRects[i] = ltrb(x + leftW + 10, 4, x + leftW + 10 + e.width() + 20, 7 + e.height());
        x += leftW + rightW + e.width() + 2;
    }
    m_tooltipsOn = true;
}

void CTabStrip::RemoveAllTabs()
{
    m_tooltipsOn = false;
    m_texts.clear();
    m_tipIds.clear();
    for (QRect& r : m_hitRects)
        r = QRect();
    for (QRect& r : m_tipRects)
        r = QRect();
    m_hot = -1;
    update();
}

void CTabStrip::SetCurSel(int index)
{
    if (m_texts.isEmpty())
        return;
    const int n = int(m_texts.size());
    m_selected = ((index % n) + n) % n;
    update();
}

void CTabStrip::SetCurSelNoWrap(int index)
{
    m_selected = index;
    update();
}

QRect CTabStrip::GetTabHitRect(int index) const
{
    return index >= 0 && index < kMaxTabs ? m_hitRects[index] : QRect();
}

QRect CTabStrip::GetTooltipRect(int index) const
{
    return index >= 0 && index < kMaxTabs ? m_tipRects[index] : QRect();
}

QString CTabStrip::GetTooltipText(int index) const
{
    if (!m_tooltipsOn || index < 0 || index >= m_tipIds.size())
        return QString();
    return LoadControlString(m_tipIds[index]);
}

void CTabStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int L = 0, T = 0, R = width();
    p.fillRect(rect(), palette().window());

    // Background: fixed caps of 6 columns, the middle stretched.
    if (!m_background.isNull()) {
        const int bw = m_background.width(), bh = m_background.height();
        p.drawImage(QPoint(L, T), m_background, QRect(0, 0, std::min(6, bw), bh));
        if (bw > 12)
            p.drawImage(QRect(L + 6, T, R - L - 12, bh), m_background, QRect(6, 0, bw - 12, bh));
        p.drawImage(QPoint(R - 6, T), m_background, QRect(std::max(0, bw - 6), 0, std::min(6, bw), bh));
    }

    const int count = int(m_texts.size());
    if (count == 0)
        return;
    const int leftW = m_left.width();
    const int rightW = m_right.width();
    const QFont plain = TabFont(false);
    const QFont underlined = TabFont(true);
    int x = L + 3;
    int selectedStart = -1;
    for (int i = 0; i < count; ++i) {
        const QSize e = TextExtent(m_texts[i]);
        if (i == m_selected) {
            selectedStart = x;
            x += leftW + rightW + e.width() + 18;
        } else {
            m_hitRects[i] = ltrb(x + leftW + 10, T + 4, x + leftW + 10 + e.width(), T + 7 + e.height());
            const bool hot = i == m_hot;
            p.setFont(hot ? underlined : plain);
            p.setPen(toColor(hot ? m_colorSelect : m_colorNormal));
            p.drawText(QRect(m_hitRects[i].left(), T + 4 + m_textOffset, 1000, 100), Qt::AlignLeft | Qt::AlignTop,
                       m_texts[i]);
            x += leftW + rightW + e.width() + 2;
        }
        if (i != count - 1 && i != m_selected && !m_separator.isNull())
            p.drawImage(QPoint(x, T + m_textOffset), m_separator);
    }

    if (selectedStart >= 0) {
        const QSize e = TextExtent(m_texts[m_selected]);
        const int S = selectedStart;
        const int W = e.width() + 18;
        const int y = T + m_selectedOffset;
        const int leftH = m_left.height();
        if (!m_left.isNull())
            p.drawImage(QPoint(S, y), m_left);
        if (!m_middle.isNull() && leftH > 0)
            p.drawImage(QRect(S + leftW, y, W, leftH), m_middle);
        if (!m_right.isNull())
            p.drawImage(QPoint(S + leftW + W, y), m_right, QRect(0, 0, W, leftH));
        m_hitRects[m_selected] = ltrb(S + leftW + 12, T + 2, S + leftW + 12 + e.width(), T + 6 + e.height());
        p.setFont(plain);
        p.setPen(toColor(m_colorSelect));
        p.drawText(QRect(S + leftW + 12, T + 4 + m_textOffset, 1000, 100), Qt::AlignLeft | Qt::AlignTop,
                   m_texts[m_selected]);
    }
    if (hasFocus() && m_keyboardFocus && m_selected >= 0 && m_selected < count) {
        // The keyboard's tab: a dotted frame round the chosen tab's text.
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_hitRects[m_selected].adjusted(-2, 0, 1, -1));
    }
}

void CTabStrip::OnMouseMove(const QPoint& p)
{
    if (p == m_lastMouse)
        return;
    m_lastMouse = p;
    for (int i = 0; i < m_texts.size(); ++i) {
        if (m_hitRects[i].contains(p)) {
            if (i != m_hot) {
                m_hot = i;
                update();
            }
            return;
        }
    }
    if (m_hot != -1) {
        m_hot = -1;
        update();
    }
}

void CTabStrip::OnLButtonUp()
{
    if (m_hot < 0 || m_hot == m_selected)
        return;
    m_selected = m_hot;
    update();
    if (m_notifyMessage && parentWidget())
        PostMessage(parentWidget(), m_notifyMessage, WPARAM(m_selected), 0);
}

void CTabStrip::keyPressEvent(QKeyEvent* event)
{
    const int count = int(m_texts.size());
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0 || count == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int next = std::clamp(m_selected + step, 0, count - 1);
    if (next == m_selected) {
        m_keyboardFocus = true;
        update();
        return;
    }
    // As a click on that tab: the owner is told.
    m_keyboardFocus = true;
    m_selected = next;
    update();
    if (m_notifyMessage && parentWidget())
        PostMessage(parentWidget(), m_notifyMessage, WPARAM(m_selected), 0);
}

void CTabStrip::focusInEvent(QFocusEvent* event)
{
    // The frame shows when the keyboard brought the focus, not when the
    // window merely became active.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void CTabStrip::focusOutEvent(QFocusEvent* event)
{
    m_keyboardFocus = false;
    update();
    QWidget::focusOutEvent(event);
}

void CTabStrip::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
}

void CTabStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A release outside every tab selects nothing, whatever was hot before.
    OnMouseMove(event->position().toPoint());
    OnLButtonUp();
}

void CTabStrip::leaveEvent(QEvent* event)
{
    // Leaving the strip clears the hover, as the mouse capture once told it.
    m_lastMouse = QPoint(-1, -1);
    if (m_hot != -1) {
        m_hot = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

bool CTabStrip::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (int i = 0; i < m_texts.size(); ++i) {
            if (m_tipRects[i].contains(help->pos())) {
                const QString tip = GetTooltipText(i);
                if (!tip.isEmpty()) {
                    QToolTip::showText(help->globalPos(), tip, this, m_tipRects[i]);
                    return true;
                }
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}
