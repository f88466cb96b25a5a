#pragma once
// Keeps one copy of the program running. The first copy publishes itself on a
// local socket named "SIC_MMF_" + id in the user's runtime folder; a later copy
// finds it, asks it to come to the front, hands it its project path and ends.
//
// A lock file named after the id orders a starting copy behind one that has not
// yet published its window (the wait is bounded). A copy that died leaves at
// most a socket file nobody answers on and a lock file whose owner is gone:
// both count as absent, so a crash never blocks nor disturbs the next start.

#include "platform/core/WinTypes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // How long Lock waits for a starting copy to publish itself.
    static constexpr int kLockWaitMs = 15000;
    // The largest hand-over accepted (bytes of UTF-8 text).
    static constexpr int kMaxTextBytes = 32768;

    explicit CSingleInstance(const QString& id);
    ~CSingleInstance() override;

    // "SIC_MMF_" followed by the id.
    virtual QString GetMappingName() const;

    // Takes the start-up lock, waiting at most kLockWaitMs for another starting
    // copy. TRUE when the lock is held afterwards.
    BOOL Lock();
    // Releases the start-up lock when it is held.
    void Unlock();

    // TRUE when a live copy answers on the published name.
    BOOL IsRunning() const;

    // Publishes this copy (the first one). The activate callback runs when a
    // later copy asks this one to come to the front; the text callback gets a
    // handed-over text. Releases the start-up lock. FALSE when another live
    // copy is published or the name cannot be taken.
    BOOL Register(std::function<void()> onActivate,
                  std::function<void(const QString& text, DWORD value)> onText);

    // Asks the published copy to come to the front and, when text is not null,
    // hands it the text. TRUE when a live copy took the request; FALSE when
    // none is published or it did not answer.
    BOOL ActivatePrevious(const QString* text, DWORD value);

    // The full path of the socket (for diagnostics and tests).
    QString SocketPath() const;

private:
    void acceptConnection();

    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    std::function<void()> m_onActivate;
    std::function<void(const QString&, DWORD)> m_onText;
};
