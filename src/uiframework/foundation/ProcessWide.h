#pragma once
// Base of the framework's managers that exist at most once in the process and
// are reached through a process-wide pointer: constructing one makes it the
// process's instance, destroying it clears the pointer (only when it is still
// the instance, so a stray second object cannot orphan the first).

template <class T>
class CUIFProcessWide {
public:
    // The process's instance, null when none exists.
    static T* Instance() { return instance ? static_cast<T*>(instance) : nullptr; }

    CUIFProcessWide(const CUIFProcessWide&) = delete;
    CUIFProcessWide& operator=(const CUIFProcessWide&) = delete;

protected:
    CUIFProcessWide() { instance = this; }
    ~CUIFProcessWide()
    {
        if (instance == this)
            instance = nullptr;
    }

private:
    static inline CUIFProcessWide* instance = nullptr;
};
