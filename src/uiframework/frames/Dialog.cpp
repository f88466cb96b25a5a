#include "uiframework/frames/Dialog.h"

#include "uiframework/foundation/CommandEvent.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/frames/DialogMenuHelper.h"

#include <QPainter>

CUIFDialog::CUIFDialog(QWidget* parent)
    : QDialog(parent)
    , m_menuHelper(std::make_unique<CUIFDialogMenuHelper>(this))
{
    theGlobalState.EnsureInitialised();
}

CUIFDialog::~CUIFDialog() = default;

void CUIFDialog::SetBackgroundColor(COLORREF color, BOOL repaint)
{
    m_brush = color == COLORREF(-1) ? QBrush() : QBrush(UIFColor(color));
    if (repaint)
        update();
}

void CUIFDialog::SetBackgroundImage(const QImage& image, BackgroundLocation location, BOOL repaint)
{
    m_image = image;
    m_location = location;
    if (repaint)
        update();
}

BOOL CUIFDialog::HasBackground() const
{
    return (m_brush.style() != Qt::NoBrush || !m_image.isNull()) ? TRUE : FALSE;
}

bool CUIFDialog::event(QEvent* e)
{
    if (e->type() != CUIFCommandEvent::EventType())
        return QDialog::event(e);
    auto* command = static_cast<CUIFCommandEvent*>(e);
    if (command->kind == CUIFCommandEvent::QueryRouter) {
        command->router = router;
        e->setAccepted(router != nullptr);
    } else if (commandSink) {
        commandSink(command->id);
        e->accept();
    } else {
        e->setAccepted(router && router->Execute(command->id));
    }
    return true;
}

void CUIFDialog::paintEvent(QPaintEvent* e)
{
    if (!HasBackground()) {
        QDialog::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QRect client = rect();
    if (m_location != Tile || m_image.isNull()) {
        if (m_brush.style() != Qt::NoBrush)
            p.fillRect(client, m_brush);
    }
    if (m_image.isNull())
        return;
    const int w = m_image.width(), h = m_image.height();
    switch (m_location) {
    case Tile:
        for (int x = client.left(); x <= client.right(); x += w)
            for (int y = client.top(); y <= client.bottom(); y += h)
                p.drawImage(QPoint(x, y), m_image);
        break;
    case TopRight: p.drawImage(QPoint(client.right() + 1 - w, client.top()), m_image); break;
    case BottomLeft: p.drawImage(QPoint(client.left(), client.bottom() + 1 - h), m_image); break;
    case BottomRight: p.drawImage(QPoint(client.right() + 1 - w, client.bottom() + 1 - h), m_image); break;
    default: p.drawImage(client.topLeft(), m_image); break;
    }
}
