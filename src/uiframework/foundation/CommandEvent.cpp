#include "uiframework/foundation/CommandEvent.h"

#include <QCoreApplication>
#include <QWidget>

CUIFCommandEvent::CUIFCommandEvent(Kind kind, UINT id) : QEvent(EventType()), kind(kind), id(id)
{
    setAccepted(false);
}

QEvent::Type CUIFCommandEvent::EventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

BOOL SendCommandTo(QWidget* window, UINT id)
{
    if (!window)
        return FALSE;
    CUIFCommandEvent event(CUIFCommandEvent::Run, id);
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
}

const CUIFCommandRouter* QueryCommandRouter(QWidget* window)
{
    if (!window)
        return nullptr;
    CUIFCommandEvent event(CUIFCommandEvent::QueryRouter);
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted() ? event.router : nullptr;
}
