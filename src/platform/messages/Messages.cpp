#include "platform/messages/Messages.h"

#include "platform/log/Log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <mutex>

CMessageEvent::CMessageEvent(UINT message, WPARAM wParam, LPARAM lParam, QVariant payload)
    : QEvent(eventType())
    , m_message(message)
    , m_wParam(wParam)
    , m_lParam(lParam)
    , m_payload(std::move(payload))
{
}

QEvent::Type CMessageEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

LRESULT CMessageTarget::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload)
{
    const auto it = m_handlers.constFind(message);
    if (it == m_handlers.constEnd())
        return 0;
    // A copy, so a handler may rebind or unbind itself while it runs.
    const Handler handler = it.value();
    return handler(wParam, lParam, payload);
}

void CMessageTarget::MapMessage(UINT message, Handler handler)
{
    if (handler)
        m_handlers.insert(message, std::move(handler));
    else
        m_handlers.remove(message);
}

bool CMessageTarget::DispatchMessageEvent(QEvent* e)
{
    if (e->type() != CMessageEvent::eventType())
        return false;
    auto* m = static_cast<CMessageEvent*>(e);
    m->setResult(OnMessage(m->message(), m->wParam(), m->lParam(), m->payload()));
    return true;
}

LRESULT SendMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam, QVariant payload)
{
    if (!target)
        return 0;
    if (target->thread() != QThread::currentThread()) {
        // A blocking cross-thread send invites deadlocks between a window and
        // its worker; the program's workers post instead.
        LogError("SendMessage(0x%x) to an object of another thread was dropped.", message);
        return 0;
    }
    CMessageEvent e(message, wParam, lParam, std::move(payload));
    QCoreApplication::sendEvent(target, &e);
    return e.result();
}

BOOL PostMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam, QVariant payload)
{
    if (!target)
        return FALSE;
    QCoreApplication::postEvent(target, new CMessageEvent(message, wParam, lParam, std::move(payload)));
    return TRUE;
}

namespace {

void sendToChildren(QObject* parent, UINT message, WPARAM wParam, LPARAM lParam, bool deep)
{
    QList<QPointer<QObject>> children;
    for (QObject* c : parent->children())
        children.append(c);
    for (const QPointer<QObject>& c : children) {
        if (!c)
            continue;
        SendMessage(c, message, wParam, lParam);
        if (deep && c)
            sendToChildren(c, message, wParam, lParam, deep);
    }
}

} // namespace

void SendMessageToDescendants(QObject* root, UINT message, WPARAM wParam, LPARAM lParam, bool deep)
{
    if (root)
        sendToChildren(root, message, wParam, lParam, deep);
}

struct CPostTarget::Link {
    std::mutex mutex;
    QObject* object = nullptr;
};

CPostTarget::CPostTarget(QObject* target)
{
    if (!target)
        return;
    m_link = std::make_shared<Link>();
    m_link->object = target;
    std::weak_ptr<Link> weak = m_link;
    // Runs on the object's thread inside its destructor; from then on posts
    // through this link go nowhere. The connection outlives the links
    // harmlessly (the weak pointer just expires).
    QObject::connect(target, &QObject::destroyed, [weak] {
        if (auto link = weak.lock()) {
            std::lock_guard lock(link->mutex);
            link->object = nullptr;
        }
    });
}

BOOL CPostTarget::Post(UINT message, WPARAM wParam, LPARAM lParam, QVariant payload) const
{
    if (!m_link)
        return FALSE;
    // Posting under the lock keeps the object from being destroyed between the
    // check and the post; an event queued before the destruction is discarded
    // with the object.
    std::lock_guard lock(m_link->mutex);
    if (!m_link->object)
        return FALSE;
    QCoreApplication::postEvent(m_link->object, new CMessageEvent(message, wParam, lParam, std::move(payload)));
    return TRUE;
}

bool CPostTarget::isAlive() const
{
    if (!m_link)
        return false;
    std::lock_guard lock(m_link->mutex);
    return m_link->object != nullptr;
}

BOOL PostMessage(const CPostTarget& target, UINT message, WPARAM wParam, LPARAM lParam, QVariant payload)
{
    return target.Post(message, wParam, lParam, std::move(payload));
}

UINT RegisterWindowMessage(const QString& name)
{
    static std::mutex mutex;
    static QHash<QString, UINT> numbers;
    static UINT next = 0xC000;
    if (name.isEmpty())
        return 0;
    std::lock_guard lock(mutex);
    const auto it = numbers.constFind(name);
    if (it != numbers.constEnd())
        return it.value();
    if (next > 0xFFFF)
        return 0;
    numbers.insert(name, next);
    return next++;
}
