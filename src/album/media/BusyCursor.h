#pragma once
// The busy cursor over the whole program while file work runs on the UI
// thread, for the life of the object. Pause lifts it while a question is
// asked in the middle of that work.

class CBusyCursor {
public:
    CBusyCursor();
    ~CBusyCursor();
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;

    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
    };

    // TRUE while a busy cursor is up.
    static bool IsBusy();
};
