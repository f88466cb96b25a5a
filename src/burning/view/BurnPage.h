#pragma once
// CBurnPage, the burn view (template 175): the main window's third view,
// whose only content is the burn page (CPageBurn), kept centred at its own
// size in the view.

#include "controls/ViewPage.h"

class IViewSite;
class CPageBurn;
class QWidget;

constexpr int IDD_BURN_VIEW = 175;
constexpr int IDC_BURN_VIEW_FRAME = 1156;

class CBurnPage : public CViewPage {
    Q_OBJECT
public:
    // site: what the shell offers the view (its project, its commands).
    explicit CBurnPage(IViewSite& site, QWidget* parent = nullptr);

    CPageBurn* GetPageBurn() const { return m_pageBurn; }

protected:
    void OnViewResized(const QRect& rect) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centrePage();

    QWidget* m_frame = nullptr; // static 1156: the burn page's size
    CPageBurn* m_pageBurn = nullptr;
};
