#pragma once
// The one way to route the project file's read and write progress to a
// receiver: while a scope lives, the project reader and writer report to
// callback(userData, fraction); when it ends, the callback that was set
// before it returns. Scopes nest. They are made and ended on the thread that
// opens and saves projects (the UI thread), which is also where the reader
// and writer call back.

class CProjectFileProgressScope {
public:
    using Callback = int (*)(void* userData, float fraction);
    CProjectFileProgressScope(Callback callback, void* userData);
    ~CProjectFileProgressScope();
    CProjectFileProgressScope(const CProjectFileProgressScope&) = delete;
    CProjectFileProgressScope& operator=(const CProjectFileProgressScope&) = delete;

private:
    Callback m_previous;
    void* m_previousUserData;
};
