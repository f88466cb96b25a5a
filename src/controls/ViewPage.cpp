#include "controls/ViewPage.h"

CViewPage::CViewPage(QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
{
    MapMessage(WM_VIEW_RESIZE, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        const QRect rect(int(LOWORD(w)), int(HIWORD(w)), int(LOWORD(WPARAM(l))), int(HIWORD(WPARAM(l))));
        m_rcView = rect;
        setGeometry(rect);
        OnViewResized(rect);
        return 1;
    });
}

void CViewPage::OnViewResized(const QRect&)
{
}
