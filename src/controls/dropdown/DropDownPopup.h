#pragma once
// The popup window of a drop-down button: a bordered window that holds the
// list of choices. It closes on a click outside it (a click on its button
// only closes it), when the mouse leaves both it and the button, and when a
// choice is made; it reports choices to its button.

#include "controls/dropdown/DropDownListBox.h"
#include "platform/messages/Messages.h"

#include <QPointer>
#include <QWidget>

class CDropDownButton;

class CDropDownPopup : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    explicit CDropDownPopup(CDropDownButton* owner);

    CDropDownListBox* GetListBox() const { return m_list; }
    // Where the mouse was last seen lies inside the popup.
    bool CursorInside() const { return m_cursorInside; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSelChange();
    void TrackMouse(const QPoint& globalPos);

    QPointer<CDropDownButton> m_owner;
    CDropDownListBox* m_list = nullptr;
    bool m_cursorInside = false;
};
