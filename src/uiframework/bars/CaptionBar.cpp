// The caption bar's fields, input, painting and measuring; CUIFCaptionBarLayout
// (CaptionBarLayout.cpp) places what it measured.
#include "uiframework/bars/CaptionBar.h"

#include "uiframework/bars/CaptionBarLayout.h"
#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"

#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CUIFCaptionBar::CUIFCaptionBar(QWidget* parent)
    : QWidget(parent)
{
    theGlobalState.EnsureInitialised();
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWindowTitle(QStringLiteral("Caption Bar"));
    RecalcLayout();
}

CUIFCaptionBar::~CUIFCaptionBar() = default;

void CUIFCaptionBar::Changed()
{
    // A new or changed button starts in its normal state.
    m_buttonHot = m_buttonPressed = FALSE;
    AdjustLayout();
    update();
}

void CUIFCaptionBar::SetText(const QString& text, int alignment)
{
    m_text = text;
    m_textAlignment = alignment;
    Changed();
}

void CUIFCaptionBar::SetButton(const QString& label, UINT command, int alignment, BOOL enabled)
{
    m_buttonText = label;
    m_buttonCommand = command;
    m_buttonAlignment = alignment;
    m_buttonEnabled = enabled;
    Changed();
}

void CUIFCaptionBar::EnableButton(BOOL enable)
{
    m_buttonEnabled = enable;
    Changed();
}

void CUIFCaptionBar::SetButtonPressed(BOOL forcePressed)
{
    m_buttonForcePressed = forcePressed;
    update();
}

void CUIFCaptionBar::SetImage(const QImage& image, int alignment, BOOL stretch)
{
    m_icon = image;
    m_imageAlignment = alignment;
    m_stretchImage = stretch;
    Changed();
}

void CUIFCaptionBar::SetBarFont(const QFont& font)
{
    m_font = font;
    m_hasFont = font != QFont();
    AdjustLayout();
}

QFont CUIFCaptionBar::BarFont() const
{
    return m_hasFont ? m_font : theGlobalState.regularFont;
}

void CUIFCaptionBar::AdjustLayout()
{
    if (QWidget* p = parentWidget(); p && p->layout())
        p->layout()->invalidate();
    RecalcLayout();
    updateGeometry();
}

QSize CUIFCaptionBar::sizeHint() const
{
    return QSize(200, m_currentHeight);
}

void CUIFCaptionBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
}

// --- input ------------------------------------------------------------------------

void CUIFCaptionBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!IsButtonActive())
        return;
    const BOOL hot = m_buttonRect.contains(event->position().toPoint());
    if (hot != m_buttonHot) {
        m_buttonHot = hot;
        m_buttonPressed = hot && (event->buttons() & Qt::LeftButton);
        update(m_buttonRect);
    }
}

void CUIFCaptionBar::leaveEvent(QEvent* event)
{
    if (m_buttonPressed || m_buttonHot) {
        m_buttonPressed = m_buttonHot = FALSE;
        update(m_buttonRect);
    }
    QWidget::leaveEvent(event);
}

void CUIFCaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsButtonActive()) {
        m_buttonHot = m_buttonRect.contains(event->position().toPoint());
        if (m_buttonHot) {
            m_buttonPressed = TRUE;
            repaint(m_buttonRect);
            // The command goes out on the press.
            if (commandSink)
                commandSink(m_buttonCommand);
            else if (router)
                router->Execute(m_buttonCommand);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void CUIFCaptionBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (!GetToolbarOptions().customizeMode)
            emit contextMenuAsked(event->globalPosition().toPoint());
        return;
    }
    if (m_buttonPressed) {
        m_buttonPressed = FALSE;
        update(m_buttonRect);
    }
    QWidget::mouseReleaseEvent(event);
}

// --- painting -----------------------------------------------------------------------

void CUIFCaptionBar::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    OnDrawBackground(&dc, ClientRect());
    OnDrawBorder(&dc, QRect(0, height() - borderSize, width(), borderSize));
    OnDrawBorder(&dc, QRect(0, 0, width(), borderSize));
    dc.setClipRect(ClientRect());
    const COLORREF text =
        textColor != COLORREF(-1) ? textColor : CUIFVisualManager::GetActiveManager()->GetCaptionBarTextColor(this);
    dc.setPen(UIFColor(text));
    dc.setFont(BarFont());
    OnDrawButton(&dc, m_buttonRect, m_buttonText, m_buttonEnabled);
    OnDrawText(&dc, m_textDrawRect, m_text);
    OnDrawImage(&dc, m_imageRect);
}

void CUIFCaptionBar::OnDrawBackground(QPainter* dc, QRect rect)
{
    CUIFVisualManager::GetActiveManager()->OnFillBarBackground(dc, this, rect, rect, FALSE);
}

void CUIFCaptionBar::OnDrawBorder(QPainter* dc, QRect rect)
{
    const CUIFGlobalState& g = theGlobalState;
    // Widened so that only the strip's top and bottom lines show.
    rect.adjust(-2, 0, 2, 0);
    dc->fillRect(rect, borderColor == COLORREF(-1) ? g.barFaceBrush : QBrush(UIFColor(borderColor)));
    if (!flatBorder)
        Draw3dRect(*dc, rect, g.barHighlightColor, g.barShadowColor);
}

void CUIFCaptionBar::OnDrawText(QPainter* dc, QRect rect, const QString& text)
{
    if (rect.isEmpty() || text.isEmpty())
        return;
    const QString shown = dc->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    dc->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CUIFCaptionBar::OnDrawImage(QPainter* dc, QRect rect)
{
    if (rect.isEmpty())
        return;
    if (!m_icon.isNull()) {
        dc->drawImage(rect, m_icon);
        return;
    }
    if (m_images.GetCount() > 0) {
        StripDrawContext ctx;
        if (m_images.BeginDraw(ctx, rect.width(), rect.height(), FALSE)) {
            m_images.Draw(dc, rect.left(), rect.top(), 0);
            m_images.EndDraw(ctx);
        }
    }
}

void CUIFCaptionBar::OnDrawButton(QPainter* dc, QRect rect, const QString& label, BOOL enabled)
{
    if (rect.isEmpty() || label.isEmpty())
        return;
    const BOOL active = m_buttonCommand != 0 && enabled;
    QRect text = rect.adjusted(spacing, 0, -spacing - (active ? 10 : 0), 0);
    const QString shown = dc->fontMetrics().elidedText(label, Qt::ElideRight, text.width(), Qt::TextShowMnemonic);
    dc->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, shown);
    if (!active)
        return;
    // The drop triangle right of the label, in the text colour.
    const int z = text.left() + text.width();
    const int cx = z + (rect.left() + rect.width() - z) / 2;
    const int y = rect.top() + rect.height() - margin - 6;
    QPolygon triangle;
    triangle << QPoint(cx - 3, y) << QPoint(cx + 3, y) << QPoint(cx, y + 3);
    dc->save();
    dc->setBrush(dc->pen().color());
    dc->setPen(Qt::NoPen);
    dc->drawPolygon(triangle, Qt::WindingFill);
    dc->restore();
    const CUIFGlobalState& g = theGlobalState;
    if (m_buttonPressed || m_buttonForcePressed)
        Draw3dRect(*dc, rect, g.barDarkShadowColor, g.barHighlightColor);
    else if (m_buttonHot)
        Draw3dRect(*dc, rect, g.barHighlightColor, g.barDarkShadowColor);
}

QRect CUIFCaptionBar::ClientRect() const
{
    return QRect(0, borderSize, width(), std::max(0, height() - 2 * borderSize));
}

QSize CUIFCaptionBar::GetImageSize() const
{
    if (m_images.GetCount() > 0)
        return m_images.GetImageSize();
    return m_icon.isNull() ? QSize(0, 0) : m_icon.size();
}

void CUIFCaptionBar::RecalcLayout()
{
    const QFontMetrics fm(BarFont());
    const QSize image = GetImageSize();
    m_currentHeight = fixedHeight != -1 ? fixedHeight
                                        : borderSize + 2 * margin + std::max(image.height(), fm.height() + 2);
    const QRect client = ClientRect();
    if (client.isEmpty())
        return;
    CUIFCaptionBarLayout layout;
    layout.client = client;
    layout.margin = margin;
    layout.spacing = spacing;
    layout.hasImage = !m_icon.isNull() || m_images.GetCount() > 0;
    layout.imageSize = image;
    layout.stretchImage = m_stretchImage;
    layout.imageAlignment = m_imageAlignment;
    layout.hasButton = !m_buttonText.isEmpty();
    layout.buttonWidth = fm.horizontalAdvance(QString(m_buttonText).remove(QLatin1Char('&'))) + 2 * spacing
                         + (IsButtonActive() ? 10 : 0);
    layout.buttonAlignment = m_buttonAlignment;
    layout.hasText = !m_text.isEmpty();
    layout.textSize = fm.boundingRect(client, Qt::TextExpandTabs, m_text).size();
    layout.textAlignment = m_textAlignment;
    layout.Compute();
    m_imageRect = layout.imageRect;
    m_buttonRect = layout.buttonRect;
    m_textRect = layout.textRect;
    m_textDrawRect = layout.textDrawRect;
}
