#pragma once
// While the disc menu is parsed or switched on the UI thread: the wait
// cursor and "Init DVD Menu Data..." in the status bar (through the menu
// view's site), for the life of the object; then the status bar's text
// from before.

#include <QString>

class IViewSite;

class CMenuDataBusy {
public:
    explicit CMenuDataBusy(IViewSite& site);
    ~CMenuDataBusy();
    CMenuDataBusy(const CMenuDataBusy&) = delete;
    CMenuDataBusy& operator=(const CMenuDataBusy&) = delete;

private:
    IViewSite& m_site;
    QString m_before;
};
