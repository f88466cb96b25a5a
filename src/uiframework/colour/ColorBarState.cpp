// The colour bar as a torn-off toolbar: its stored form (kept with the
// frame's torn-off bars through CUIFColorBarImage) and docking in the
// frame's bar rows or at a dock side of the frame's window.
#include "uiframework/colour/ColorBar.h"

#include "uiframework/colour/ColorButton.h"
#include "uiframework/colour/ColorPopup.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/frames/FrameWnd.h"

#include <QApplication>
#include <QEvent>

UIF_IMPLEMENT_SERIAL(CUIFColorBarImage, CUIFToolBarImage, 1)

void CUIFColorBar::Serialize(CUIFArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt(m_columns);
        ar.WriteInt(m_rowsDockedHorizontally);
        ar.WriteInt(m_columnsDockedVertically);
        ar.WriteDword(m_automaticColor);
        ar.WriteString(m_automaticText);
        ar.WriteString(m_otherText);
        ar.WriteString(m_documentCaption);
        ar.WriteInt(m_tornOff);
        ar.WriteDword(m_barCommandId);
        ar.WriteInt(systemColorDialog);
        ar.WriteInt(int(m_colors.size()));
        for (COLORREF c : m_colors)
            ar.WriteDword(c);
        return;
    }
    // Everything is read before anything changes, so bytes that do not read
    // leave the bar as it was.
    const int columns = ar.ReadInt();
    const int rowsDockedHorizontally = ar.ReadInt();
    const int columnsDockedVertically = ar.ReadInt();
    const COLORREF automaticColor = ar.ReadDword();
    const QString automaticText = ar.ReadString();
    const QString otherText = ar.ReadString();
    const QString documentCaption = ar.ReadString();
    const BOOL tornOff = ar.ReadInt() != 0;
    const UINT commandId = ar.ReadDword();
    const BOOL desktopDialog = ar.ReadInt() != 0;
    const LONG count = ar.ReadInt();
    if (count < 0 || count > ar.Remaining() / 4)
        throw CUIFArchiveException("a colour count beyond the stored colours");
    QList<COLORREF> colors;
    for (LONG i = 0; i < count; ++i)
        colors << ar.ReadDword();
    m_columns = columns;
    m_rowsDockedHorizontally = rowsDockedHorizontally;
    m_columnsDockedVertically = columnsDockedVertically;
    m_automaticColor = automaticColor;
    m_automaticText = automaticText;
    m_otherText = otherText;
    m_documentCaption = documentCaption;
    m_tornOff = tornOff;
    m_barCommandId = commandId;
    systemColorDialog = desktopDialog;
    m_colors = colors;
    m_palette.clear();
    if (m_created) {
        RebuildButtons();
        Relayout();
    }
}

CUIFToolBarImage* CUIFColorBar::CreateStoredImage() const
{
    return new CUIFColorBarImage(this);
}

void CUIFColorBar::changeEvent(QEvent* event)
{
    CUIFPopupMenuBar::changeEvent(event);
    // A torn-off bar floats in a window of its own, is docked horizontally
    // once a frame takes it into its bar rows, and lies along a dock side.
    if (event->type() == QEvent::ParentChange && m_tornOff && !m_inDialog && !m_parentButton && !GetPopup()) {
        auto* side = qobject_cast<CUIFDockBar*>(parentWidget());
        SetDocking(CUIFToolBar::IsFloating(), side ? side->IsHorizontal() : TRUE);
        // A side takes a docked bar's empty part for its own drag once the
        // bar is in (also when its gripper moved the bar from another side):
        // the bar keeps moving by its margin, so it can float again.
        if (side)
            QMetaObject::invokeMethod(this, [this] {
                if (CUIFDockBar* now = DockSide())
                    removeEventFilter(now);
            }, Qt::QueuedConnection);
    }
}

CUIFFrameWnd* CUIFColorBar::OwnerFrame() const
{
    // Its frame's bar rows, a dock side in the frame, or a floating frame over it.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CUIFFrameWnd*>(w))
            return frame;
    return nullptr;
}

CUIFDockBar* CUIFColorBar::DockSideAt(const CUIFFrameWnd* frame, QPoint global)
{
    if (!frame)
        return nullptr;
    // The sides in the frame's own window (not those of its floating frames).
    for (CUIFDockBar* side : frame->findChildren<CUIFDockBar*>())
        if (side->window() == frame && side->IsDockPoint(global))
            return side;
    return nullptr;
}

BOOL CUIFColorBar::DockInFrame(QPoint globalCursor)
{
    CUIFFrameWnd* frame = OwnerFrame();
    if (!m_tornOff || !CUIFToolBar::IsFloating() || !frame)
        return FALSE;
    // A bar that is a window of the frame is laid out docked first: going
    // into the bar rows tells it no parent change (the frame owns it already).
    const BOOL window = isWindow();
    if (window)
        SetDocking(FALSE, TRUE);
    if (!frame->DockToolBarAt(this, globalCursor)) {
        if (window)
            SetDocking(TRUE, TRUE);
        return FALSE;
    }
    // The bar moves itself by its margin (so it can float again from a
    // side); the side's gripper still moves it between the sides.
    if (CUIFDockBar* side = DockSide())
        removeEventFilter(side);
    return TRUE;
}

CUIFDockBar* CUIFColorBar::DockSide() const
{
    return qobject_cast<CUIFDockBar*>(parentWidget());
}

void CUIFColorBar::OnTearOffDropped()
{
    DockInFrame(GetUIFEnvironment().CursorPos());
}

// --- moving by the margin -------------------------------------------------------

BOOL CUIFColorBar::BeginMove(QPoint global)
{
    if (!m_tornOff || m_inDialog || m_parentButton || GetPopup() || !OwnerFrame())
        return FALSE;
    m_movePending = TRUE;
    m_movePress = global;
    m_moveGrip = global - mapToGlobal(QPoint(0, 0));
    return TRUE;
}

BOOL CUIFColorBar::MoveTo(QPoint global)
{
    if (m_movePending && (global - m_movePress).manhattanLength() >= QApplication::startDragDistance()) {
        m_movePending = FALSE;
        m_moving = TRUE;
        if (!CUIFToolBar::IsFloating())
            Float(global);
    }
    if (!m_moving)
        return m_movePending;
    // The window it floats in follows (its floating frame, or the bar).
    window()->move(global - m_moveGrip - mapTo(window(), QPoint(0, 0)));
    return TRUE;
}

BOOL CUIFColorBar::EndMove(QPoint global)
{
    if (!m_movePending && !m_moving)
        return FALSE;
    const BOOL moved = m_moving;
    m_movePending = m_moving = FALSE;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    if (moved)
        DockInFrame(global);
    return TRUE;
}

void CUIFColorBar::Float(QPoint global)
{
    CUIFFrameWnd* frame = OwnerFrame();
    if (!frame)
        return;
    const QPoint grip = m_moveGrip;
    // Out of the rows or the side, into a floating frame; the frame keeps it.
    frame->FloatToolBar(this, QPoint());
    // The floating bar is larger (its document colours show): the cursor
    // keeps its place on it as far as the new size allows.
    m_moveGrip = QPoint(std::min(grip.x(), width() - 1), std::min(grip.y(), height() - 1));
    window()->move(global - m_moveGrip - mapTo(window(), QPoint(0, 0)));
    grabMouse(); // the press began on a widget that was no window's bar then
}

// --- the stored form in a frame's state -----------------------------------------

CUIFColorBarImage::~CUIFColorBarImage() = default;

void CUIFColorBarImage::Serialize(CUIFArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_source)
            const_cast<CUIFColorBar*>(m_source)->Serialize(ar);
        return;
    }
    auto bar = std::make_unique<CUIFColorBar>();
    bar->Serialize(ar);
    m_loaded = std::move(bar);
}

CUIFToolBar* CUIFColorBarImage::CreateBar(UINT barId) const
{
    if (!m_loaded)
        return nullptr;
    CUIFColorBar* bar = m_loaded.release();
    bar->m_barId = barId;
    bar->m_floating = TRUE; // a window of its own until a frame docks it
    bar->m_created = TRUE;
    bar->RebuildButtons();
    bar->Relayout();
    return bar;
}
