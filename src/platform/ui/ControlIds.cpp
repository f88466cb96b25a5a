#include "platform/ui/ControlIds.h"

#include <QAction>
#include <QQueue>
#include <QVariant>

namespace qfu {

namespace {

constexpr const char* kControlIdProperty = "qfuControlId";
constexpr const char* kCommandIdProperty = "qfuCommandId";

// Visits parent's descendants breadth-first until visit() returns true.
template <class Visit>
QObject* breadthFirst(QObject* parent, Visit visit)
{
    if (!parent)
        return nullptr;
    QQueue<QObject*> queue;
    queue.enqueue(parent);
    while (!queue.isEmpty()) {
        QObject* o = queue.dequeue();
        if (o != parent && visit(o))
            return o;
        for (QObject* c : o->children())
            queue.enqueue(c);
    }
    return nullptr;
}

} // namespace

void setControlId(QObject* control, int id)
{
    if (control)
        control->setProperty(kControlIdProperty, id);
}

int controlId(const QObject* control, int fallback)
{
    if (!control)
        return fallback;
    const QVariant v = control->property(kControlIdProperty);
    return v.isValid() ? v.toInt() : fallback;
}

QObject* findControlObject(QObject* parent, int id)
{
    return breadthFirst(parent, [id](QObject* o) {
        const QVariant v = o->property(kControlIdProperty);
        return v.isValid() && v.toInt() == id;
    });
}

void setCommandId(QAction* action, UINT id)
{
    if (action)
        action->setProperty(kCommandIdProperty, id);
}

UINT commandId(const QAction* action)
{
    return action ? action->property(kCommandIdProperty).toUInt() : 0;
}

QAction* findAction(QObject* parent, UINT id)
{
    if (!parent)
        return nullptr;
    auto matches = [id](QObject* o) {
        auto* a = qobject_cast<QAction*>(o);
        return a && commandId(a) == id;
    };
    // Actions are often owned by one object and shown in another widget (a
    // menu bar shows its menus' actions), so each widget's action list counts
    // as well as the ownership tree.
    auto inWidgetActions = [&](QObject* o) -> QAction* {
        if (auto* w = qobject_cast<QWidget*>(o))
            for (QAction* a : w->actions())
                if (matches(a))
                    return a;
        return nullptr;
    };
    if (QAction* a = inWidgetActions(parent))
        return a;
    QAction* found = nullptr;
    breadthFirst(parent, [&](QObject* o) {
        if (matches(o))
            found = static_cast<QAction*>(o);
        else
            found = inWidgetActions(o);
        return found != nullptr;
    });
    return found;
}

} // namespace qfu
