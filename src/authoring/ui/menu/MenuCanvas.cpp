#include "authoring/ui/menu/MenuCanvas.h"

#include "authoring/ui/menu/MenuDataBusy.h"
#include "authoring/ui/menu/MenuDragLimit.h"
#include "authoring/ui/menu/MenuTextPage.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/menu/engine/MenuGeometry.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// The scale constants of the hit test, in single precision.
constexpr float k768 = 1.0f / 768.0f;
constexpr float k576 = 1.0f / 576.0f;

bool isSelectableText(const CMenuObject* o)
{
    return dynamic_cast<const CMenuAlbumText*>(o) || dynamic_cast<const CMenuTitleText*>(o);
}

} // namespace

_DiscMenuFont MenuFontRecordOf(const CMenuText& text, const _DiscMenuFont& base)
{
    _DiscMenuFont f = base;
    f.bCustom = 1;
    std::memset(f.szFaceName, 0, sizeof f.szFaceName);
    qstrncpy(f.szFaceName, text.GetFontFaceName().toUtf8().constData(), sizeof f.szFaceName);
    f.clrText = text.GetFontColor();
    f.nFontSize = text.GetFontSize();
    f.bShadow = text.HasShadow();
    f.clrShadow = text.GetShadowColor();
    f.nShadowSize = text.GetShadowSize();
    f.x = text.GetTextPosition().x();
    f.y = text.GetTextPosition().y();
    const QRect r = text.GetTextRect();
    f.nTextWidth = r.width();
    f.nTextHeight = r.height();
    return f;
}

bool StoreMenuFontRecord(const CMenuText& text)
{
    CDVDProject* project = theDVDMenu.GetProject();
    if (!project)
        return false;
    if (const auto* album = dynamic_cast<const CMenuAlbumText*>(&text)) {
        CDVDAlbumBase* a = project->GetAlbum(album->GetAlbumIndex());
        if (!a)
            return false;
        a->SetAlbumMenuFont(MenuFontRecordOf(text, *a->GetAlbumMenuFont()));
        return true;
    }
    if (dynamic_cast<const CMenuTitleText*>(&text)) {
        project->SetTitleFont(MenuFontRecordOf(text, *project->GetTitleFont()));
        return true;
    }
    return false;
}

CMenuCanvas::CMenuCanvas(IViewSite& site, QWidget* parent) : CMessageReceiver<QWidget>(parent), m_site(site)
{
    setObjectName(QStringLiteral("CMenuCanvas"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    MapMessage(WM_PAGE_VISIBLE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (w != 0)
            reparse();
        return 0;
    });
}

void CMenuCanvas::SetTextPage(CMenuTextPage* page)
{
    m_textPage = page;
    if (page)
        page->SetCanvas(this, &m_selection);
}

void CMenuCanvas::ClearSelection()
{
    m_selection.clear();
    if (m_textPage)
        m_textPage->UpdateFromSelection();
    update();
}

void CMenuCanvas::reparse()
{
    {
        CMenuDataBusy busy(m_site);
        theDVDMenu.SetStatus(0);
        theDVDMenu.ParseMenu(0);
    }
    // The selection pointed into the page just replaced; the text page no
    // longer edits it.
    m_dragging = false;
    ClearSelection();
}

QRect CMenuCanvas::MenuToClient(const QRect& r) const
{
    const float w = float(width()), h = float(height());
    const int left = int(w * float(r.left()) * k768), right = int(w * float(r.right() + 1) * k768);
    const int top = int(h * float(r.top()) * k576), bottom = int(h * float(r.bottom() + 1) * k576);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void CMenuCanvas::paintEvent(QPaintEvent*)
{
    const QSize size = theDVDMenu.GetRenderSize();
    QImage bitmap(size, QImage::Format_RGB32);
    theDVDMenu.SetTVScreenSize(size.width(), size.height(), 0);
    theDVDMenu.Draw(bitmap, 1);
    if (!m_selection.empty()) {
        QPainter b(&bitmap);
        b.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
        b.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const CMenuText* t : m_selection) {
            const QRectF r = t->RenderRect().adjusted(-2, -1, 2, 1);
            b.drawRect(r.toAlignedRect());
        }
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), bitmap);
}

void CMenuCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint();
    const std::vector<CMenuObject*>* objects = theDVDMenu.GetObjectPtrList();
    if (!objects)
        return;
    for (CMenuObject* o : *objects) {
        if (!o || !isSelectableText(o))
            continue;
        auto* text = static_cast<CMenuText*>(o);
        if (!MenuToClient(text->GetTextRect()).contains(pt))
            continue;
        if (event->modifiers() & Qt::ShiftModifier) {
            const auto it = std::find(m_selection.begin(), m_selection.end(), text);
            if (it != m_selection.end())
                m_selection.erase(it);
            else
                m_selection.push_back(text);
        } else {
            m_selection.assign(1, text);
        }
        // The widget has the mouse until the button goes up (Qt's implicit
        // grab), so the drag follows it anywhere.
        m_dragging = true;
        m_dragStart = pt;
        m_applied = QPoint();
        m_startPositions.clear();
        m_startRects = QRect();
        for (const CMenuText* t : m_selection) {
            m_startPositions.push_back(t->GetTextPosition());
            m_startRects |= t->GetTextRect();
        }
        update();
        if (parentWidget())
            SendMessage(parentWidget(), WM_MENU_TEXT_SELECTED, 0, 0);
        return;
    }
    m_selection.clear();
    update();
}

void CMenuCanvas::dragTo(const QPoint& p)
{
    if (width() <= 0 || height() <= 0)
        return;
    // Whole menu units of the way since the button went down.
    const QPoint asked(int((768.0 / width()) * (p.x() - m_dragStart.x())),
                       int((576.0 / height()) * (p.y() - m_dragStart.y())));
    const QPoint moved = LimitMenuDrag(QRect(0, 0, discmenu::kMenuWidth, discmenu::kMenuHeight), m_startRects, asked);
    if (moved == m_applied)
        return;
    m_applied = moved;
    for (size_t i = 0; i < m_selection.size() && i < m_startPositions.size(); ++i) {
        CMenuText* t = m_selection[i];
        const QPoint at = m_startPositions[i] + moved;
        t->SetTextPosition(at.x(), at.y());
        storePosition(t);
    }
    update();
}

void CMenuCanvas::storePosition(CMenuText* text)
{
    if (StoreMenuFontRecord(*text)) {
        CDVDProject* project = theDVDMenu.GetProject();
        project->Put_bDirty(TRUE);
        project->Put_bMenuEncodeDirty(TRUE);
    }
}

void CMenuCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (m_dragging) {
        dragTo(pt);
        return;
    }
    const std::vector<CMenuObject*>* objects = theDVDMenu.GetObjectPtrList();
    if (!objects)
        return;
    for (const CMenuObject* o : *objects) {
        if (!o)
            continue;
        if (isSelectableText(o) && MenuToClient(static_cast<const CMenuText*>(o)->GetTextRect()).contains(pt)) {
            setCursor(Qt::IBeamCursor);
            return;
        }
        if (dynamic_cast<const CMenuButton*>(o) && MenuToClient(o->GetRect()).contains(pt)) {
            setCursor(Qt::PointingHandCursor);
            return;
        }
    }
}

void CMenuCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_textPage)
        m_textPage->UpdateFromSelection();
    if (m_dragging) {
        m_dragging = false;
        return;
    }
    const QPoint pt = event->position().toPoint();
    const std::vector<CMenuObject*>* objects = theDVDMenu.GetObjectPtrList();
    if (!objects)
        return;
    for (const CMenuObject* o : *objects) {
        const auto* button = dynamic_cast<const CMenuButton*>(o);
        if (!button || !MenuToClient(button->GetRect()).contains(pt))
            continue;
        int page = theDVDMenu.GetCurrentPage();
        if (button->GetButtonID() == CMenuButton::Next)
            ++page;
        else if (button->GetButtonID() == CMenuButton::Previous)
            --page;
        {
            CMenuDataBusy busy(m_site);
            theDVDMenu.SetCurrentPage(page);
        }
        m_selection.clear();
        if (m_textPage)
            m_textPage->UpdateFromSelection();
        update();
        return;
    }
}

void CMenuCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click on a text selects it as a click does (the view shows
    // the Edit page) and puts the keys into the page's text field, so the
    // title or an album's name is typed at once.
    if (event->button() != Qt::LeftButton)
        return;
    mousePressEvent(event);
    m_dragging = false;
    if (m_selection.size() == 1 && m_textPage) {
        m_textPage->UpdateFromSelection();
        m_textPage->FocusTextField();
    }
}

void CMenuCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Nothing is selected on a canvas shown again, and the text page says so
    // (its fields would otherwise edit nothing).
    ClearSelection();
}

void CMenuCanvas::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_selection.clear();
    m_dragging = false;
}
