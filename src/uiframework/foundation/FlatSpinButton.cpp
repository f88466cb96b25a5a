#include "uiframework/foundation/GridHelpers.h"

#include "uiframework/foundation/VisualManager.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {
// Held buttons step again after this delay, then at the repeat rate.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 80;
} // namespace

CUIFFlatSpinButton::CUIFFlatSpinButton(QWidget* parent)
    : QWidget(parent)
    , m_repeat(new QTimer(this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    connect(m_repeat, &QTimer::timeout, this, [this] { Repeat(); });
}

void CUIFFlatSpinButton::SetBuddy(QLineEdit* buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
    // A click on the spin keeps the keyboard in the edit.
    setFocusProxy(m_buddy);
}

void CUIFFlatSpinButton::SetRange32(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
}

void CUIFFlatSpinButton::GetRange32(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int CUIFFlatSpinButton::GetPos() const
{
    const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    const int value = m_buddy ? m_buddy->text().trimmed().toInt() : lo;
    return std::clamp(value, lo, hi);
}

void CUIFFlatSpinButton::Step(int delta)
{
    if (!m_buddy || !isEnabled())
        return;
    const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    // A reversed range steps the other way, as the up arrow goes towards upper.
    const int sign = m_upper >= m_lower ? 1 : -1;
    const int next = std::clamp(GetPos() + sign * delta, lo, hi);
    m_buddy->setText(QString::number(next));
}

int CUIFFlatSpinButton::DrawState() const
{
    int state = 0;
    if (m_bUpPressed)
        state |= 1;
    if (m_bDownPressed)
        state |= 2;
    if (m_bUpHot)
        state |= 4;
    if (m_bDownHot)
        state |= 8;
    if (!isEnabled())
        state |= 16;
    return state;
}

void CUIFFlatSpinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CUIFVisualManager::GetActiveManager()->OnDrawSpinButtons(&p, rect(), DrawState(), FALSE, this);
}

void CUIFFlatSpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int mid = height() / 2;
    m_bUpPressed = event->position().y() < mid;
    m_bDownPressed = !m_bUpPressed;
    update();
    Step(m_bUpPressed ? 1 : -1);
    m_repeat->start(kFirstRepeatMs);
}

void CUIFFlatSpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    CancelPress();
    m_bUpHot = m_bDownHot = FALSE;
    QWidget::mouseReleaseEvent(event);
}

void CUIFFlatSpinButton::mouseMoveEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    const bool upper = event->position().y() < height() / 2;
    const BOOL upHot = inside && upper, downHot = inside && !upper;
    const bool changed = upHot != m_bUpHot || downHot != m_bDownHot;
    m_bUpHot = upHot;
    m_bDownHot = downHot;
    if (event->buttons() & Qt::LeftButton) {
        m_bUpPressed = m_bUpHot;
        m_bDownPressed = m_bDownHot;
    }
    if (changed)
        update();
    QWidget::mouseMoveEvent(event);
}

void CUIFFlatSpinButton::leaveEvent(QEvent* event)
{
    // Leaving clears the hot halves; a held button stays pressed until release.
    if (m_bUpHot || m_bDownHot) {
        m_bUpHot = m_bDownHot = FALSE;
        update();
    }
    QWidget::leaveEvent(event);
}

bool CUIFFlatSpinButton::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the buddy also sends events while it is destroyed,
    // when it may no longer be looked at as a line edit.
    if (event->type() == QEvent::KeyPress && watched == m_buddy) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CUIFFlatSpinButton::CancelPress()
{
    m_repeat->stop();
    if (m_bUpPressed || m_bDownPressed) {
        m_bUpPressed = m_bDownPressed = FALSE;
        update();
    }
}

void CUIFFlatSpinButton::Repeat()
{
    if (!m_bUpPressed && !m_bDownPressed) {
        m_repeat->stop();
        return;
    }
    m_repeat->setInterval(kRepeatMs);
    Step(m_bUpPressed ? 1 : -1);
}
