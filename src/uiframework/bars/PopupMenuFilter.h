#pragma once
// The application event filter that stands in for a thread mouse hook while
// popup menus are open: every key press goes to the deepest open popup (the
// popups never take the keyboard focus; Alt closes them), and a mouse press outside the
// popups closes them (a press on the button that opened them is used up, so
// the button does not open them again). Installed with the first popup and
// removed with the last.

#include <QObject>

class CUIFPopupMenuFilter : public QObject {
    Q_OBJECT
public:
    static void Install();
    static void Uninstall();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
