// The property grid's creation, items, and its layout: it measures, lets
// CUIFPropListLayout place the header, list, description area, scroll bar and
// rows, and applies the places. Painting is in PropListPaint.cpp; input,
// editing and notification in PropListInput.cpp.

#include "uiframework/propgrid/PropList.h"

#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/foundation/GridHelpers.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/foundation/RectUtil.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {
constexpr UINT IDC_PROPLIST_HEADER = 1;
constexpr UINT IDC_PROPLIST_SCROLL = 2;
} // namespace

CUIFPropList::CUIFPropList()
    : QWidget(nullptr)
{
    std::fill(std::begin(m_clrCustom), std::end(m_clrCustom), COLORREF(-1));
}

CUIFPropList::~CUIFPropList()
{
    // Items go first: their in-place controls are children of this window.
    m_pSel = nullptr;
    for (CUIFProp* prop : m_lstProps)
        delete prop;
    m_lstProps.clear();
    m_lstTerminalProps.clear();
    delete m_pInplaceToolTip.data();
}

UINT CUIFPropList::PropertyChangedMessage()
{
    static const UINT message = RegisterWindowMessage(QString::fromLatin1(kPropertyChangedMessageName));
    return message;
}

BOOL CUIFPropList::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id)
{
    if (m_bCreated)
        return FALSE;
    m_dwStyle = style;
    setParent(parent);
    qfu::setControlId(this, int(id));
    m_ptOrigin = (style & WS_BORDER) ? QPoint(1, 1) : QPoint(0, 0);
    setGeometry(rect);
    setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_bCreated = TRUE;
    // The divider starts in the middle, as every resize puts it there.
    m_nLeftColumnWidth = ClientRect().width() / 2;
    Init();
    if (style & WS_VISIBLE)
        show();
    return TRUE;
}

QWidget* CUIFPropList::GetOwner() const
{
    return m_pOwner ? m_pOwner.data() : parentWidget();
}

QRect CUIFPropList::ClientRect() const
{
    return QRect(QPoint(0, 0), size() - QSize(2 * m_ptOrigin.x(), 2 * m_ptOrigin.y()));
}

void CUIFPropList::InvalidateClient(const QRect& rect)
{
    if (m_bCreated && !RectIsEmpty(rect))
        update(ClientToWidget(rect));
}

void CUIFPropList::Init()
{
    theGlobalState.EnsureInitialised();
    theGlobalState.LoadSizeCursors();
    CreateHeaderCtrl();

    m_wndScrollVert = new QScrollBar(Qt::Vertical, this);
    qfu::setControlId(m_wndScrollVert, IDC_PROPLIST_SCROLL);
    m_wndScrollVert->setFocusPolicy(Qt::NoFocus);
    m_wndScrollVert->setGeometry(QRect());
    connect(m_wndScrollVert, &QScrollBar::actionTriggered, this, [this](int action) {
        // The bar moves itself; the grid takes the position it asks for.
        const int pos = m_wndScrollVert->sliderPosition();
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: OnVScroll(1, 0); break;
        case QAbstractSlider::SliderSingleStepSub: OnVScroll(0, 0); break;
        case QAbstractSlider::SliderPageStepAdd: OnVScroll(3, 0); break;
        case QAbstractSlider::SliderPageStepSub: OnVScroll(2, 0); break;
        case QAbstractSlider::SliderToMinimum: OnVScroll(6, 0); break;
        case QAbstractSlider::SliderToMaximum: OnVScroll(7, 0); break;
        case QAbstractSlider::SliderMove: OnVScroll(5, pos); break;
        default: break;
        }
        m_wndScrollVert->setSliderPosition(m_layout.scrollOffset);
    });

    m_pInplaceToolTip = new CUIFInplaceToolTipCtrl;
    m_pInplaceToolTip->Create(this);

    m_bControlBarColors = UIFIsDialog(parentWidget()) ? FALSE : TRUE;
    AdjustLayout();
    CreateBoldFont();
    CalcEditMargins();
}

void CUIFPropList::CreateHeaderCtrl()
{
    m_wndHeader = new CUIFSortHeaderCtrl(this);
    qfu::setControlId(m_wndHeader, IDC_PROPLIST_HEADER);
    m_wndHeader->setGeometry(QRect());
    m_wndHeader->InsertItem(0, QStringLiteral("Property"));
    m_wndHeader->InsertItem(1, QStringLiteral("Value"));
    connect(m_wndHeader, &CUIFSortHeaderCtrl::itemChanged, this, [this](int item) { OnHeaderItemChanged(item); });
    connect(m_wndHeader, &CUIFSortHeaderCtrl::track, this, [this](int, int width) { OnHeaderTrack(width); });
    connect(m_wndHeader, &CUIFSortHeaderCtrl::endTrack, this, [this](int) { TrackDivider(-1); });
    m_wndHeader->show();
}

void CUIFPropList::CreateBoldFont()
{
    m_fontBold = font();
    m_fontBold.setWeight(QFont::Bold);
}

void CUIFPropList::CalcEditMargins()
{
    // Where an in-place edit begins its text, so that the edit's text starts
    // at the same x as the drawn value text.
    auto marginOf = [this](const QFont& f) {
        QLineEdit probe(this);
        probe.hide();
        probe.setFrame(false);
        probe.setFont(f);
        probe.resize(100, 20);
        QStyleOptionFrame option;
        option.initFrom(&probe);
        option.rect = probe.rect();
        option.lineWidth = 0;
        option.midLineWidth = 0;
        const QRect contents = probe.style()->subElementRect(QStyle::SE_LineEditContents, &option, &probe);
        // A line edit keeps two pixels between its contents rectangle and the text.
        return contents.left() + probe.textMargins().left() + 2;
    };
    m_nEditLeftMargin = marginOf(font());
    m_nBoldEditLeftMargin = marginOf(m_fontBold);
}

int CUIFPropList::AddProperty(CUIFProp* prop, BOOL redraw, BOOL adjustLayout)
{
    if (!prop)
        return -1;
    for (CUIFProp* top : m_lstProps)
        if (top == prop || top->IsSubItem(prop))
            return -1;
    prop->SetOwnerList(this);
    m_lstProps.append(prop);
    if (adjustLayout) {
        AdjustLayout();
        if (redraw && m_bCreated)
            prop->Redraw();
    }
    return int(m_lstProps.size()) - 1;
}

void CUIFPropList::RemoveAll()
{
    const QList<CUIFProp*> props = m_lstProps;
    m_lstProps.clear();
    m_lstTerminalProps.clear();
    m_pSel = nullptr;
    ++m_nItemsGeneration;
    for (CUIFProp* prop : props)
        delete prop;
    if (m_pInplaceToolTip)
        m_pInplaceToolTip->Deactivate();
}

CUIFProp* CUIFPropList::GetProperty(int index) const
{
    return (index >= 0 && index < m_lstProps.size()) ? m_lstProps[index] : nullptr;
}

void CUIFPropList::EnableHeaderCtrl(BOOL enable, const QString& leftCaption, const QString& rightCaption)
{
    if (m_pSel)
        m_pSel->OnEndEdit();
    m_bHeaderCtrl = enable ? TRUE : FALSE;
    if (enable && m_wndHeader) {
        m_wndHeader->SetItemText(0, leftCaption);
        m_wndHeader->SetItemText(1, rightCaption);
    }
    AdjustLayout();
    update();
}

void CUIFPropList::EnableDescriptionArea(BOOL enable)
{
    m_bDescriptionArea = enable ? TRUE : FALSE;
    AdjustLayout();
    update();
}

void CUIFPropList::SetAlphabeticMode(BOOL alphabetic)
{
    if ((alphabetic != FALSE) == (m_bAlphabeticMode != FALSE))
        return;
    m_bAlphabeticMode = alphabetic ? TRUE : FALSE;
    m_layout.scrollOffset = 0;
    SetCurSel(nullptr, TRUE);
    if (m_bCreated) {
        if (m_bAlphabeticMode)
            RepositionItems();
        AdjustLayout();
        update();
    }
}

void CUIFPropList::SetShadedGroupsLook(BOOL shaded)
{
    m_bShadedGroups = shaded ? TRUE : FALSE;
    if (m_bCreated)
        update();
}

void CUIFPropList::MarkModifiedProperties(BOOL mark)
{
    m_bMarkModifiedProperties = mark ? TRUE : FALSE;
    if (m_bCreated)
        update();
}

void CUIFPropList::SetBoolLabels(const QString& trueText, const QString& falseText)
{
    m_strTrue = trueText;
    m_strFalse = falseText;
    if (m_bCreated)
        update();
}

void CUIFPropList::SetCustomColor(CustomColor which, COLORREF colour)
{
    m_clrCustom[which] = colour;
    if (which == ColorBackground) {
        m_bHasBackgroundBrush = colour != COLORREF(-1);
        m_brBackground = m_bHasBackgroundBrush ? QBrush(UIFColor(colour)) : QBrush();
    }
    if (m_bCreated)
        update();
}

QScrollBar* CUIFPropList::GetScrollBarCtrl() const
{
    return m_wndScrollVert;
}

void CUIFPropList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_bCreated) {
        CreateBoldFont();
        CalcEditMargins();
        AdjustLayout();
    }
}

void CUIFPropList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_bCreated)
        return;
    EndItemEdit(TRUE);
    // Every resize puts the divider back in the middle.
    m_nLeftColumnWidth = ClientRect().width() / 2;
    AdjustLayout();
}

CUIFPropListLayout CUIFPropList::MeasuredLayout() const
{
    CUIFPropListLayout layout = m_layout;
    layout.client = ClientRect();
    layout.fontHeight = QFontMetrics(font()).height();
    layout.header = m_bHeaderCtrl && m_wndHeader;
    layout.description = m_bDescriptionArea;
    layout.scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return layout;
}

void CUIFPropList::AdjustLayout()
{
    if (!m_bCreated)
        return;
    if (m_bAlphabeticMode) {
        // The alphabetic list is what the rows count; build it before counting.
        m_lstTerminalProps.clear();
        for (CUIFProp* prop : m_lstProps)
            prop->AddToFlatList(m_lstTerminalProps);
    }
    m_layout = MeasuredLayout();
    m_layout.rowCount = GetVisibleRowCount();
    m_layout.Compute();
    if (m_layout.header) {
        m_wndHeader->setFont(font());
        m_wndHeader->setGeometry(ClientToWidget(m_layout.headerRect));
        SetHeaderItemWidths();
        m_wndHeader->show();
    } else if (m_wndHeader) {
        m_wndHeader->hide();
    }
    UpdateScrollBar();
    if (m_wndScrollVert)
        m_wndScrollVert->setGeometry(m_layout.scrollTotal > 0 ? ClientToWidget(m_layout.scrollBarRect) : QRect());
    RepositionItems();
    if (m_pSel && m_pSel->HasButton())
        m_pSel->AdjustButtonRect();
    update();
}

void CUIFPropList::SetHeaderItemWidths()
{
    if (!m_wndHeader)
        return;
    const int client = ClientRect().width();
    const QSignalBlocker block(m_wndHeader);
    m_wndHeader->SetItemWidth(0, m_nLeftColumnWidth + 2);
    m_wndHeader->SetItemWidth(1, client + 10);
}

void CUIFPropList::RepositionItems()
{
    m_lstTerminalProps.clear();
    int y = m_layout.FirstRowTop();
    if (m_bAlphabeticMode) {
        for (CUIFProp* prop : m_lstProps)
            prop->AddToFlatList(m_lstTerminalProps);
        for (CUIFProp* prop : m_lstTerminalProps)
            prop->Reposition(y);
    } else {
        for (CUIFProp* prop : m_lstProps)
            prop->Reposition(y);
    }
}

int CUIFPropList::GetVisibleRowCount() const
{
    if (m_bAlphabeticMode)
        return int(m_lstTerminalProps.size());
    int count = 0;
    for (const CUIFProp* prop : m_lstProps)
        count += 1 + prop->GetExpandedRowCount();
    return count;
}

void CUIFPropList::UpdateScrollBar()
{
    if (!m_wndScrollVert)
        return;
    const QSignalBlocker block(m_wndScrollVert);
    // Positions run from 0 to total - page + 1, as a page-sized thumb allows.
    m_wndScrollVert->setRange(0, m_layout.scrollTotal > 0 ? m_layout.scrollTotal - m_layout.scrollPage + 1 : 0);
    m_wndScrollVert->setPageStep(std::max(1, m_layout.scrollPage));
    m_wndScrollVert->setSingleStep(1);
    m_wndScrollVert->setValue(m_layout.scrollOffset);
    m_wndScrollVert->setEnabled(m_layout.scrollTotal > 0);
}

int CUIFPropList::CompareItems(const CUIFProp* a, const CUIFProp* b) const
{
    // Byte order of the UTF-8 texts: upper-case letters before lower-case ones.
    const QByteArray x = a->GetName().toUtf8(), y = b->GetName().toUtf8();
    return std::clamp(qstrcmp(x, y), -1, 1);
}
