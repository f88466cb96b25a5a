#pragma once
// CBurnPage, the burn view: output format, option pages, capacity and the Burn button.

#include "controls/ViewPage.h"

class CBurnPage : public CViewPage {
    Q_OBJECT
public:
    explicit CBurnPage(QWidget* parent = nullptr);
};
