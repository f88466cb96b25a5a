#include "controls/LinkLabel.h"

#include "platform/ui/Beep.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/GdiHelpers.h"
#include "platform/ui/PromptService.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CLinkLabel::CLinkLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    Restyle();
}

void CLinkLabel::SetAutoSize(BOOL on)
{
    m_autoSize = on;
    FitToText();
}

void CLinkLabel::SetColours(COLORREF link, COLORREF hover, COLORREF visited)
{
    m_colours[0] = link;
    m_colours[1] = hover;
    m_colours[2] = visited;
    Restyle();
}

void CLinkLabel::SetUnderline(BOOL on)
{
    m_underline = on;
    Restyle();
}

void CLinkLabel::SetURL(const QString& target)
{
    m_url = target;
    setToolTip(target);
    if (text().isEmpty())
        setText(target);
    FitToText();
}

void CLinkLabel::SetLinkText(const QString& text)
{
    setText(text.isEmpty() ? m_url : text);
    FitToText();
}

void CLinkLabel::Open()
{
    if (m_url.isEmpty())
        return;
    if (!qfu::OpenWithDesktop(m_url)) {
        // Only a link that really opened turns to the visited colour. The
        // desktop layer has told the user already, naming the address: one
        // box, not two.
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    m_visited = true;
    Restyle();
    emit opened(m_url);
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Open();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CLinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Open();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CLinkLabel::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    Restyle();
    QLabel::enterEvent(event);
}

void CLinkLabel::leaveEvent(QEvent* event)
{
    m_hover = false;
    Restyle();
    QLabel::leaveEvent(event);
}

void CLinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void CLinkLabel::Restyle()
{
    const COLORREF c = m_hover ? m_colours[1] : m_visited ? m_colours[2] : m_colours[0];
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText,
                 c == COLORREF(-1) ? QPalette().color(QPalette::Highlight) : ToQColor(c));
    setPalette(pal);
    QFont f = font();
    if (f.underline() != bool(m_underline)) {
        f.setUnderline(m_underline);
        setFont(f);
    }
    update();
}

void CLinkLabel::FitToText()
{
    if (!m_autoSize)
        return;
    const QSize want = sizeHint();
    QRect r = geometry();
    if (alignment() & Qt::AlignRight)
        r.setLeft(r.right() + 1 - want.width());
    else if (alignment() & Qt::AlignHCenter)
        r.moveLeft(r.center().x() - want.width() / 2);
    r.setSize(want);
    setGeometry(r);
}
