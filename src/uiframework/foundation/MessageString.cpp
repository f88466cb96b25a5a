#include "uiframework/foundation/MessageString.h"

#include <QApplication>
#include <QWidget>

CUIFMessageStringEvent::CUIFMessageStringEvent(UINT id) : QEvent(EventType()), id(id)
{
    setAccepted(false);
}

QEvent::Type CUIFMessageStringEvent::EventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

UINT PromptStringId(UINT command)
{
    if (command == UINT(-1) || command == 0)
        return AFX_IDS_IDLEMESSAGE;
    if (command >= 0xF000 && command <= 0xF1EF)
        return 0xEF00 + ((command - 0xF000) >> 4);
    if (command >= 0xFF00)
        return 0xEF1F;
    return command;
}

BOOL SendCommandPrompt(QWidget* from, UINT command)
{
    // Up from popup menus (tool-tip windows here), torn-off bars and
    // floating frames (tool windows), each with a parent, to the window
    // they belong to; a dialog is a window of its own and keeps its bars'
    // prompts.
    auto climbs = [](const QWidget* w) {
        const Qt::WindowType type = w->windowType();
        return w->parentWidget() && (type == Qt::Tool || type == Qt::Popup || type == Qt::ToolTip);
    };
    QWidget* w = from ? from->window() : nullptr;
    while (w && climbs(w))
        w = w->parentWidget()->window();
    if (!w)
        return FALSE;
    CUIFMessageStringEvent event(PromptStringId(command));
    QApplication::sendEvent(w, &event);
    return event.isAccepted();
}
