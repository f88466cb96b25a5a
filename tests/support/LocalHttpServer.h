#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (never any other address) for tests
// of network fetches: each path answers with a status, a body and optionally
// a hold (the answer waits until Release). It runs on a thread of its own, so
// a test may block in a fetch on the thread it runs on. Stops when destroyed.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

namespace qfutest {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The answer to GET path ("/update/ver_wmq.ini"). Unknown paths answer
    // 404 Not Found.
    void Serve(const QString& path, int status, const QByteArray& body, bool hold = false);
    // Sends the held answers.
    void Release();

    // http://127.0.0.1:<port>
    QUrl BaseUrl() const;
    int Port() const;
    // GET requests seen for a path so far.
    int RequestCount(const QString& path) const;
    // Requests whose connection the client closed before the answer went out.
    int AbandonedCount() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace qfutest
