#pragma once
// Numbered messages between windows and from workers to windows: a message
// number with two parameters (wParam, lParam) and, in place of a heap object
// handed over in lParam, an owned payload (a QVariant: a string, a record
// registered as a Qt meta type, ...) that the layer frees.
//
// - SendMessage delivers at once on the calling thread and returns the
//   receiver's answer; it must be called on the target's thread.
// - PostMessage queues the message for the target's thread and returns at
//   once; it may be called from any thread. A target deleted before the
//   message is delivered never sees it. Because a raw pointer may already
//   dangle when a worker posts, workers post through a CPostTarget, which
//   notices the deletion of its object.
// - SendMessageToDescendants sends to every descendant of a root, depth-first
//   in children order.
//
// Receivers: a QObject or QWidget subclass takes CMessageReceiver<Base> as its
// base (in place of Base) and either overrides OnMessage or binds handlers with
// MapMessage. A target that does not handle a message answers 0.

#include "platform/core/WinTypes.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

// The event that carries a message. Sent and posted messages arrive through
// QObject::event, so event filters see them like any other event.
class CMessageEvent : public QEvent {
public:
    CMessageEvent(UINT message, WPARAM wParam, LPARAM lParam, QVariant payload = {});

    static QEvent::Type eventType();

    UINT message() const { return m_message; }
    WPARAM wParam() const { return m_wParam; }
    LPARAM lParam() const { return m_lParam; }
    const QVariant& payload() const { return m_payload; }

    // The receiver's answer, returned by SendMessage.
    LRESULT result() const { return m_result; }
    void setResult(LRESULT r) { m_result = r; }

private:
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    QVariant m_payload;
    LRESULT m_result = 0;
};

// What a receiver answers messages with. Not a QObject itself: see
// CMessageReceiver for the glue to a QObject class.
class CMessageTarget {
public:
    using Handler = std::function<LRESULT(WPARAM, LPARAM, const QVariant& payload)>;

    virtual ~CMessageTarget() = default;

    // Answers one message. The default runs the handler bound with MapMessage
    // and answers 0 for a message without one.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload);

    // Binds (or, with an empty handler, unbinds) the handler of one message.
    void MapMessage(UINT message, Handler handler);

    // Runs OnMessage for a message event and stores the answer in it. True
    // when e is a message event.
    bool DispatchMessageEvent(QEvent* e);

private:
    QHash<UINT, Handler> m_handlers;
};

// Base for receiving classes: class CPageBurn : public CMessageReceiver<QDialog>.
template <class Base>
class CMessageReceiver : public Base, public CMessageTarget {
public:
    using Base::Base;

protected:
    bool event(QEvent* e) override
    {
        if (DispatchMessageEvent(e))
            return true;
        return Base::event(e);
    }
};

// Delivers a message to target at once and returns its answer (0 when target
// is null, is not a receiver, or does not handle the message). Must be called
// on target's thread; from another thread nothing is delivered and 0 returned.
LRESULT SendMessage(QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, QVariant payload = {});

// Queues a message for target's thread. FALSE when target is null. target must
// be alive at the call; from a worker, post through a CPostTarget instead.
BOOL PostMessage(QObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, QVariant payload = {});

// Sends a message to every descendant of root (not to root itself): each child
// in children order, and with deep, that child's descendants right after it.
// A parent's children are listed right after the parent got the message, so
// children a handler creates are reached too; objects a handler deletes before
// their turn are skipped.
void SendMessageToDescendants(QObject* root, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, bool deep = true);

// A thread-safe address to post to: created on the target's thread, copied to
// workers, it forgets its object when the object is destroyed, so a worker
// that posts after the window closed posts to nobody instead of to freed
// memory. An empty CPostTarget posts nowhere.
class CPostTarget {
public:
    CPostTarget() = default;
    explicit CPostTarget(QObject* target);

    // Queues a message as PostMessage does; FALSE when the object is gone.
    BOOL Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, QVariant payload = {}) const;
    bool isAlive() const;

    struct Link;

private:
    std::shared_ptr<Link> m_link;
};

BOOL PostMessage(const CPostTarget& target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                 QVariant payload = {});

// A message number for a name, the same for every call with that name during
// the run (0xC000 to 0xFFFF, as registered messages are numbered); 0 when the
// numbers ran out or the name is empty.
UINT RegisterWindowMessage(const QString& name);
