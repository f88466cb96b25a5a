#pragma once
// The layout of an album page whose controls a CLayoutEngine places, with one
// pane the user sizes with a splitter (the explore bar's folder tree, the
// organise view's explore bar). The page hands its layout messages here: a
// moved splitter moves the controls; the pane's size query asks for the size
// saved in the settings until the pane has reached it, and from then on for
// the last size the user gave it at or above the pane's minimum (a smaller
// one, as a window too small for the minimum leaves, is not remembered).

#include "controls/layout/LayoutEngine.h"
#include "platform/core/WinTypes.h"

#include <functional>

class QWidget;

class CPageLayout {
public:
    struct Pane {
        int id = 0;                            // the pane's control id
        Qt::Orientation sized = Qt::Vertical;  // Qt::Horizontal: the user sizes its width
        int minimum = 0;
        std::function<int()> saved;            // the size saved in the settings
        std::function<int()> current;          // the pane's size now
    };

    CPageLayout(CLayoutEngine& engine, Pane pane) : m_engine(engine), m_pane(std::move(pane)) {}

    // A layout message the page received (id: the control asking): 1 when
    // handled here, 0 when the page has to answer it.
    LRESULT OnLayoutMessage(QWidget* page, WPARAM id, LAYOUTNOTIFY* notify);
    // Lays out the whole page.
    void Layout(QWidget* page);
    // The pane size remembered, -1 until the pane has reached its saved size.
    int Remembered() const { return m_remembered; }

private:
    CLayoutEngine& m_engine;
    Pane m_pane;
    int m_remembered = -1;
};
