#pragma once
// Answers real modal windows (dialogs run with exec) the way a person would:
// a watch looks for the active modal window every few milliseconds, hands it
// to the test's handler, which reads it and closes it (a click on one of its
// buttons). Message boxes go through the scripted prompt service instead.

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qfutest {

class ModalWatch {
public:
    // handler gets each modal window once (as long as it stays open it is not
    // handed over again); it should close it.
    explicit ModalWatch(std::function<void(QWidget*)> handler)
        : m_handler(std::move(handler))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || m_seen.contains(modal))
                return;
            m_seen << modal;
            m_windows << modal->metaObject()->className();
            m_handler(modal);
        });
        m_timer.start(20);
    }
    ~ModalWatch() { m_timer.stop(); }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // The class names of the modal windows seen, in order.
    const QStringList& windows() const { return m_windows; }

private:
    std::function<void(QWidget*)> m_handler;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_seen;
    QStringList m_windows;
};

} // namespace qfutest
