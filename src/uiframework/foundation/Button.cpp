#include "uiframework/foundation/Button.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MemDC.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/Painter.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/WindowStyles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

BOOL CUIFButton::winXPTheme = FALSE;

namespace {

enum Strip { Normal = 0, Hot = 1, Disabled = 2 };

} // namespace

CUIFButton::CUIFButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

CUIFButton::~CUIFButton()
{
    CleanUp();
}

void CUIFButton::EnableWinXPTheme(BOOL bEnable)
{
    winXPTheme = bEnable ? TRUE : FALSE;
}

BOOL CUIFButton::IsWinXPThemeEnabled()
{
    return winXPTheme;
}

BOOL CUIFButton::Create(const QString& caption, DWORD style, const QRect& rect, QWidget* parent, UINT id)
{
    setParent(parent);
    m_id = id;
    const DWORD kind = style & 0x0Fu;
    m_isCheckBox = (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX) ? TRUE : FALSE;
    m_isRadio = (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) ? TRUE : FALSE;
    m_autoCheck = (kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON) ? TRUE : FALSE;
    if (m_isCheckBox || m_isRadio) {
        switch (style & 0x300u) {
        case BS_LEFT: textAlignment = 0; break;
        case BS_RIGHT: textAlignment = 1; break;
        case BS_CENTER: textAlignment = 2; break;
        default: break;
        }
    }
    // Buttons that toggle themselves use Qt's check state (and its exclusive
    // radio groups among siblings); the others keep theirs for the owner.
    setCheckable(m_autoCheck);
    setAutoExclusive(m_autoCheck && m_isRadio);
    setText(caption);
    setGeometry(rect);
    if (!(style & WS_TABSTOP) && (m_isRadio || m_isCheckBox))
        setFocusPolicy(Qt::StrongFocus);
    setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CUIFButton::UsesTheme() const
{
    return winXPTheme && !noTheme && CUIFVisualManager::GetActiveManager()->IsWinXPThemeOpen();
}

CUIFImageStrip& CUIFButton::Strip(int which, BOOL checkedSet)
{
    return m_images[which + (checkedSet ? 3 : 0)];
}

void CUIFButton::CleanUp()
{
    m_glyph = m_disabledGlyph = -1;
    m_imageSize = QSize();
    for (CUIFImageStrip& s : m_images)
        s.Clear();
}

void CUIFButton::SetImage(const QImage& normal, const QImage& hot, const QImage& disabled, BOOL lightGrayTransparent,
                          BOOL checkedSet)
{
    if (!checkedSet)
        CleanUp();
    for (int which = Normal; which <= Disabled; ++which)
        Strip(which, checkedSet).Clear();
    const QImage images[3] = {normal, hot, disabled};
    for (int which = Normal; which <= Disabled; ++which) {
        const QImage& image = images[which];
        if (image.isNull())
            break; // up to the first missing one
        CUIFImageStrip& strip = Strip(which, checkedSet);
        strip.SetImageSize(image.size());
        if (which == Normal && !checkedSet)
            m_imageSize = image.size();
        if (!image.hasAlphaChannel())
            strip.SetTransparentColor(lightGrayTransparent || image.depth() > 8 ? RGB(192, 192, 192)
                                                                              : theGlobalState.faceColor);
        strip.AddImage(image, TRUE);
    }
    updateGeometry();
    update();
}

void CUIFButton::SetGlyphImage(int glyph, int disabledGlyph)
{
    CleanUp();
    CUIFMenuGlyphs::Initialize();
    m_glyph = glyph;
    m_disabledGlyph = disabledGlyph;
    m_imageSize = QSize(CUIFMenuGlyphs::kCell, CUIFMenuGlyphs::kCell);
    updateGeometry();
    update();
}

void CUIFButton::SetTooltipText(const QString& text)
{
    setToolTip(text);
}

void CUIFButton::SetAutorepeatMode(int delayMs)
{
    setAutoRepeat(delayMs > 0);
    if (delayMs > 0) {
        setAutoRepeatDelay(delayMs);
        setAutoRepeatInterval(delayMs);
    }
}

void CUIFButton::SetMouseCursor(const QCursor& cursor)
{
    setCursor(cursor);
}

int CUIFButton::GetCheck() const
{
    if (!m_isCheckBox && !m_isRadio)
        return 0;
    return (m_autoCheck ? isChecked() : m_checked) ? 1 : 0;
}

void CUIFButton::SetCheck(int check)
{
    if (!m_isCheckBox && !m_isRadio)
        return;
    const bool on = check != 0;
    if (on == (GetCheck() != 0))
        return;
    if (m_autoCheck)
        setChecked(on); // an exclusive group unchecks the others itself
    else
        m_checked = on ? TRUE : FALSE;
    if (on && m_isRadio && !m_autoCheck)
        UncheckGroup();
    update();
}

void CUIFButton::UncheckGroup()
{
    if (!parentWidget())
        return;
    for (CUIFButton* other : parentWidget()->findChildren<CUIFButton*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->m_isRadio && other->GetCheck()) {
            if (other->m_autoCheck)
                other->setChecked(false);
            else
                other->m_checked = FALSE;
            other->update();
        }
}

void CUIFButton::nextCheckState()
{
    // Auto check boxes toggle; an auto radio button only ever gets checked.
    if (m_isRadio)
        setChecked(true);
    else
        QAbstractButton::nextCheckState();
}

void CUIFButton::SetHot(BOOL hot)
{
    if (m_hot == hot)
        return;
    m_hot = hot;
    update();
}

void CUIFButton::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    // Hot tracking shows only where the look changes with it; a full 3-D
    // button becomes hot only while it is being pressed.
    if (borderStyle != 0 || UsesTheme() || (QApplication::mouseButtons() & Qt::LeftButton))
        SetHot(TRUE);
}

void CUIFButton::leaveEvent(QEvent* e)
{
    QAbstractButton::leaveEvent(e);
    SetHot(FALSE);
}

void CUIFButton::mouseMoveEvent(QMouseEvent* e)
{
    const bool inside = rect().contains(e->position().toPoint());
    if ((e->buttons() & Qt::LeftButton) || borderStyle != 0 || UsesTheme())
        SetHot(inside ? TRUE : FALSE);
    QAbstractButton::mouseMoveEvent(e);
}

void CUIFButton::mousePressEvent(QMouseEvent* e)
{
    if (notifyOnPress && e->button() == Qt::LeftButton) {
        // The click is the press itself; the button does not show pressed.
        emit clicked(isChecked());
        e->accept();
        return;
    }
    if (e->button() == Qt::LeftButton)
        m_hot = TRUE;
    QAbstractButton::mousePressEvent(e);
}

void CUIFButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (notifyOnPress) {
        e->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(e);
    if (!rect().contains(e->position().toPoint()) || (borderStyle == 0 && !UsesTheme()))
        SetHot(FALSE);
}

void CUIFButton::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // Enter reports a click without toggling.
        emit clicked(isChecked());
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void CUIFButton::focusOutEvent(QFocusEvent* e)
{
    QAbstractButton::focusOutEvent(e);
    m_hot = FALSE;
    update();
}

void CUIFButton::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange && !isEnabled()) {
        setDown(false);
        m_hot = FALSE;
    }
    QAbstractButton::changeEvent(e);
    update();
}

void CUIFButton::resizeEvent(QResizeEvent* e)
{
    QAbstractButton::resizeEvent(e);
    if (autoTooltip)
        m_tooltipCheck = TRUE;
}

void CUIFButton::paintEvent(QPaintEvent*)
{
    QPainter target(this);
    CUIFMemDC mem(target, rect());
    QPainter& dc = mem.GetDC();
    UINT state = 0;
    if (isDown())
        state |= ODS_SELECTED;
    if (!isEnabled())
        state |= ODS_DISABLED;
    if (hasFocus())
        state |= ODS_FOCUS;
    QRect r = rect();
    OnFillBackground(&dc, r);
    OnDrawBorder(&dc, r, state);
    OnDraw(&dc, r, state);
    if ((state & ODS_FOCUS) && drawFocus)
        OnDrawFocusRect(&dc, rect());
}

void CUIFButton::OnFillBackground(QPainter* dc, const QRect& rect)
{
    if (transparentBackground)
        theGlobalState.PaintParentBackground(this, dc);
    else if (customFaceColor != COLORREF(-1))
        dc->fillRect(rect, UIFColor(customFaceColor));
    else
        dc->fillRect(rect, theGlobalState.faceBrush);
    if (GetCheck() && highlightChecked && !(isDown() && m_hot))
        CUIFPainter(*dc).HighlightRect(rect);
}

void CUIFButton::OnDrawBorder(QPainter* dc, QRect& rect, UINT itemState)
{
    const CUIFGlobalState& g = theGlobalState;
    m_themedFace = FALSE;
    if (borderStyle == 3) {
        rect.adjust(2, 2, -2, -2);
        return;
    }
    if (winXPTheme && !noTheme)
        m_themedFace = CUIFVisualManager::GetActiveManager()->OnDrawPushButtonWinXP(dc, rect, this, itemState);
    const bool pressed = (isDown() && m_hot) || (itemState & ODS_SELECTED) || GetCheck();
    if (pressed) {
        if (m_themedFace) {
            rect.adjust(2, 2, -2, -2);
            return;
        }
        Draw3dRect(*dc, rect, g.darkShadowColor, g.highlightColor);
        rect.adjust(1, 1, -1, -1);
        if (borderStyle != 1)
            Draw3dRect(*dc, rect, g.shadowColor, g.lightColor);
        rect.adjust(1, 1, -1, -1);
        rect.setLeft(rect.left() + pressedOffset.x());
        rect.setTop(rect.top() + pressedOffset.y());
        return;
    }
    if (m_themedFace || (borderStyle == 1 && !m_hot)) {
        rect.adjust(2, 2, -2, -2);
        return;
    }
    Draw3dRect(*dc, rect, g.highlightColor, g.darkShadowColor);
    rect.adjust(1, 1, -1, -1);
    if (borderStyle == 0 || (borderStyle == 2 && m_hot))
        Draw3dRect(*dc, rect, g.lightColor, g.shadowColor);
    rect.adjust(1, 1, -1, -1);
}

void CUIFButton::OnDrawFocusRect(QPainter* dc, const QRect& rect)
{
    QRect r = rect.adjusted(1, 1, -1, -1);
    if (!m_themedFace) {
        r.adjust(1, 1, -1, -1);
        FrameRect(*dc, r, customFaceColor != COLORREF(-1) ? customFaceColor : theGlobalState.faceColor);
    }
    // A dotted rectangle in the text colour, as the desktop draws focus.
    QPen pen(UIFColor(theGlobalState.buttonTextColor));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    pen.setCosmetic(true);
    dc->save();
    dc->setPen(pen);
    dc->setBrush(Qt::NoBrush);
    dc->drawRect(r.adjusted(0, 0, -1, -1));
    dc->restore();
}

QFont CUIFButton::SelectFont() const
{
    return font();
}

void CUIFButton::OnDraw(QPainter* dc, const QRect& rect, UINT itemState)
{
    const CUIFGlobalState& g = theGlobalState;
    const int h = GetImageHorzMargin() / 2;
    const int v = GetVertMargin() / 2;
    QRect textRect = rect;
    QRect imageRect = rect;
    const QString caption = text();
    const bool hasImage = m_imageSize.width() > 0;
    if (hasImage && !caption.isEmpty()) {
        if (imageOnTop) {
            imageRect.setBottom(rect.top() + v + m_imageSize.height() - 1);
            textRect.setTop(imageRect.bottom() + 1);
            textRect.setBottom(textRect.bottom() - v);
        } else if (imageOnRight) {
            textRect.setRight(rect.right() - m_imageSize.width() - h);
            imageRect.setLeft(textRect.right() + 1);
            imageRect.setRight(imageRect.right() - h);
        } else {
            textRect.setLeft(rect.left() + m_imageSize.width() + h);
            imageRect.setLeft(rect.left() + h);
            imageRect.setRight(textRect.left() - 1);
        }
    }
    if (hasImage) {
        const int dx = (imageRect.width() - m_imageSize.width()) / 2;
        const int dy = std::max(0, (imageRect.height() - m_imageSize.height()) / 2);
        imageRect.adjust(dx, dy, -dx, -dy);
    } else {
        imageRect = QRect();
    }

    dc->save();
    dc->setFont(SelectFont());
    COLORREF colour = customTextColor != COLORREF(-1) ? customTextColor : g.buttonTextColor;
    if (m_hot && customHotTextColor != COLORREF(-1))
        colour = customHotTextColor;

    int flags = Qt::TextShowMnemonic;
    const bool multiLine = caption.contains(QLatin1Char('\n'));
    if (!multiLine)
        flags |= Qt::TextSingleLine | Qt::AlignVCenter;
    else
        textRect.adjust(0, v / 2, 0, -(v / 2));
    switch (textAlignment) {
    case 0: textRect.setLeft(textRect.left() + h); flags |= Qt::AlignLeft; break;
    case 1: textRect.setRight(textRect.right() - h); flags |= Qt::AlignRight; break;
    default: flags |= Qt::AlignHCenter; break;
    }
    if (!multiLine)
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignTop;

    if (m_tooltipCheck) {
        const QFontMetrics fm(dc->font());
        const bool cut = !multiLine && fm.horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) > textRect.width();
        SetTooltipText(cut ? QString(caption).remove(QLatin1Char('&')) : QString());
        m_tooltipCheck = FALSE;
    }

    const bool disabled = (itemState & ODS_DISABLED) != 0;
    if (!caption.isEmpty()) {
        if (disabled && grayDisabled) {
            dc->setPen(UIFColor(g.highlightColor));
            OnDrawText(dc, textRect.translated(1, 1), caption, flags, itemState);
            colour = g.grayTextColor;
        }
        dc->setPen(UIFColor(colour));
        OnDrawText(dc, textRect, caption, flags, itemState);
    }

    if (!imageRect.isEmpty()) {
        if (m_glyph >= 0) {
            const int glyph = (disabled && grayDisabled && m_disabledGlyph != 0 && m_disabledGlyph != -1)
                                  ? m_disabledGlyph
                                  : m_glyph;
            CUIFMenuGlyphs::DrawCentered(dc, glyph, imageRect);
        } else {
            // The strip of the state: disabled, hot or normal, of the checked
            // set when the button is checked and that set has images.
            auto choose = [&](BOOL checkedSet) -> CUIFImageStrip* {
                if (disabled && grayDisabled && Strip(Disabled, checkedSet).GetCount() > 0)
                    return &Strip(Disabled, checkedSet);
                if (m_hot && Strip(Hot, checkedSet).GetCount() > 0)
                    return &Strip(Hot, checkedSet);
                return Strip(Normal, checkedSet).GetCount() > 0 ? &Strip(Normal, checkedSet) : nullptr;
            };
            CUIFImageStrip* strip = GetCheck() ? choose(TRUE) : nullptr;
            if (!strip)
                strip = choose(FALSE);
            if (strip) {
                const bool hasDisabledForm = strip == &Strip(Disabled, FALSE) || strip == &Strip(Disabled, TRUE);
                StripDrawContext ctx;
                if (strip->BeginDraw(ctx)) {
                    strip->Draw(dc, imageRect.left(), imageRect.top(), 0, FALSE,
                                (disabled && grayDisabled && !hasDisabledForm) ? TRUE : FALSE);
                    strip->EndDraw(ctx);
                }
            }
        }
    }
    dc->restore();
}

void CUIFButton::OnDrawText(QPainter* dc, const QRect& rect, const QString& text, int flags, UINT)
{
    QString shown = text;
    if (flags & Qt::TextSingleLine) {
        // Cut with an ellipsis at the end when it does not fit.
        const QFontMetrics fm(dc->font());
        if (fm.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) > rect.width())
            shown = fm.elidedText(QString(text).remove(QLatin1Char('&')), Qt::ElideRight, rect.width());
    }
    dc->drawText(rect, flags, shown);
}

QSize CUIFButton::SizeToContent(BOOL calcOnly)
{
    const QFontMetrics fm(SelectFont());
    const QString caption = QString(text()).remove(QLatin1Char('&'));
    QSize textSize;
    if (caption.isEmpty())
        textSize = QSize(0, 0);
    else if (!caption.contains(QLatin1Char('\n')))
        textSize = QSize(fm.horizontalAdvance(caption), fm.height());
    else
        textSize = fm.boundingRect(rect(), Qt::AlignLeft, caption).size();
    const int h = GetImageHorzMargin(), v = GetVertMargin();
    QSize size;
    if (imageOnTop) {
        size.setWidth(std::max(m_imageSize.width(), textSize.width()) + h + (textSize.width() > 0 ? h : 0));
        size.setHeight(m_imageSize.height() + 2 * v + textSize.height() + (textSize.height() > 0 ? v : 0));
    } else {
        size.setWidth(h + m_imageSize.width() + textSize.width() + (textSize.width() > 0 ? h : 0));
        size.setHeight(std::max(m_imageSize.height(), textSize.height()) + 2 * v);
    }
    if (!calcOnly)
        resize(size);
    return size;
}

QSize CUIFButton::sizeHint() const
{
    return const_cast<CUIFButton*>(this)->SizeToContent(TRUE);
}

QSize CUIFButton::minimumSizeHint() const
{
    return sizeHint();
}
