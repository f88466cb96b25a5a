#pragma once
// CPageEditorNew, the organise view: the explorer bar and the album editor with its album list and sheets.

#include "controls/ViewPage.h"

class CPageEditorNew : public CViewPage {
    Q_OBJECT
public:
    explicit CPageEditorNew(QWidget* parent = nullptr);
};
