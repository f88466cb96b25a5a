// The colour bar: construction, the cells, the choice and its delivery.
// The grid maths is in ColorBarLayout.cpp.
#include "uiframework/colour/ColorBar.h"

#include "platform/ui/PromptService.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/colour/ColorButton.h"
#include "uiframework/colour/ColorChooserDlg.h"
#include "uiframework/colour/ColorMenuButton.h"
#include "uiframework/colour/ColorPopup.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/MessageString.h"
#include "uiframework/bars/PopupMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The desktop's 20 standard colours, the default cells.
const COLORREF kStandardColors[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
constexpr int kMaxPaletteEntries = 100;
} // namespace

CUIFColorBar::CUIFColorBar(QWidget* parent)
    : CUIFPopupMenuBar(nullptr)
{
    if (parent)
        setParent(parent);
    InitCellSize();
}

CUIFColorBar::CUIFColorBar(CUIFPopupMenu* popup, const QList<COLORREF>& colors, COLORREF selected,
                           const QString& automaticText, const QString& otherText, const QString& documentCaption,
                           const QList<COLORREF>& documentColors, int columns, int rowsDockedHorizontally,
                           int columnsDockedVertically, COLORREF automaticColor, UINT commandId,
                           CUIFColorButton* parentButton)
    : CUIFPopupMenuBar(popup)
    , systemColorDialog(parentButton ? !parentButton->frameworkDialog : FALSE)
    , documentColorsWhenDocked(TRUE)
    , m_columns(columns)
    , m_rowsDockedHorizontally(rowsDockedHorizontally)
    , m_columnsDockedVertically(columnsDockedVertically)
    , m_colors(colors)
    , m_selectedColor(selected)
    , m_automaticColor(automaticColor)
    , m_automaticText(automaticText)
    , m_otherText(otherText)
    , m_documentCaption(documentCaption)
    , m_documentColors(documentColors)
    , m_barCommandId(commandId)
    , m_tornOff(FALSE)
    , m_parentButton(parentButton)
{
    InitCellSize();
}

CUIFColorBar::CUIFColorBar(const CUIFColorBar& src, UINT commandId, QWidget* parent)
    : CUIFPopupMenuBar(nullptr)
    , systemColorDialog(src.systemColorDialog)
    , m_columns(src.m_columns)
    , m_rowsDockedHorizontally(src.m_rowsDockedHorizontally)
    , m_columnsDockedVertically(src.m_columnsDockedVertically)
    , m_colors(src.m_colors)
    , m_selectedColor(src.m_selectedColor)
    , m_automaticColor(src.m_automaticColor)
    , m_automaticText(src.m_automaticText)
    , m_otherText(src.m_otherText)
    , m_documentCaption(src.m_documentCaption)
    , m_documentColors(src.m_documentColors)
    , m_barCommandId(commandId)
{
    m_barId = commandId; // the frame keeps the torn-off bar under its command
    if (parent)
        setParent(parent);
    m_floating = TRUE;
    InitCellSize();
}

CUIFColorBar::~CUIFColorBar()
{
    if (m_promptShown)
        ShowCommandPrompt(UINT(-1));
    // The push button whose popup this filled gets the keyboard back.
    if (m_parentButton) {
        m_parentButton->OnPopupClosed();
        m_parentButton->setFocus();
    }
}

CUIFColorButton* CUIFColorBar::GetParentColorButton() const
{
    return m_parentButton;
}

void CUIFColorBar::InitCellSize()
{
    // Cells are the menu image size plus one each way.
    const QSize image = GetMenuImageSize();
    m_cellSize = image + QSize(1, 1);
    m_textRowHeight = (image.height() * 3 + 3) / 2;
    m_largeIconsAllowed = FALSE;
}

int CUIFColorBar::InitColors(const QList<COLORREF>* palette, QList<COLORREF>& colors)
{
    colors = palette ? *palette : QList<COLORREF>(std::begin(kStandardColors), std::end(kStandardColors));
    return int(colors.size());
}

BOOL CUIFColorBar::CreatePalette(const QList<COLORREF>& colors, QList<COLORREF>& palette)
{
    palette.clear();
    if (GetUIFEnvironment().ColorDepth() != 8 || colors.isEmpty())
        return FALSE;
    palette = colors.mid(0, kMaxPaletteEntries);
    return TRUE;
}

const QList<COLORREF>& CUIFColorBar::SelectPalette()
{
    if (GetUIFEnvironment().ColorDepth() != 8) {
        m_palette.clear();
        return m_palette;
    }
    if (m_parentButton && !m_parentButton->palette.isEmpty())
        return m_parentButton->palette;
    if (m_palette.isEmpty())
        CreatePalette(m_colors, m_palette);
    return m_palette;
}

BOOL CUIFColorBar::Create(QWidget* parent, const QList<COLORREF>* palette, int columns, int rowsDockedHorizontally,
                          int columnsDockedVertically)
{
    if (m_colors.isEmpty()) {
        m_columns = columns;
        m_rowsDockedHorizontally = rowsDockedHorizontally;
        m_columnsDockedVertically = columnsDockedVertically;
        InitColors(palette, m_colors);
    }
    if (parent && parentWidget() != parent)
        setParent(parent);
    m_created = TRUE;
    RebuildButtons();
    Relayout();
    return TRUE;
}

BOOL CUIFColorBar::CreateInDialog(QWidget* parent, const QRect& rect, UINT id, int columns,
                                  const QList<COLORREF>* palette)
{
    AllowLargeIcons(FALSE);
    if (columns <= 0) {
        // As many columns as keep the rows inside the rectangle.
        const int count = palette ? int(palette->size()) : 20;
        columns = -1;
        const int width = rect.width() - 2 * m_horzMargin;
        const int height = rect.height() - 2 * m_vertMargin;
        for (int n = count; count > 0 && n >= 1; --n) {
            if (width / n != 0 && (count / n) * (width / n) > height) {
                columns = n + 1;
                break;
            }
        }
    }
    m_inDialog = TRUE;
    m_tornOff = FALSE;
    if (!Create(parent, palette, columns, 0, 0))
        return FALSE;
    setGeometry(rect);
    ContextToSize(TRUE, TRUE);
    raise();
    m_barCommandId = id;
    show();
    return TRUE;
}

void CUIFColorBar::SetOtherButton(const QString& text, BOOL frameworkDialog, BOOL enable)
{
    systemColorDialog = !frameworkDialog;
    m_otherText = enable ? text : QString();
    RebuildButtons();
    Relayout();
}

void CUIFColorBar::SetVertMargin(int margin)
{
    m_vertMargin = margin;
    Relayout();
}

void CUIFColorBar::SetHorzMargin(int margin)
{
    m_horzMargin = margin;
    Relayout();
}

void CUIFColorBar::SetDocking(BOOL floating, BOOL horizontal)
{
    m_floating = floating;
    m_dockedHorizontally = horizontal;
    SetHorizontal(horizontal);
    Relayout();
}

void CUIFColorBar::Relayout()
{
    if (!m_created)
        return;
    const QRect keep = geometry();
    UpdateLayout();
    if (m_inDialog) {
        setGeometry(keep);
        ArrangeButtons();
    }
}

void CUIFColorBar::RebuildButtons()
{
    if (!m_created)
        return;
    RemoveAllButtons();
    auto add = [this](CUIFToolBarColorButton* cell) {
        InsertButton(cell);
        return cell;
    };
    BOOL found = FALSE;
    if (!m_automaticText.isEmpty()) {
        auto* automatic = add(new CUIFToolBarColorButton(m_automaticColor, m_selectedColor == COLORREF(-1),
                                                         m_automaticText));
        automatic->automaticEntry = TRUE;
        found = m_selectedColor == COLORREF(-1);
    }
    for (COLORREF c : m_colors) {
        const BOOL match = c == m_selectedColor;
        add(new CUIFToolBarColorButton(c, match));
        found = found || match;
    }
    if (!m_documentCaption.isEmpty() && !m_documentColors.isEmpty()) {
        InsertSeparator();
        auto* caption = add(new CUIFToolBarColorButton(COLORREF(-1), FALSE, m_documentCaption));
        caption->captionEntry = TRUE;
        caption->documentEntry = TRUE;
        caption->locked = FALSE;
        // Equal document colours are all highlighted (the flag does not move here).
        for (COLORREF c : m_documentColors)
            add(new CUIFToolBarColorButton(c, !found && c == m_selectedColor))->documentEntry = TRUE;
    }
    if (!m_otherText.isEmpty()) {
        InsertSeparator();
        add(new CUIFToolBarColorButton(COLORREF(-1), FALSE, m_otherText))->otherEntry = TRUE;
        add(new CUIFToolBarColorButton(m_selectedColor, !found))->currentColorEntry = TRUE;
    }
    if (!m_enabled)
        for (CUIFToolbarButton* b : m_buttons)
            b->nStyle |= TBBS_DISABLED;
}

void CUIFColorBar::SetSelectedColor(COLORREF color)
{
    if (color == m_selectedColor)
        return;
    m_selectedColor = color;
    if (!m_created)
        return;
    BOOL needsSwatch = !(color == COLORREF(-1) && m_automaticColor != COLORREF(-1));
    CUIFToolBarColorButton* swatch = nullptr;
    BOOL swatchShown = FALSE;
    for (int i = 0; i < m_buttons.size(); ++i) {
        auto* cell = dynamic_cast<CUIFToolBarColorButton*>(m_buttons[i]);
        if (!cell || cell->IsSeparator() || cell->otherEntry || cell->captionEntry)
            continue;
        if (cell->cellHighlighted) {
            cell->cellHighlighted = FALSE;
            InvalidateButton(i);
        }
        if (cell->automaticEntry) {
            if (color == COLORREF(-1)) {
                cell->cellHighlighted = TRUE;
                InvalidateButton(i);
            }
        } else if (cell->currentColorEntry) {
            swatch = cell;
            cell->color = color;
            cell->cellHighlighted = TRUE;
            swatchShown = !cell->rect.isEmpty();
            InvalidateButton(i);
        } else if (cell->color == color) {
            cell->cellHighlighted = TRUE;
            needsSwatch = FALSE;
            InvalidateButton(i);
        }
    }
    if (swatch && swatchShown != needsSwatch) {
        ArrangeButtons();
        update();
    }
}

// --- choosing -----------------------------------------------------------------------------

BOOL CUIFColorBar::ShowColorDialog(COLORREF defaultColor, COLORREF& result)
{
    if (auto* colorPopup = dynamic_cast<CColorPopup*>(GetPopup()))
        if (auto* button = dynamic_cast<CUIFColorMenuButton*>(colorPopup->GetOwnerButton()))
            return button->OpenColorDialog(defaultColor, result) == 1;
    return CUIFColorMenuButton::RunColorDialog(systemColorDialog, defaultColor, result);
}

void CUIFColorBar::ShowColorEverywhere(UINT commandId, COLORREF color, const CUIFColorMenuButton* except)
{
    for (CUIFToolBar* bar : GetAllToolbars()) {
        if (auto* colorBar = qobject_cast<CUIFColorBar*>(bar); colorBar && colorBar->m_barCommandId == commandId)
            colorBar->SetSelectedColor(color);
        for (int i = 0; i < bar->GetCount(); ++i)
            if (auto* button = dynamic_cast<CUIFColorMenuButton*>(bar->GetButton(i));
                button && button != except && button->nID == commandId)
                button->SetColor(color, FALSE);
    }
}

BOOL CUIFColorBar::HandleButtonCommand(CUIFToolbarButton* button)
{
    auto* cell = dynamic_cast<CUIFToolBarColorButton*>(button);
    if (!cell || cell->captionEntry)
        return TRUE; // nothing to choose (and no command to run)
    CUIFPopupMenu* popup = GetPopup();
    auto* menuButton = popup ? dynamic_cast<CUIFColorMenuButton*>(popup->GetOwnerButton()) : nullptr;
    COLORREF color = cell->automaticEntry ? COLORREF(-1) : cell->color;
    if (cell->otherEntry) {
        const COLORREF start = m_selectedColor == COLORREF(-1) ? m_automaticColor : m_selectedColor;
        if (popup) {
            // The popup goes before the dialog runs (its key and mouse filter
            // would take the dialog's input); what the choice needs is kept.
            const BOOL system = menuButton ? menuButton->systemColorDialog : systemColorDialog;
            const UINT id = menuButton ? menuButton->nID : 0;
            const auto sink = popup->commandSink;
            const CUIFCommandRouter* router = popup->router;
            const QPointer<CUIFColorButton> parentButton = m_parentButton;
            popup->CloseChain();
            COLORREF chosen = 0;
            if (!CUIFColorMenuButton::RunColorDialog(system, start, chosen))
                return TRUE;
            if (id != 0) {
                ShowColorEverywhere(id, chosen, nullptr);
                if (sink)
                    sink(id);
                else if (router)
                    router->Execute(id);
            } else if (parentButton) {
                parentButton->UpdateColor(chosen);
            }
            return TRUE;
        }
        const QPointer<CUIFColorBar> self(this);
        COLORREF chosen = 0;
        const BOOL ok = ShowColorDialog(start, chosen);
        if (!self || !ok)
            return TRUE; // the bar may have gone while the dialog ran
        color = chosen;
    }
    if (menuButton) {
        menuButton->SetColor(color, TRUE);
        InvokeCommand(menuButton->nID, menuButton);
        return TRUE;
    }
    if (m_parentButton) {
        m_parentButton->UpdateColor(color);
        if (popup)
            popup->CloseChain();
        return TRUE;
    }
    Deliver(color);
    return TRUE;
}

void CUIFColorBar::Deliver(COLORREF color)
{
    SetSelectedColor(color);
    ShowColorEverywhere(m_barCommandId, color, nullptr);
    emit colorChosen(color);
    if (m_barCommandId == 0 || m_barCommandId == UINT(-1))
        return;
    if (commandSink)
        commandSink(m_barCommandId);
    else if (GetCommandRouter())
        GetCommandRouter()->Execute(m_barCommandId);
}

BOOL CUIFColorBar::OnKey(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && GetButton(m_hot)) {
        ShowCommandPrompt(UINT(-1));
        HandleButtonCommand(GetButton(m_hot));
        return TRUE;
    }
    return CUIFPopupMenuBar::OnKey(event);
}

void CUIFColorBar::OnUpdateCmdUI()
{
    const CUIFCommandRouter* router = GetCommandRouter();
    if (router && m_barCommandId != 0 && m_barCommandId != UINT(-1)) {
        const BOOL enabled = router->QueryState(m_barCommandId).enabled;
        if (enabled != m_enabled) {
            m_enabled = enabled;
            for (CUIFToolbarButton* b : m_buttons)
                if (dynamic_cast<CUIFToolBarColorButton*>(b))
                    b->nStyle = enabled ? (b->nStyle & ~TBBS_DISABLED) : (b->nStyle | TBBS_DISABLED);
            update();
        }
    }
}

void CUIFColorBar::ShowCommandPrompt(UINT id)
{
    // To the frame of a popup's window, the one a torn-off bar floats over,
    // or the window a docked bar lies in.
    SendCommandPrompt(this, id);
    m_promptShown = id != UINT(-1) && id != 0;
}

void CUIFColorBar::OnHotButtonChanged(int hot)
{
    CUIFPopupMenuBar::OnHotButtonChanged(hot);
    // Every cell and entry stands for the bar's one command.
    if (hot >= 0)
        ShowCommandPrompt(m_barCommandId);
    else if (m_promptShown)
        ShowCommandPrompt(UINT(-1));
}

void CUIFColorBar::hideEvent(QHideEvent* event)
{
    // A popup closing under the mouse takes its prompt with it.
    if (m_promptShown)
        ShowCommandPrompt(UINT(-1));
    CUIFPopupMenuBar::hideEvent(event);
}

QString CUIFColorBar::TooltipFor(int index) const
{
    const CUIFToolbarButton* b = GetButton(index);
    if (!b || (b->nStyle & TBBS_DISABLED) || !GetToolbarOptions().tooltips)
        return {};
    return b->GetTooltipText();
}

void CUIFColorBar::DrawBackground(QPainter* dc)
{
    CUIFVisualManager::GetActiveManager()->OnFillColorBarBackground(dc, this, rect(), m_tornOff);
}

// --- mouse ------------------------------------------------------------------------------------

BOOL CUIFColorBar::IgnoresMouse() const
{
    // In customise mode the frame's colour bars wait like its other bars; a
    // bar inside a dialog (the button image editor's colours, opened from the
    // customisation sheet) is no bar of the frame and keeps choosing.
    return GetToolbarOptions().customizeMode && !m_inDialog;
}

void CUIFColorBar::mousePressEvent(QMouseEvent* event)
{
    if (IgnoresMouse())
        return;
    // A press on a cell waits for the release, which chooses.
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) >= 0)
        return;
    if (event->button() == Qt::LeftButton && BeginMove(event->globalPosition().toPoint()))
        return;
    CUIFPopupMenuBar::mousePressEvent(event);
}

void CUIFColorBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (IgnoresMouse())
        return;
    if (event->button() == Qt::LeftButton && EndMove(event->globalPosition().toPoint()))
        return;
    // A release over a cell chooses it, wherever the press was (on the
    // button that opened the popup, say).
    if (event->button() == Qt::LeftButton) {
        const int hit = HitTest(event->position().toPoint());
        if (hit >= 0)
            m_pressed = hit;
    }
    CUIFToolBar::mouseReleaseEvent(event);
}

void CUIFColorBar::mouseMoveEvent(QMouseEvent* event)
{
    if (IgnoresMouse())
        return;
    if (MoveTo(event->globalPosition().toPoint()))
        return;
    CUIFToolBar::mouseMoveEvent(event);
}

void CUIFColorBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (IgnoresMouse())
        return;
    CUIFToolBar::mouseDoubleClickEvent(event);
}

void CUIFColorBar::leaveEvent(QEvent* event)
{
    SetHot(-1);
    QWidget::leaveEvent(event);
}
