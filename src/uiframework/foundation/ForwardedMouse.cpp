#include "uiframework/foundation/ForwardedMouse.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>

namespace {

// One device for every forwarded event, made on first use and owned by the
// application (a later application gets a new one).
const QPointingDevice* ForwardingDevice()
{
    static QPointer<QPointingDevice> device;
    if (!device)
        device = new QPointingDevice(QStringLiteral("forwarded mouse"), 0, QInputDevice::DeviceType::Mouse,
                                     QPointingDevice::PointerType::Generic,
                                     QInputDevice::Capability::Position | QInputDevice::Capability::Scroll, 1, 3,
                                     QString(), QPointingDeviceUniqueId(), QCoreApplication::instance());
    return device;
}

} // namespace

namespace qfu {

bool SendForwardedMouse(QObject* target, QEvent::Type type, QPointF local, QPointF global, Qt::MouseButton button,
                        Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (!target)
        return false;
    QMouseEvent event(type, local, local, global, button, buttons, modifiers, ForwardingDevice());
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

} // namespace qfu
