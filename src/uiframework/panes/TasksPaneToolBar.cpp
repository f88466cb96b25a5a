#include "uiframework/panes/TasksPaneToolBar.h"

#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/panes/TasksPane.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

UIF_IMPLEMENT_SERIAL(CUIFTasksPaneHistoryButton, CUIFToolbarMenuButton, 1)
UIF_IMPLEMENT_SERIAL(CUIFTasksPaneToolbarMenuButton, CUIFToolbarMenuButton, 1)

namespace {

// A page name as a menu item's text: its '&' stays a character.
QString MenuText(const QString& name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

CUIFTasksPane* PaneOf(CUIFToolBar* bar)
{
    return bar ? qobject_cast<CUIFTasksPane*>(bar->parentWidget()) : nullptr;
}

// The lists show every entry: personalised menus would hide ids no
// program registers as basic.
CUIFPopupMenu* FullListPopup()
{
    auto* popup = new CUIFPopupMenu;
    popup->SuspendPersonalization();
    return popup;
}

// The part of a button its picture takes: the button less its drop arrow.
QRect PicturePart(const CUIFToolbarMenuButton& button)
{
    QRect r = button.rect;
    const QRect arrow = button.ArrowRect();
    if (!arrow.isEmpty())
        r.setRight(arrow.left() - 1);
    return r;
}

// Home: a small house in the text colour (grey while disabled); its text is
// its tooltip.
class HomeButton : public CUIFToolbarButton {
public:
    HomeButton() : CUIFToolbarButton(ID_TASKS_HOME, -1, UIFString(UIFStringId::TasksHome))
    {
        locked = TRUE;
        showText = FALSE;
    }
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horz) override
    {
        const QSize size = CUIFToolbarButton::OnCalculateSize(fm, sizeDefault, horz);
        return {std::max(size.width(), kTasksPictureWidth), std::max(size.height(), sizeDefault.height())};
    }
    void OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz, BOOL customize, BOOL highlighted,
                BOOL drawBorder, BOOL grayDisabled) override
    {
        CUIFToolbarButton::OnDraw(dc, r, images, horz, customize, highlighted, drawBorder, grayDisabled);
        const QRect box(r.center() - QPoint(4, 4), QSize(9, 9));
        QPainterPath house;
        house.moveTo(box.left(), box.top() + 4);
        house.lineTo(box.center().x() + 0.5, box.top());
        house.lineTo(box.right() + 1, box.top() + 4);
        house.lineTo(box.right(), box.top() + 4);
        house.lineTo(box.right(), box.bottom() + 1);
        house.lineTo(box.left() + 1, box.bottom() + 1);
        house.lineTo(box.left() + 1, box.top() + 4);
        house.closeSubpath();
        dc->save();
        dc->setRenderHint(QPainter::Antialiasing, false);
        dc->fillPath(house, UIFColor((nStyle & TBBS_DISABLED) ? theGlobalState.grayTextColor
                                                              : theGlobalState.barTextColor));
        dc->restore();
    }
};

} // namespace

// --- history buttons -------------------------------------------------------------

CUIFTasksPaneHistoryButton::CUIFTasksPaneHistoryButton(UINT id, const QString& text, CUIFTasksPane* pane)
    : CUIFToolbarMenuButton(id, CUIFMenu(), -1, text), m_pane(pane)
{
    locked = TRUE;
    showText = FALSE;
    dropDownArrow = TRUE;
}

QSize CUIFTasksPaneHistoryButton::OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horz)
{
    // The arrow glyph needs room of its own beside the drop arrow.
    const QSize size = CUIFToolbarMenuButton::OnCalculateSize(fm, sizeDefault, horz);
    const int arrow = CUIFMenuGlyphs::kCell + 2;
    return {std::max(size.width(), kTasksPictureWidth + arrow), std::max(size.height(), sizeDefault.height())};
}

void CUIFTasksPaneHistoryButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz,
                                        BOOL customize, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    CUIFToolbarMenuButton::OnDraw(dc, r, images, horz, customize, highlighted, drawBorder, grayDisabled);
    // The grey form of an arrow glyph is the next glyph.
    const int glyph = (nID == ID_TASKS_BACK ? CUIFMenuGlyphs::kArrowLeft : CUIFMenuGlyphs::kArrowRight)
                      + ((nStyle & TBBS_DISABLED) ? 1 : 0);
    CUIFMenuGlyphs::DrawCentered(dc, glyph, PicturePart(*this));
}

void CUIFTasksPaneHistoryButton::RefreshEntries()
{
    CUIFMenu menu;
    if (m_pane) {
        const QStringList names = nID == ID_TASKS_BACK ? m_pane->GetPreviousPages() : m_pane->GetNextPages();
        const UINT first = nID == ID_TASKS_BACK ? kTasksBackEntryFirst : kTasksForwardEntryFirst;
        for (int i = 0; i < std::min(int(names.size()), kTasksListMax); ++i)
            menu.AddCommand(first + UINT(i), MenuText(names[i]));
    }
    SetMenu(menu);
}

BOOL CUIFTasksPaneHistoryButton::OpenPopupMenu()
{
    RefreshEntries(); // an empty side opens nothing
    return CUIFToolbarMenuButton::OpenPopupMenu();
}

CUIFPopupMenu* CUIFTasksPaneHistoryButton::CreatePopupMenu()
{
    return FullListPopup();
}

void CUIFTasksPaneHistoryButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    CUIFToolbarMenuButton::OnChangeParentWnd(bar);
    m_pane = PaneOf(bar);
}

// --- the page button -------------------------------------------------------------

CUIFTasksPaneToolbarMenuButton::CUIFTasksPaneToolbarMenuButton(CUIFTasksPane* pane)
    : CUIFToolbarMenuButton(UINT(-1), CUIFMenu(), -1, pane ? MenuText(pane->PageName(pane->GetActivePage())) : QString()),
      m_pane(pane)
{
    locked = TRUE;
    showText = TRUE;
}

BOOL CUIFTasksPaneToolbarMenuButton::OpenPopupMenu()
{
    SetMenu(m_pane ? m_pane->CreatePagesMenu() : CUIFMenu());
    return CUIFToolbarMenuButton::OpenPopupMenu();
}

CUIFPopupMenu* CUIFTasksPaneToolbarMenuButton::CreatePopupMenu()
{
    // The button reaches the row's end: its list opens under it, flush right.
    CUIFPopupMenu* popup = FullListPopup();
    popup->alignToOwnerRight = TRUE;
    return popup;
}

void CUIFTasksPaneToolbarMenuButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    CUIFToolbarMenuButton::OnChangeParentWnd(bar);
    m_pane = PaneOf(bar);
}

QString CUIFTasksPaneToolbarMenuButton::GetTooltipText() const
{
    return UIFString(UIFStringId::TasksPages);
}

// --- the bar ---------------------------------------------------------------------------

CUIFTasksPaneToolBar::CUIFTasksPaneToolBar(CUIFTasksPane* pane) : CUIFToolBar(pane, 1), m_pane(pane)
{
    SetLocked(TRUE);
    SetWrapWidth(32767); // one row; the page button takes what is left
    AllowLargeIcons(FALSE);
    Build();
}

void CUIFTasksPaneToolBar::Build()
{
    RemoveAllButtons();
    InsertButton(new CUIFTasksPaneHistoryButton(ID_TASKS_BACK, UIFString(UIFStringId::TasksBack), m_pane));
    InsertButton(new CUIFTasksPaneHistoryButton(ID_TASKS_FORWARD, UIFString(UIFStringId::TasksForward), m_pane));
    InsertButton(new HomeButton);
    InsertSeparator();
    InsertButton(new CUIFTasksPaneToolbarMenuButton(m_pane));
    // The fourth navigation command's button: always hidden by the layout
    // (ArrangeButtons), so it has no text or picture of its own; a program
    // reaches the command through OnNavigationCommand.
    auto* other = new CUIFToolbarButton(ID_TASKS_OTHER, -1, QString());
    other->locked = TRUE;
    other->visible = FALSE;
    InsertButton(other);
    UpdateFromPane();
}

CUIFTasksPaneHistoryButton* CUIFTasksPaneToolBar::BackButton() const
{
    return dynamic_cast<CUIFTasksPaneHistoryButton*>(GetButton(CommandToIndex(ID_TASKS_BACK)));
}

CUIFTasksPaneHistoryButton* CUIFTasksPaneToolBar::ForwardButton() const
{
    return dynamic_cast<CUIFTasksPaneHistoryButton*>(GetButton(CommandToIndex(ID_TASKS_FORWARD)));
}

CUIFTasksPaneToolbarMenuButton* CUIFTasksPaneToolBar::PageButton() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (auto* page = dynamic_cast<CUIFTasksPaneToolbarMenuButton*>(GetButton(i)))
            return page;
    return nullptr;
}

void CUIFTasksPaneToolBar::UpdateFromPane()
{
    if (!m_pane)
        return;
    auto setEnabled = [this](CUIFToolbarButton* b, BOOL enabled) {
        if (!b)
            return;
        const UINT style = enabled ? (b->nStyle & ~TBBS_DISABLED) : (b->nStyle | TBBS_DISABLED);
        if (style != b->nStyle) {
            b->nStyle = style;
            InvalidateButton(ButtonToIndex(b));
        }
    };
    setEnabled(BackButton(), m_pane->CanGoBack());
    setEnabled(ForwardButton(), m_pane->CanGoForward());
    setEnabled(GetButton(CommandToIndex(ID_TASKS_HOME)), m_pane->GetActivePage() != 0);
    for (CUIFTasksPaneHistoryButton* b : {BackButton(), ForwardButton()})
        if (b)
            b->RefreshEntries();
    if (CUIFTasksPaneToolbarMenuButton* page = PageButton()) {
        page->SetMenu(m_pane->CreatePagesMenu());
        const QString text = MenuText(m_pane->PageName(m_pane->GetActivePage()));
        if (page->strText != text) {
            page->strText = text;
            ArrangeButtons();
        }
    }
    update();
}

void CUIFTasksPaneToolBar::ArrangeButtons()
{
    // The fourth navigation button never shows (no room, no mouse): the
    // base layout marks it hidden and tells it so.
    if (CUIFToolbarButton* other = GetButton(CommandToIndex(ID_TASKS_OTHER)))
        other->visible = FALSE;
    CUIFToolBar::ArrangeButtons();
    CUIFTasksPaneToolbarMenuButton* page = PageButton();
    if (!page || page->rect.isEmpty())
        return;
    QRect r = page->rect;
    r.setRight(std::max(rect().right() - 1, r.left() + 3 * r.height()));
    if (r != page->rect) {
        page->rect = r;
        page->OnMove();
        update();
    }
}

QSize CUIFTasksPaneToolBar::CalcSize(BOOL vertDock)
{
    QSize size = CUIFToolBar::CalcSize(vertDock);
    if (m_pane && !m_pane->NavigationRect().isEmpty())
        size.setWidth(std::max(size.width(), m_pane->NavigationRect().width()));
    return size;
}

QString CUIFTasksPaneToolBar::TooltipFor(int index) const
{
    const CUIFToolbarButton* b = GetButton(index);
    if (dynamic_cast<const CUIFTasksPaneToolbarMenuButton*>(b))
        return UIFString(UIFStringId::TasksPages);
    if (b)
        return CUIFToolbarButton::StripMnemonics(b->strText);
    return CUIFToolBar::TooltipFor(index);
}
