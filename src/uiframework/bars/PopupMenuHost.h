#pragma once
// What a window that popup menus open from (a frame) may add to them: it
// hears of each popup before the popup is placed (and may give it a logo
// strip there), and it draws the logo strip of its popups. The popup finds
// its host as the window of the top-most popup's parent.

#include <QRect>

class CUIFPopupMenu;
class QPainter;
class QWidget;

class CUIFPopupMenuHost {
public:
    virtual ~CUIFPopupMenuHost() = default;
    // A popup is filled and about to be placed and shown.
    virtual void OnPopupMenuShowing(CUIFPopupMenu*) {}
    // Draws the popup's logo strip (strip: in the popup's coordinates).
    virtual void OnDrawPopupLogo(QPainter*, CUIFPopupMenu*, const QRect&) {}
};

// The host of the window the widget belongs to, or null.
CUIFPopupMenuHost* UIFPopupMenuHostOf(QWidget* widget);
