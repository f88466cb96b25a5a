#include "uiframework/bars/ToolbarButton.h"

#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/CommandManager.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/Workspace.h"

#include <QFontMetrics>
#include <QPainter>

UIF_IMPLEMENT_SERIAL(CUIFToolbarButton, CUIFObject, 1)

namespace {
// The stored visible flag came with data version 6.4.
constexpr int kVisibleFlagVersion = 0x60400;

bool StoresVisibleFlag()
{
    if (CUIFMenuStateCache::IsSerializing())
        return true;
    // With nothing read yet the data is this build's: a save writes this
    // build's version beside it, so the next load reads the flag back.
    const CUIFWorkspace* ws = GetActiveWorkspace();
    return ws && (ws->GetStoredVersion() == -1 || ws->GetStoredVersion() >= kVisibleFlagVersion);
}
} // namespace

CUIFToolbarButton::CUIFToolbarButton(UINT id, int image, const QString& text, BOOL user, BOOL lock)
    : nID(id)
    , userImage(user)
    , locked(lock)
{
    SetImage(image);
    strText = text;
}

void CUIFToolbarButton::CopyFrom(const CUIFToolbarButton& src)
{
    nID = src.nID;
    locked = src.locked;
    userImage = src.userImage;
    nStyle = src.nStyle;
    SetImage(src.GetImage());
    strText = src.strText;
    showText = src.showText;
    showImage = src.showImage;
    wrap = src.wrap;
    visible = src.visible;
    dragging = FALSE;
}

void CUIFToolbarButton::SetImage(int image)
{
    if (IsSeparator()) {
        imageIndex = image; // a separator's width
        return;
    }
    (userImage ? userImageIndex : imageIndex) = image;
    CUIFCommandManager* commands = GetCommandManager();
    if (!locked && nID != 0 && nID != UINT(-1) && commands) {
        if (image == -1) {
            imageIndex = commands->GetCmdImage(nID, FALSE);
            userImageIndex = commands->GetCmdImage(nID, TRUE);
            if (imageIndex < 0 && !userImage && userImageIndex >= 0)
                userImage = TRUE;
            else if (userImageIndex < 0 && userImage && imageIndex >= 0)
                userImage = FALSE;
        } else {
            commands->SetCmdImage(nID, image, userImage);
        }
    }
    if (GetImage() < 0) {
        showImage = FALSE;
        showText = TRUE;
    }
}

QString CUIFToolbarButton::StripMnemonics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QChar CUIFToolbarButton::MnemonicOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

QString CUIFToolbarButton::GetTooltipText() const
{
    return StripMnemonics(strText.section(u'\t', 0, 0));
}

QSize CUIFToolbarButton::OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horz)
{
    if (!visible)
        return {0, 0};
    if (IsSeparator())
        return horz ? QSize(imageIndex >= 1 ? imageIndex : 8, sizeDefault.height()) : QSize(sizeDefault.width(), 8);
    QSize size = sizeDefault;
    if (!HasImage()) {
        const QSize extra = extraSize ? CUIFVisualManager::GetActiveManager()->GetButtonExtraBorder() : QSize();
        if (horz)
            size.setWidth(extra.width());
        else
            size.setHeight(extra.height());
    }
    textSizeCx = textSizeCy = 0;
    if (strText.isEmpty())
        return size;
    if (textBelow && horz) {
        const QRect bound(0, 0, 3 * sizeDefault.width(), sizeDefault.height());
        const QRect measured = fm.boundingRect(bound, Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                                               strText);
        textSizeCx = measured.width() + 6;
        textSizeCy = measured.height();
        size.setWidth(std::max(size.width(), textSizeCx) + 12);
        size.rheight() += textSizeCy + 1;
    } else if (showText) {
        const int w = fm.horizontalAdvance(StripMnemonics(strText)) + (HasImage() ? 6 : 9);
        if (horz)
            size.rwidth() += w;
        else
            size.rheight() += w;
    }
    return size;
}

void CUIFToolbarButton::OnDraw(QPainter* dc, const QRect& rectArg, CUIFImageStrip* images, BOOL horz,
                               BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    horizontal = horz;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const BOOL pressedOrChecked = (nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    const ButtonDrawState state = (customizeMode && !locked) ? ButtonDrawRegular
                                  : highlighted             ? ButtonDrawHighlighted
                                  : pressedOrChecked        ? ButtonDrawPressed
                                                            : ButtonDrawRegular;
    if (!noFill)
        look->OnFillButtonInterior(dc, this, rectArg, state);

    const QSize imageSize = images ? images->GetImageSize(TRUE) : QSize(0, 0);
    QRect r = rectArg;
    if (extraSize) {
        const QSize extra = look->GetButtonExtraBorder();
        r.adjust(extra.width() / 2, extra.height() / 2, -(extra.width() / 2), -(extra.height() / 2));
    }
    const QFontMetrics fm(dc->font());
    const QString label = StripMnemonics(strText);
    const int tw = fm.horizontalAdvance(label);
    const bool hasLabelRoom = showText && !strText.isEmpty() && !(textBelow && horz);
    const int lw = hasLabelRoom ? tw + (HasImage() ? 0 : 3) : 0;
    QSize area = textBelow && horz ? QSize(r.width(), imageSize.height() + 6)
                 : horz            ? QSize(r.width() - lw, r.height())
                                   : QSize(r.width(), r.height() - lw);
    int ix = (area.width() - imageSize.width()) / 2;
    int iy = (area.height() - imageSize.height()) / 2;
    int tx = 3, ty = 3;
    if (hasLabelRoom) {
        if (horz) {
            ix -= 3;
            ty = (area.height() - fm.height() - 1) / 2;
        } else {
            iy -= 3;
            tx = (area.width() - fm.height() + 1) / 2;
        }
    }
    if (pressedOrChecked && !customizeMode && look->ShiftsPressedButtonImage()) {
        ++ix;
        ++iy;
        ++ty;
        tx += horz ? 1 : -1;
    }
    lastImageRect = QRect();
    if (HasImage() && images) {
        StripDrawContext ctx;
        lastImageRect = QRect(QPoint(r.left() + ix, r.top() + iy), imageSize);
        if (images->BeginDraw(ctx)) {
            const BOOL disabled = (nStyle & TBBS_DISABLED) && !(nStyle & TBBS_PRESSED) && !customizeMode
                                  && grayDisabledButtons;
            images->Draw(dc, r.left() + ix, r.top() + iy, GetImage(), FALSE, disabled);
            images->EndDraw(ctx);
        }
    }
    if ((textBelow && horz) || (showText && !strText.isEmpty())) {
        dc->setPen(UIFColor(look->GetToolbarButtonTextColor(this, highlighted ? ButtonDrawHighlighted
                                                                      : pressedOrChecked ? ButtonDrawPressed
                                                                                         : ButtonDrawRegular)));
        if (nStyle & TBBS_DISABLED)
            dc->setPen(UIFColor(theGlobalState.grayTextColor));
        QRect tr = r;
        if (textBelow && horz) {
            ty += imageSize.height() + 3;
            tr.setLeft((r.left() + r.right() - textSizeCx) / 2 + tx);
            tr.setRight((r.left() + r.right() + textSizeCx) / 2);
            tr.setTop(r.top() + ty);
            dc->drawText(tr, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, strText);
        } else if (horz) {
            tr.setLeft(HasImage() ? r.left() + ix + imageSize.width() + 3 : r.left() + 4);
            tr.setTop(r.top() + ty);
            dc->drawText(tr, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, strText);
        } else {
            // Top to bottom in the bar's font, turned a quarter.
            dc->save();
            const int top = r.top() + (HasImage() ? iy + imageSize.height() + 6 : 4);
            dc->translate(r.left() + (r.width() + fm.height()) / 2, top);
            dc->rotate(90);
            dc->drawText(QRect(0, 0, r.bottom() - top, fm.height()),
                         Qt::AlignLeft | Qt::TextSingleLine | Qt::TextShowMnemonic, strText);
            dc->restore();
        }
    }
    if (!customizeMode && HasHotBorder() && drawBorder) {
        if (pressedOrChecked)
            look->OnDrawButtonBorder(dc, this, rectArg, ButtonDrawPressed);
        else if (highlighted && !(nStyle & (TBBS_DISABLED | TBBS_INDETERMINATE)))
            look->OnDrawButtonBorder(dc, this, rectArg, ButtonDrawHighlighted);
    }
}

BOOL CUIFToolbarButton::OnClick(CUIFToolBar*, BOOL)
{
    return FALSE;
}

void CUIFToolbarButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    parentBar = bar;
    extraSize = FALSE;
}

void CUIFToolbarButton::Serialize(CUIFArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteDword(nID);
        ar.WriteDword(nStyle);
        ar.WriteInt(GetImage());
        ar.WriteString(strText);
        ar.WriteInt(userImage);
        ar.WriteInt(dragging); // set only in drag data
        ar.WriteInt(showText);
        ar.WriteInt(showImage);
        if (StoresVisibleFlag())
            ar.WriteInt(visible);
        return;
    }
    nID = ar.ReadDword();
    nStyle = ar.ReadDword();
    const int image = ar.ReadInt();
    strText = ar.ReadString();
    userImage = ar.ReadInt() != 0;
    dragging = ar.ReadInt() != 0;
    showText = ar.ReadInt() != 0;
    showImage = ar.ReadInt() != 0;
    if (StoresVisibleFlag())
        visible = ar.ReadInt() != 0;
    SetImage(image);
}
