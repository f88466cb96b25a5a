#include "uiframework/colour/ColorMenuButton.h"

#include "platform/ui/GdiHelpers.h"
#include "platform/ui/PromptService.h"
#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/colour/ColorBar.h"
#include "uiframework/colour/ColorChooserDlg.h"
#include "uiframework/colour/ColorPickerGeometry.h"
#include "uiframework/colour/ColorPopup.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/Workspace.h"

#include <QPainter>

UIF_IMPLEMENT_SERIAL(CUIFColorMenuButton, CUIFToolbarMenuButton, 1)

std::function<QList<COLORREF>(UINT)> CUIFColorMenuButton::documentColors;

namespace {
// The first stored version that keeps the docked counts of a colour button.
constexpr int kDockedCountsVersion = 0x4070F;

// Written and read under the same condition, so a button's own data always reads back.
bool StoresDockedCounts()
{
    if (CUIFMenuStateCache::IsSerializing())
        return true;
    const CUIFWorkspace* workspace = GetActiveWorkspace();
    return workspace && workspace->GetStoredVersion() > kDockedCountsVersion;
}
} // namespace

CUIFColorMenuButton::CUIFColorMenuButton()
{
    dropDownArrow = TRUE;
}

CUIFColorMenuButton::CUIFColorMenuButton(UINT id, const QString& text, int image)
    : CUIFToolbarMenuButton(id, CUIFMenu(), image, text)
{
    dropDownArrow = TRUE;
    CUIFColorBar::InitColors(nullptr, popupColors);
}

void CUIFColorMenuButton::EnableAutomaticButton(const QString& label, COLORREF automatic, BOOL enable)
{
    showAutomatic = enable;
    automaticLabel = label;
    automaticColor = automatic;
}

void CUIFColorMenuButton::EnableOtherButton(const QString& label, BOOL frameworkDialog, BOOL enable)
{
    showOther = enable;
    otherLabel = label;
    systemColorDialog = !frameworkDialog;
}

void CUIFColorMenuButton::EnableDocumentColors(const QString& label, BOOL enable)
{
    showDocumentColors = enable;
    documentLabel = label;
}

void CUIFColorMenuButton::SetColor(COLORREF c, BOOL notify)
{
    color = c;
    if (parentBar)
        parentBar->update(rect);
    if (notify)
        CUIFColorBar::ShowColorEverywhere(nID, c, this);
}

BOOL CUIFColorMenuButton::RunColorDialog(BOOL system, COLORREF defaultColor, COLORREF& result)
{
    if (system) {
        COLORREF chosen = defaultColor;
        if (!qfu::Prompts().ChooseColor(nullptr, chosen))
            return FALSE;
        result = chosen;
        return TRUE;
    }
    CUIFColorChooserDlg dialog(defaultColor);
    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    result = dialog.GetColor();
    return TRUE;
}

int CUIFColorMenuButton::OpenColorDialog(COLORREF defaultColor, COLORREF& result)
{
    return RunColorDialog(systemColorDialog, defaultColor, result) ? 1 : 0;
}

CUIFPopupMenu* CUIFColorMenuButton::CreatePopupMenu()
{
    QList<COLORREF> documents;
    if (showDocumentColors && parentBar && documentColors)
        documents = documentColors(nID);
    auto* popup = new CColorPopup(popupColors, color, showAutomatic ? automaticLabel : QString(),
                                  showOther ? otherLabel : QString(), showDocumentColors ? documentLabel : QString(),
                                  documents, columns, rowsDockedHorizontally, columnsDockedVertically, automaticColor,
                                  nID);
    popup->GetColorBar()->systemColorDialog = systemColorDialog;
    popup->openInCustomizeMode = FALSE;
    return popup;
}

BOOL CUIFColorMenuButton::OpenPopupMenu()
{
    if (GetToolbarOptions().customizeMode)
        return FALSE;
    return CUIFToolbarMenuButton::OpenPopupMenu();
}

QRect CUIFColorMenuButton::ColorStripRect(const QRect& imageRect, BOOL highlightedRaised) const
{
    const BOOL large = GetToolbarOptions().largeIcons && !IsMenuItem();
    const int height = large ? 10 : 5;
    QRect strip(imageRect.left(), imageRect.top() + imageRect.height() - height, imageRect.width(), height);
    strip.translate(0, 1);
    if (highlightedRaised)
        strip.translate(large ? -2 : -1, large ? -2 : -1);
    return strip;
}

void CUIFColorMenuButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz, BOOL customizeMode,
                                 BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    CUIFToolbarMenuButton::OnDraw(dc, r, images, horz, customizeMode, highlighted, drawBorder, grayDisabled);
    if (!showImage || GetImage() < 0 || !images)
        return;
    const CUIFGlobalState& g = theGlobalState;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    QList<COLORREF> palette;
    CUIFColorBar::CreatePalette(popupColors, palette);
    const int depth = GetUIFEnvironment().ColorDepth();

    const QRect image = lastImageRect;
    if (image.isEmpty())
        return;
    const BOOL disabled = (nStyle & TBBS_DISABLED) != 0;
    const BOOL raised = highlighted && !customizeMode && look->prepareShadowImages && !g.isDarkHighContrast
                        && !g.isLightHighContrast && !(nStyle & (TBBS_PRESSED | TBBS_CHECKED | TBBS_DISABLED));
    QRect strip = ColorStripRect(image, FALSE);
    if (raised) {
        dc->fillRect(strip, UIFColor(g.barShadowColor));
        strip = ColorStripRect(image, TRUE);
    }
    const COLORREF shown = disabled ? g.barShadowColor : color == COLORREF(-1) ? automaticColor : color;
    dc->fillRect(strip, UIFColor(UIFPaletteColor(palette, depth, shown)));
    if (!look->IsFlatMenuLook())
        Draw3dRect(*dc, strip, g.barShadowColor, g.barLightColor);
    else if (shown == g.barFaceColor)
        FrameRect(*dc, strip, g.barDarkShadowColor);
}

void CUIFColorMenuButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    CUIFToolbarButton::OnChangeParentWnd(bar);
    // In a menu the button is a menu line with its text; elsewhere a button.
    if (bar && bar->IsMenuMode())
        showText = TRUE;
    dropDownArrow = TRUE;
}

void CUIFColorMenuButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarMenuButton::CopyFrom(src);
    const auto* other = dynamic_cast<const CUIFColorMenuButton*>(&src);
    if (!other)
        return;
    color = other->color;
    popupColors = other->popupColors;
    showAutomatic = other->showAutomatic;
    showOther = other->showOther;
    showDocumentColors = other->showDocumentColors;
    automaticLabel = other->automaticLabel;
    otherLabel = other->otherLabel;
    documentLabel = other->documentLabel;
    columns = other->columns;
    columnsDockedVertically = other->columnsDockedVertically;
    rowsDockedHorizontally = other->rowsDockedHorizontally;
    automaticColor = other->automaticColor;
    systemColorDialog = other->systemColorDialog;
}

void CUIFColorMenuButton::Serialize(CUIFArchive& ar)
{
    CUIFToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt(int(popupColors.size()));
        for (COLORREF c : popupColors)
            ar.WriteInt(int(c));
        ar.WriteInt(columns);
        if (StoresDockedCounts()) {
            ar.WriteInt(columnsDockedVertically);
            ar.WriteInt(rowsDockedHorizontally);
        }
        ar.WriteInt(showAutomatic);
        ar.WriteInt(showOther);
        ar.WriteInt(showDocumentColors);
        ar.WriteString(automaticLabel);
        ar.WriteString(otherLabel);
        ar.WriteString(documentLabel);
        ar.WriteInt(int(automaticColor));
        ar.WriteInt(systemColorDialog);
        return;
    }
    const int count = ar.ReadInt();
    // Each colour takes four bytes: a count beyond what is left is damage.
    if (count < 0 || qint64(count) * 4 > ar.Remaining())
        throw CUIFArchiveException("colour count beyond the data");
    popupColors.clear();
    for (int i = 0; i < count; ++i)
        popupColors << COLORREF(ar.ReadInt());
    columns = ar.ReadInt();
    if (StoresDockedCounts()) {
        columnsDockedVertically = ar.ReadInt();
        rowsDockedHorizontally = ar.ReadInt();
    } else {
        columnsDockedVertically = -1;
        rowsDockedHorizontally = -1;
    }
    showAutomatic = ar.ReadInt() != 0;
    showOther = ar.ReadInt() != 0;
    showDocumentColors = ar.ReadInt() != 0;
    automaticLabel = ar.ReadString();
    otherLabel = ar.ReadString();
    documentLabel = ar.ReadString();
    automaticColor = COLORREF(ar.ReadInt());
    systemColorDialog = ar.ReadInt() != 0;
    // A loaded button shows the colour the other buttons of its command have.
    for (CUIFToolBar* bar : CUIFToolBar::GetAllToolbars())
        for (int i = 0; i < bar->GetCount(); ++i)
            if (auto* other = dynamic_cast<CUIFColorMenuButton*>(bar->GetButton(i));
                other && other != this && other->nID == nID && other->color != COLORREF(-1))
                color = other->color;
}
