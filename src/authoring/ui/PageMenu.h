#pragma once
// CPageMenu, the menu view: the disc-menu template, its pages and the menu preview.

#include "controls/ViewPage.h"

class CPageMenu : public CViewPage {
    Q_OBJECT
public:
    explicit CPageMenu(QWidget* parent = nullptr);
};
