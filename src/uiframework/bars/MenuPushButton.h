#pragma once
// A push button that drops a popup menu (a framework button with a menu
// arrow): a press opens the menu below the button (or to its right); the
// item chosen becomes the button's result (GetMenuResult) and the button
// reports a click, so the owner reads the choice like any button press.

#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/MenuModel.h"

class CUIFPopupMenu;

class CUIFMenuButton : public CUIFButton {
    Q_OBJECT
public:
    explicit CUIFMenuButton(QWidget* parent = nullptr);
    ~CUIFMenuButton() override;

    void SetMenu(const CUIFMenu& menu) { m_menu = menu; }
    const CUIFMenu& GetMenu() const { return m_menu; }
    // The command of the chosen item; 0 until one is chosen (and after a cancel).
    UINT GetMenuResult() const { return m_result; }
    BOOL rightArrow = FALSE;    // the menu opens to the right
    BOOL defaultClick = FALSE;  // a click on the face (not the arrow) is a plain click
    CUIFPopupMenu* GetPopupMenu() const { return m_popup; }
    QSize SizeToContent(BOOL calcOnly = FALSE) override;

signals:
    void menuChosen(UINT id);

protected:
    // The access key (Alt with the underlined letter) drops the menu, as a
    // press does; with defaultClick it runs the face's click.
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The release of the press that opened the menu is no click.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void OnDraw(QPainter* dc, const QRect& rect, UINT itemState) override;
    // The face and border come from the look (its menu-button operations).
    void OnFillBackground(QPainter* dc, const QRect& rect) override;
    void OnDrawBorder(QPainter* dc, QRect& rect, UINT itemState) override;

private:
    void OpenMenu();
    CUIFMenu m_menu;
    UINT m_result = 0;
    bool m_pressOpened = false;
    CUIFPopupMenu* m_popup = nullptr;
};
