#pragma once
// While the disc menu is parsed or switched on the UI thread: the wait
// cursor and "Init DVD Menu Data..." in the main window's status bar, for the
// life of the object.

class CMenuDataBusy {
public:
    CMenuDataBusy();
    ~CMenuDataBusy();
    CMenuDataBusy(const CMenuDataBusy&) = delete;
    CMenuDataBusy& operator=(const CMenuDataBusy&) = delete;
};
