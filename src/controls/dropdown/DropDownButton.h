#pragma once
// An owner-drawn button that shows its current choice and a small upward
// arrow, and opens a list of choices in a borderless popup right above (or
// below) itself. The main window uses one as the output-format selector in a
// status bar pane.
//
// A choice goes to the button as WM_DROPDOWN_SELECTED (wParam = index); the
// button then posts WM_DROPDOWN_SELECTED (wParam = its control id, lParam =
// index) to its parent and to its top-level window (the main window, in every
// use), so a parent that is also the top-level window hears it twice. The
// popup posts WM_DROPDOWN_SHOWN (wParam TRUE/FALSE) to the top-level window
// whenever it shows or hides. Hovering the button asks the top-level window
// for the button's prompt with WM_SETMESSAGESTRING (wParam = control id).

#include "platform/core/WinTypes.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QAbstractButton>
#include <QFont>
#include <QPointer>

class CDropDownListBox;
class CDropDownPopup;

// The framework's request to show a command's prompt in the status bar.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;

// The control id of the list inside the popup.
constexpr int IDC_DROPDOWN_LIST = 1125;

class CDropDownButton : public CMessageReceiver<QAbstractButton> {
    Q_OBJECT
public:
    explicit CDropDownButton(QWidget* parent = nullptr);
    ~CDropDownButton() override;

    // Colours of -1 pick defaults: normalFill -1 gives the fills 0xCDD9DD and
    // 0xD9E5E9; textColour and reserved -1 give black. font null: a 12-pixel
    // normal-weight font. FALSE when parent is null.
    BOOL Create(const QString& text, const QRect& rect, QWidget* parent, UINT id, COLORREF normalFill,
                COLORREF hotFill, COLORREF textColour, COLORREF reserved, const QFont* font,
                COLORREF listBackground, COLORREF frameColour);

    CDropDownListBox* GetListBox() const;
    CDropDownPopup* GetPopup() const { return m_popup; }
    UINT GetControlId() const { return m_id; }
    BOOL IsHot() const { return m_hot; }
    BOOL IsOpen() const { return m_open; }

    // Settable after Create: the list's width (0: the button's width), its
    // greatest height in pixels, whether it opens above the button, and
    // whether a choice becomes the button's text.
    int m_listWidth = 0;
    int m_maxListHeight = 100;
    BOOL m_listAbove = TRUE;
    BOOL m_showChoiceAsText = TRUE;

    QSize sizeHint() const override;
    // The width that shows text whole beside the arrow.
    int WidthFor(const QString& text) const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class CDropDownPopup;
    void OpenPopup();
    void OnPopupHidden();
    void SetHot(BOOL hot);

    UINT m_id = 0;
    BOOL m_hot = FALSE;
    BOOL m_open = FALSE;
    COLORREF m_normalFill = 0xCDD9DD;
    COLORREF m_hotFill = 0xD9E5E9;
    COLORREF m_textColour = 0;
    COLORREF m_reserved = 0;
    COLORREF m_frameColour = 0;
    CDropDownPopup* m_popup = nullptr;
};
