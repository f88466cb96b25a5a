#include "controls/lists/BufferedListCtrl.h"

#include "controls/ControlStrings.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

CBufferedListCtrl::CBufferedListCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // Selected rows keep their highlight colour while another window has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] { m_state.scrolling = TRUE; });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { m_state.scrolling = FALSE; });
}

void CBufferedListCtrl::SetEmptyText(BOOL on, UINT id)
{
    m_state.SetEmptyText(on, id);
    viewport()->update();
}

QString CBufferedListCtrl::GetShownEmptyText() const
{
    const UINT id = m_state.ShownHintId(topLevelItemCount());
    return id == 0 ? QString() : LoadControlString(id);
}

UINT CBufferedListCtrl::VirtualKeyOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return UINT('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return UINT('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return UINT(0x70 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}

void CBufferedListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (QWidget* parent = parentWidget())
        PostMessage(parent, WM_LIST_KEYDOWN, WPARAM(VirtualKeyOf(event->key())), 0);
    QTreeWidget::keyPressEvent(event);
}

void CBufferedListCtrl::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    const QString hint = GetShownEmptyText();
    if (hint.isEmpty())
        return;
    QPainter p(viewport());
    PaintBufferedListHint(p, viewport()->rect(), hint);
}
