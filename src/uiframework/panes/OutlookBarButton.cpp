#include "uiframework/panes/OutlookBarButton.h"

#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/foundation/Painter.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/panes/OutlookBar.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

UIF_IMPLEMENT_SERIAL(CUIFOutlookButton, CUIFToolbarButton, 1)

namespace {

// The page id is in the data unless a workspace read data older than the
// field. Without a workspace, or before anything was read, the data is this
// build's, which always writes it.
bool StoresPageId()
{
    const CUIFWorkspace* ws = GetActiveWorkspace();
    return !ws || ws->GetStoredVersion() == -1 || ws->GetStoredVersion() >= CUIFOutlookButton::kPageIdVersion;
}

// A label measured with word breaks in the given width (Qt breaks at words,
// so a width of 1 gives the longest word).
QRect MeasureLabel(const QFontMetrics& fm, int width, int height, const QString& label)
{
    return fm.boundingRect(QRect(0, 0, std::max(1, width), std::max(1, height)), Qt::TextWordWrap, label);
}

} // namespace

CUIFOutlookButton::CUIFOutlookButton(UINT id, int image, const QString& label, int page)
    : CUIFToolbarButton(id, label)
    , pageId(page)
{
    imageIndex = image;
    textBelow = TRUE;
    locked = TRUE; // the bar's own images: no command image is recorded
}

void CUIFOutlookButton::Serialize(CUIFArchive& ar)
{
    CUIFToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt(pageId);
        return;
    }
    pageId = StoresPageId() ? int(ar.ReadInt()) : 0;
}

BOOL CUIFOutlookButton::CanBeDropped(CUIFToolBar* target) const
{
    return dynamic_cast<CUIFOutlookBar*>(target) != nullptr;
}

void CUIFOutlookButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarButton::CopyFrom(src);
    if (const auto* other = dynamic_cast<const CUIFOutlookButton*>(&src))
        pageId = other->pageId;
}

BOOL CUIFOutlookButton::IsSameCommand(const CUIFToolbarButton& other) const
{
    const auto* outlook = dynamic_cast<const CUIFOutlookButton*>(&other);
    return CUIFToolbarButton::IsSameCommand(other) && outlook && outlook->pageId == pageId;
}

void CUIFOutlookButton::SetImage(int image)
{
    imageIndex = image;
}

void CUIFOutlookButton::OnChangeParentWnd(CUIFToolBar* parent)
{
    CUIFToolbarButton::OnChangeParentWnd(parent);
    bar = dynamic_cast<CUIFOutlookBar*>(parent);
}

QSize CUIFOutlookButton::OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horz)
{
    const QString label = StripMnemonics(strText);
    if (horz) {
        // The label beside the image, as high as the bar allows.
        QSize size(sizeDefault.width() + 10, std::max(minHeight, 0));
        if (textBelow && !label.isEmpty()) {
            const QRect text = MeasureLabel(fm, 1, sizeDefault.height(), label);
            size.setWidth(sizeDefault.width() + text.width() + 10);
            size.setHeight(std::max(minHeight, std::min(text.height(), sizeDefault.height())));
        }
        labelFits = TRUE;
        return size;
    }
    // The label under the image, wrapped in the bar's width less three spaces.
    const int room = sizeDefault.width() - fm.horizontalAdvance(QStringLiteral("   "));
    QRect text;
    if (textBelow && !label.isEmpty())
        text = MeasureLabel(fm, room, 32767, label);
    const int width = std::max(minWidth + 4, std::min(text.width(), sizeDefault.width()));
    labelFits = sizeDefault.width() >= text.width();
    return QSize(width, sizeDefault.height() + text.height() + 10);
}

void CUIFOutlookButton::OnDraw(QPainter* dc, const QRect& rectArg, CUIFImageStrip* images, BOOL horz,
                               BOOL customizeMode, BOOL highlighted, BOOL, BOOL)
{
    horizontal = horz;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const BOOL highColorBack = bar && bar->HasHighColorBackground();
    const BOOL pressed = (nStyle & TBBS_PRESSED) != 0;
    const BOOL checked = (nStyle & TBBS_CHECKED) != 0;
    const BOOL disabled = (nStyle & TBBS_DISABLED) != 0;
    const int shift = !customizeMode && highlighted && pressed ? 1 : 0;

    QRect imageArea = rectArg;
    QRect labelArea = rectArg;
    QSize extra;
    if (extraSize) {
        extra = look->GetButtonExtraBorder();
        imageArea.adjust(extra.width() / 2 + 1, extra.height() / 2 + 1, -(extra.width() / 2 + 1),
                         -(extra.height() / 2 + 1));
        if (horz)
            labelArea.translate(extra.width(), 0);
        else
            labelArea.translate(0, extra.height());
    }
    labelArea.setTop(rectArg.top() + 5);

    const QString label = StripMnemonics(strText);
    const QFontMetrics fm(dc->font());
    const BOOL hasImage = HasImage() && images && GetImage() < images->GetCount();
    lastImageRect = QRect();
    if (hasImage) {
        const QSize size = images->GetImageSize(TRUE);
        QRect image;
        if (horz) {
            image = QRect(QPoint(imageArea.left() + 5, imageArea.top() + (imageArea.height() - size.height()) / 2), size);
            labelArea.setLeft(rectArg.left() + size.width() + 10);
            const int textHeight = MeasureLabel(fm, labelArea.width(), labelArea.height(), label).height();
            labelArea.setTop(rectArg.top() + (rectArg.height() - textHeight) / 2);
        } else {
            image = QRect(QPoint(imageArea.left() + (imageArea.width() - size.width()) / 2, imageArea.top() + 5), size);
            labelArea.setTop(image.bottom() + 1 + 2);
        }
        QRect frame = image.adjusted(-2, -2, 2, 2);
        if (!highColorBack) {
            if (extraSize)
                frame.adjust(-(extra.width() / 2 - 1), -(extra.height() / 2 - 1), extra.width() / 2 - 1,
                             extra.height() / 2 - 1);
            const ButtonDrawState state = customizeMode && !locked ? ButtonDrawRegular
                                          : highlighted           ? ButtonDrawHighlighted
                                          : (checked || pressed)  ? ButtonDrawPressed
                                                                  : ButtonDrawRegular;
            if (!noFill)
                look->OnFillButtonInterior(dc, this, frame, state);
        } else if (highlighted && !customizeMode) {
            CUIFPainter(*dc).HighlightRect(frame, 85);
        }
        image.translate(shift, shift);
        lastImageRect = image;
        StripDrawContext ctx;
        if (images->BeginDraw(ctx)) {
            images->Draw(dc, image.left(), image.top(), GetImage(), FALSE, disabled);
            images->EndDraw(ctx);
        }
        if (!customizeMode && (highlighted || checked || pressed))
            look->OnDrawButtonBorder(dc, this, frame,
                                     checked || (pressed && highlighted) ? ButtonDrawPressed : ButtonDrawHighlighted);
    } else {
        if (highColorBack && highlighted && !customizeMode)
            CUIFPainter(*dc).HighlightRect(imageArea, 85);
        if (!customizeMode && (highlighted || checked || pressed))
            look->OnDrawButtonBorder(dc, this, imageArea,
                                     checked || (pressed && highlighted) ? ButtonDrawPressed : ButtonDrawHighlighted);
    }

    if (!textBelow || label.isEmpty())
        return;
    COLORREF color;
    const COLORREF own = bar ? bar->textColor : COLORREF(-1);
    if (disabled && highColorBack)
        color = theGlobalState.grayTextColor;
    else if (!disabled && own != COLORREF(-1))
        color = own;
    else if (highColorBack)
        color = theGlobalState.windowTextColor;
    else
        color = look->GetToolbarButtonTextColor(this, highlighted              ? ButtonDrawHighlighted
                                                      : (checked || pressed) ? ButtonDrawPressed
                                                                             : ButtonDrawRegular);
    dc->save();
    dc->setPen(UIFColor(color));
    labelArea.translate(shift, shift);
    if (labelFits) {
        dc->drawText(labelArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
    } else {
        // Too narrow even for a word: the label is cut with an ellipsis.
        dc->drawText(labelArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     fm.elidedText(label, Qt::ElideRight, labelArea.width()));
    }
    dc->restore();
}
