#include "controls/buttonbar/CoolButtonBar.h"

#include "platform/log/Log.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"

#include <QHelpEvent>
#include <QImageReader>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

std::function<QString(UINT)>& stringLoader()
{
    static std::function<QString(UINT)> loader;
    return loader;
}

} // namespace

CCoolButtonBar::CCoolButtonBar(QObject* parent)
    : QObject(parent)
{
}

CCoolButtonBar::~CCoolButtonBar()
{
    UnsubclassWindow();
}

void CCoolButtonBar::SetStringLoader(std::function<QString(UINT)> loader)
{
    stringLoader() = std::move(loader);
}

BOOL CCoolButtonBar::LoadFiles(int count, const QRect* rects, const QString* statePaths, const QString* tips,
                               bool keepStates)
{
    // The pictures' headers now, their pixels when first drawn: a skin has
    // dozens of bars, most of them in views not yet shown, and decoding them
    // all was a tenth of the start-up.
    QString paths[4];
    for (int s = 0; s < 4; ++s) {
        if (!statePaths || statePaths[s].isEmpty())
            continue;
        if (QImageReader(statePaths[s]).canRead())
            paths[s] = statePaths[s];
        else
            LogError("Button bar picture not loaded: %s", qUtf8Printable(statePaths[s]));
    }
    return Load(count, rects, nullptr, paths, tips, keepStates);
}

const QImage& CCoolButtonBar::GetStateBitmap(State state) const
{
    QString& path = m_statePaths[state];
    if (!path.isEmpty()) {
        m_states[state] = QImage(path);
        if (m_states[state].isNull())
            LogError("Button bar picture not loaded: %s", qUtf8Printable(path));
        path.clear();
    }
    return m_states[state];
}

BOOL CCoolButtonBar::Init(int count, const QRect* rects, const QString* statePaths, const QString* tips)
{
    return LoadFiles(count, rects, statePaths, tips, false);
}

BOOL CCoolButtonBar::Init(int count, const QRect* rects, const QImage* stateImages, const QString* tips)
{
    return Load(count, rects, stateImages, nullptr, tips, false);
}

BOOL CCoolButtonBar::OnBitmapChanged(int count, const QRect* rects, const QString* statePaths, const QString* tips)
{
    return LoadFiles(count, rects, statePaths, tips, true);
}

BOOL CCoolButtonBar::OnBitmapChanged(int count, const QRect* rects, const QImage* stateImages, const QString* tips)
{
    return Load(count, rects, stateImages, nullptr, tips, true);
}

BOOL CCoolButtonBar::Load(int count, const QRect* rects, const QImage* stateImages, const QString* statePaths,
                          const QString* tips, bool keepStates)
{
    if (count > kMaxButtons) {
        LogError("Button bar of %d buttons cut to %d.", count, kMaxButtons);
        count = kMaxButtons;
    }
    count = qMax(0, count);
    QList<Button> buttons;
    for (int i = 0; i < count; ++i) {
        Button b;
        b.rect = rects ? rects[i] : QRect();
        b.tip = tips ? tips[i] : QString();
        b.enabled = keepStates && i < m_buttons.size() ? m_buttons[i].enabled : TRUE;
        buttons.append(b);
    }
    m_buttons = buttons;
    for (int s = 0; s < 4; ++s) {
        m_states[s] = stateImages ? stateImages[s] : QImage();
        m_statePaths[s] = statePaths ? statePaths[s] : QString();
    }
    m_normalSize = m_statePaths[STATE_NORMAL].isEmpty() ? m_states[STATE_NORMAL].size()
                                                         : QImageReader(m_statePaths[STATE_NORMAL]).size();
    if (m_hot >= count)
        m_hot = -1;
    if (m_pressed >= count)
        m_pressed = -1;
    Redraw(TRUE);
    return m_normalSize.isValid() && !m_normalSize.isEmpty() ? TRUE : FALSE;
}

BOOL CCoolButtonBar::SubclassDlgItem(int id, QWidget* owner)
{
    return SubclassWindow(qfu::findControl(owner, id));
}

BOOL CCoolButtonBar::SubclassWindow(QWidget* control)
{
    if (!control)
        return FALSE;
    UnsubclassWindow();
    m_window = control;
    m_windowTracked = control->hasMouseTracking();
    control->setMouseTracking(true);
    // The keyboard reaches the bar with Tab; the arrows pick a button and
    // Space or Enter presses it. The control stays a Tab stop after the bar
    // lets go of it: changing a focus policy while its window is being taken
    // down moves the focus among dying widgets.
    control->setFocusPolicy(Qt::TabFocus);
    control->installEventFilter(this);
    m_hot = m_pressed = m_focus = -1;
    control->update();
    return TRUE;
}

QWidget* CCoolButtonBar::UnsubclassWindow()
{
    QWidget* control = m_window;
    if (!control)
        return nullptr;
    control->removeEventFilter(this);
    control->setMouseTracking(m_windowTracked);
    control->update();
    m_window = nullptr;
    m_hot = m_pressed = m_focus = -1;
    return control;
}

void CCoolButtonBar::SetNotifyMessage(QObject* owner, UINT message)
{
    m_owner = owner;
    m_message = message;
}

void CCoolButtonBar::EnableToolTip(int firstTipId)
{
    m_tipsOn = true;
    m_firstTipId = firstTipId;
}

QSize CCoolButtonBar::GetSize() const
{
    if (m_normalSize.isValid() && !m_normalSize.isEmpty())
        return m_normalSize;
    QRect all;
    for (const Button& b : m_buttons)
        all |= b.rect;
    return QSize(all.right() + 1, all.bottom() + 1).expandedTo(QSize(0, 0));
}

void CCoolButtonBar::EnableButton(int index, BOOL redraw)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    m_buttons[index].enabled = TRUE;
    Redraw(redraw);
}

void CCoolButtonBar::DisableButton(int index, BOOL redraw)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    m_buttons[index].enabled = FALSE;
    if (m_pressed == index)
        m_pressed = -1;
    Redraw(redraw);
}

void CCoolButtonBar::EnableAllButtons(BOOL redraw)
{
    for (Button& b : m_buttons)
        b.enabled = TRUE;
    Redraw(redraw);
}

void CCoolButtonBar::DisableAllButtons(BOOL redraw)
{
    for (Button& b : m_buttons)
        b.enabled = FALSE;
    m_pressed = -1;
    Redraw(redraw);
}

BOOL CCoolButtonBar::IsButtonEnabled(int index) const
{
    return index >= 0 && index < m_buttons.size() && m_buttons[index].enabled;
}

QRect CCoolButtonBar::GetButtonRect(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index].rect : QRect();
}

QString CCoolButtonBar::GetToolTip(int index) const
{
    if (!m_tipsOn || index < 0 || index >= m_buttons.size())
        return QString();
    if (m_firstTipId != 0 && stringLoader()) {
        const QString text = stringLoader()(UINT(m_firstTipId + index));
        if (!text.isEmpty())
            return text;
    }
    return m_buttons[index].tip;
}

int CCoolButtonBar::HitTest(const QPoint& point) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].rect.contains(point))
            return i;
    }
    return -1;
}

void CCoolButtonBar::Redraw(BOOL now)
{
    if (!m_window)
        return;
    if (now)
        m_window->repaint();
    else
        m_window->update();
}

void CCoolButtonBar::SetHot(int index)
{
    if (m_hot == index)
        return;
    m_hot = index;
    Redraw(TRUE);
}

void CCoolButtonBar::Paint(QWidget* control)
{
    QPainter p(control);
    const QImage& normal = GetStateBitmap(STATE_NORMAL);
    int keyboardButton = GetKeyboardButton();
    if (keyboardButton >= m_buttons.size() || (keyboardButton >= 0 && !m_buttons[keyboardButton].enabled))
        keyboardButton = -1;
    // Beyond the pictures the control keeps its own background.
    p.fillRect(control->rect(), control->palette().color(control->backgroundRole()));
    if (normal.isNull())
        return;
    p.drawImage(QPoint(0, 0), normal);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const Button& b = m_buttons[i];
        State state = STATE_NORMAL;
        if (!b.enabled)
            state = STATE_DISABLED;
        else if (m_pressed == i && m_hot == i)
            state = STATE_CLICKED;
        else if (m_hot == i && m_pressed < 0)
            state = STATE_HIGHLIGHTED;
        if (state == STATE_NORMAL && keyboardButton == i)
            state = STATE_HIGHLIGHTED;
        if (state != STATE_NORMAL && !GetStateBitmap(state).isNull())
            p.drawImage(b.rect.topLeft(), GetStateBitmap(state), b.rect);
    }
    if (keyboardButton >= 0) {
        // The button the keyboard is on: highlighted, with a dotted frame.
        QPen pen(control->palette().color(QPalette::WindowText), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_buttons[keyboardButton].rect.adjusted(1, 1, -2, -2));
    }
}

int CCoolButtonBar::NextEnabled(int from, int step) const
{
    for (int i = from + step; i >= 0 && i < m_buttons.size(); i += step)
        if (m_buttons[i].enabled)
            return i;
    return -1;
}

bool CCoolButtonBar::OnKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        const int step = key->key() == Qt::Key_Left || key->key() == Qt::Key_Up ? -1 : 1;
        const int next = NextEnabled(m_focus, step);
        if (next >= 0)
            m_focus = next;
        m_keyboardShown = true;
        Redraw(TRUE);
        return true;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_focus >= 0 && m_focus < m_buttons.size() && m_buttons[m_focus].enabled && m_owner && m_message)
            PostMessage(m_owner, m_message, WPARAM(m_focus), 0);
        return true;
    default:
        return false;
    }
}

int CCoolButtonBar::GetKeyboardButton() const
{
    return m_window && m_window->hasFocus() && m_keyboardShown ? m_focus : -1;
}

bool CCoolButtonBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        Paint(m_window);
        return true;
    case QEvent::MouseMove: {
        const int hit = HitTest(static_cast<QMouseEvent*>(event)->position().toPoint());
        SetHot(hit >= 0 && m_buttons[hit].enabled ? hit : -1);
        return true;
    }
    case QEvent::Leave:
        SetHot(-1);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        m_keyboardShown = false;
        if (me->button() != Qt::LeftButton)
            return true;
        const int hit = HitTest(me->position().toPoint());
        if (hit >= 0 && m_buttons[hit].enabled) {
            m_pressed = hit;
            m_hot = hit;
            Redraw(TRUE);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return true;
        const int hit = HitTest(me->position().toPoint());
        const int pressed = m_pressed;
        m_pressed = -1;
        m_hot = hit >= 0 && m_buttons[hit].enabled ? hit : -1;
        Redraw(TRUE);
        // A click is a press and a release on the same enabled button.
        if (pressed >= 0 && hit == pressed && m_buttons[hit].enabled && m_owner && m_message)
            PostMessage(m_owner, m_message, WPARAM(hit), 0);
        return true;
    }
    case QEvent::FocusIn: {
        // The keyboard's button shows when the keyboard brought the focus
        // (Tab, Shift+Tab), not when the window merely became active.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        m_keyboardShown = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (m_focus < 0 || m_focus >= m_buttons.size() || !m_buttons[m_focus].enabled)
            m_focus = NextEnabled(-1, 1);
        Redraw(TRUE);
        return false;
    }
    case QEvent::FocusOut:
        m_keyboardShown = false;
        Redraw(TRUE);
        return false;
    case QEvent::KeyPress:
        return OnKey(static_cast<QKeyEvent*>(event));
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const int hit = HitTest(help->pos());
        const QString tip = GetToolTip(hit);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, m_window, m_buttons[hit].rect);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
