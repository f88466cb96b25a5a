#include "controls/dropdown/DropDownPopup.h"

#include "controls/dropdown/DropDownButton.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QMouseEvent>
#include <QPainter>

CDropDownPopup::CDropDownPopup(CDropDownButton* owner)
    : CMessageReceiver<QWidget>(owner, Qt::Popup | Qt::FramelessWindowHint)
    , m_owner(owner)
{
    setMouseTracking(true);
    m_list = new CDropDownListBox(this);
    qfu::setControlId(m_list, IDC_DROPDOWN_LIST);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &CDropDownListBox::selChange, this, &CDropDownPopup::OnSelChange);
    resize(200, 200);
}

void CDropDownPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CDropDownPopup::resizeEvent(QResizeEvent*)
{
    m_list->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void CDropDownPopup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_cursorInside = false;
    m_list->setFocus();
    if (m_owner)
        PostMessage(m_owner->window(), WM_DROPDOWN_SHOWN, TRUE, 0);
}

void CDropDownPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!m_owner)
        return;
    PostMessage(m_owner->window(), WM_DROPDOWN_SHOWN, FALSE, 0);
    m_owner->OnPopupHidden();
}

void CDropDownPopup::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    TrackMouse(global);
    if (!rect().contains(event->position().toPoint())) {
        // A click on the button only closes the list: the button must not
        // see the click again and reopen it.
        if (m_owner && m_owner->rect().contains(m_owner->mapFromGlobal(global)))
            setAttribute(Qt::WA_NoMouseReplay);
        hide();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CDropDownPopup::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    TrackMouse(global);
    // The popup has the mouse while it shows: leaving both it and the
    // button closes it.
    const bool overButton = m_owner && m_owner->rect().contains(m_owner->mapFromGlobal(global));
    if (!m_cursorInside && !overButton)
        hide();
}

bool CDropDownPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()
        && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonRelease)) {
        TrackMouse(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
    return false;
}

void CDropDownPopup::TrackMouse(const QPoint& globalPos)
{
    m_cursorInside = rect().contains(mapFromGlobal(globalPos));
}

void CDropDownPopup::OnSelChange()
{
    const int sel = m_list->GetCurSel();
    const CDropDownListBox::ItemRecord* record = m_list->Record(sel);
    if (record && record->heading)
        return;
    hide();
    if (m_cursorInside && m_owner)
        SendMessage(m_owner, WM_DROPDOWN_SELECTED, WPARAM(sel), 0);
    else
        m_list->SetCurSel(m_list->GetCommittedIndex());
}
