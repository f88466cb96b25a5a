// The property grid's creation, items, layout of rows, scroll range and
// painting. Input, editing and notification are in PropListInput.cpp.

#include "uiframework/propgrid/PropList.h"

#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/foundation/GridHelpers.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/foundation/RectUtil.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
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
        m_wndScrollVert->setSliderPosition(m_nVertScrollOffset);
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
    m_nVertScrollOffset = 0;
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

void CUIFPropList::AdjustLayout()
{
    if (!m_bCreated)
        return;
    const QRect client = ClientRect();
    m_nRowHeight = QFontMetrics(font()).height() + 4;
    m_nHeaderHeight = 0;
    if (m_bHeaderCtrl && m_wndHeader) {
        m_nHeaderHeight = m_nRowHeight + 4;
        m_wndHeader->setFont(font());
        m_wndHeader->setGeometry(ClientToWidget(QRect(client.left(), client.top(), client.width(), m_nHeaderHeight)));
        SetHeaderItemWidths();
        m_wndHeader->show();
    } else if (m_wndHeader) {
        m_wndHeader->hide();
    }
    m_rectList = client;
    m_rectList.setTop(client.top() + m_nHeaderHeight);

    if (m_bDescriptionArea && m_nDescrHeight == -1 && m_nRowHeight > 0)
        m_nDescrHeight = m_nRowHeight * m_nDescrRows + m_nRowHeight / 2;
    if (m_bDescriptionArea && m_nDescrHeight != -1 && client.height() > 0) {
        m_nDescrHeight = std::max(m_nDescrHeight, m_nRowHeight);
        m_nDescrHeight = std::min(m_nDescrHeight, client.height() - m_nRowHeight);
        m_rectList.setBottom(m_rectList.bottom() - m_nDescrHeight);
    }

    UpdateScrollBar();
    if (m_nVertScrollTotal > 0) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        m_rectList.setRight(m_rectList.right() - bar);
        m_wndScrollVert->setGeometry(
            ClientToWidget(RectLTRB(RectRight(m_rectList), m_rectList.top(), RectRight(m_rectList) + bar,
                                    RectBottom(m_rectList))));
    } else if (m_wndScrollVert) {
        m_wndScrollVert->setGeometry(QRect());
    }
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
    int y = m_rectList.top() - m_nVertScrollOffset * m_nRowHeight - 1;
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
    if (m_bAlphabeticMode) {
        // The alphabetic list is what the rows count; build it before counting.
        m_lstTerminalProps.clear();
        for (CUIFProp* prop : m_lstProps)
            prop->AddToFlatList(m_lstTerminalProps);
    }
    if (m_nRowHeight > 0) {
        m_nVertScrollPage = m_rectList.height() / m_nRowHeight - 1;
        m_nVertScrollTotal = GetVisibleRowCount();
        if (m_nVertScrollPage >= m_nVertScrollTotal)
            m_nVertScrollPage = m_nVertScrollTotal = 0;
        m_nVertScrollOffset = std::min(m_nVertScrollOffset, m_nVertScrollTotal);
    } else {
        m_nVertScrollPage = m_nVertScrollTotal = m_nVertScrollOffset = 0;
    }
    const QSignalBlocker block(m_wndScrollVert);
    // Positions run from 0 to total - page + 1, as a page-sized thumb allows.
    m_wndScrollVert->setRange(0, m_nVertScrollTotal > 0 ? m_nVertScrollTotal - m_nVertScrollPage + 1 : 0);
    m_wndScrollVert->setPageStep(std::max(1, m_nVertScrollPage));
    m_wndScrollVert->setSingleStep(1);
    m_wndScrollVert->setValue(m_nVertScrollOffset);
    m_wndScrollVert->setEnabled(m_nVertScrollTotal > 0);
}

int CUIFPropList::CompareItems(const CUIFProp* a, const CUIFProp* b) const
{
    // Byte order of the UTF-8 texts: upper-case letters before lower-case ones.
    const QByteArray x = a->GetName().toUtf8(), y = b->GetName().toUtf8();
    return std::clamp(qstrcmp(x, y), -1, 1);
}

void CUIFPropList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    if (m_dwStyle & WS_BORDER)
        look->OnDrawControlBorder(&p, this);
    p.translate(m_ptOrigin);
    const QRect client = ClientRect();
    p.setClipRect(client);
    m_clrGray = look->GetPropListGroupColor(this);
    OnFillBackground(&p, client);
    p.setFont(font());
    const COLORREF text = m_clrCustom[ColorText];
    p.setPen(UIFColor(text != COLORREF(-1) ? text : theGlobalState.windowTextColor));
    OnDrawList(&p);
    if (m_bDescriptionArea) {
        const QRect descr = RectLTRB(client.left(), RectBottom(m_rectList), RectRight(client), RectBottom(client));
        OnDrawDescriptionArea(&p, descr.adjusted(1, 1, -1, -1));
    }
    // The description splitter being dragged.
    if (!RectIsEmpty(m_rectTrackDescr))
        p.fillRect(m_rectTrackDescr, UIFColor(theGlobalState.darkShadowColor));
}

void CUIFPropList::OnFillBackground(QPainter* dc, QRect rect)
{
    dc->fillRect(rect, m_bHasBackgroundBrush ? m_brBackground : theGlobalState.windowBrush);
}

void CUIFPropList::OnDrawList(QPainter* dc)
{
    const CUIFGlobalState& g = theGlobalState;
    COLORREF line;
    if (m_clrCustom[ColorLine] != COLORREF(-1))
        line = m_clrCustom[ColorLine];
    else if (m_bShadedGroups)
        line = m_clrGray;
    else
        line = m_bControlBarColors ? g.barShadowColor : g.shadowColor;
    const int divider = m_rectList.left() + m_nLeftColumnWidth;
    dc->fillRect(RectLTRB(divider, m_rectList.top() - 1, divider + 1, RectBottom(m_rectList)), UIFColor(line));
    const QList<CUIFProp*>& rows = m_bAlphabeticMode ? m_lstTerminalProps : m_lstProps;
    for (CUIFProp* prop : rows)
        if (!OnDrawProperty(dc, prop))
            break;
}

BOOL CUIFPropList::OnDrawProperty(QPainter* dc, CUIFProp* prop) const
{
    const CUIFGlobalState& g = theGlobalState;
    const QRect row = prop->GetRect();
    const int listBottom = RectBottom(m_rectList);
    auto drawSubItems = [&]() -> BOOL {
        if (prop->IsExpanded() || m_bAlphabeticMode)
            for (int i = 0; i < prop->GetSubItemsCount(); ++i)
                if (!OnDrawProperty(dc, prop->GetSubItem(i)))
                    return FALSE;
        return TRUE;
    };
    if (RectIsEmpty(row))
        return drawSubItems();
    if (row.top() >= listBottom)
        return FALSE;
    if (RectBottom(row) >= m_rectList.top()) {
        const int divider = m_rectList.left() + m_nLeftColumnWidth;
        const int rowBottom = std::min(RectBottom(row), listBottom);
        const bool plainGroup = prop->IsGroup() && !prop->IsValueList();

        if (m_bShadedGroups) {
            int right;
            if (plainGroup)
                right = RectRight(row);
            else if (prop->IsValueList())
                right = row.left() + m_nRowHeight;
            else
                right = std::min(divider, row.left());
            const QRect shade = RectLTRB(m_rectList.left(), row.top(), right, rowBottom);
            if (!RectIsEmpty(shade)) {
                const COLORREF custom = m_clrCustom[ColorGroupBackground];
                dc->fillRect(shade, UIFColor(custom != COLORREF(-1) ? custom : m_clrGray));
            }
        }
        const QPen oldPen = dc->pen();
        if (!prop->IsEnabled())
            dc->setPen(UIFColor(g.grayTextColor));

        QRect name = row;
        if (prop->HasValueField() && !(plainGroup && m_bGroupNameFullWidth))
            name.setRight(divider - 1);
        const QBrush& background = m_bHasBackgroundBrush ? m_brBackground : g.windowBrush;
        if (prop->IsGroup()) {
            if (m_bGroupNameFullWidth && !m_bShadedGroups && !prop->IsValueList())
                dc->fillRect(RectLTRB(row.left(), row.top() + 1, RectRight(name), RectBottom(row)), background);
            dc->save();
            dc->setClipRect(RectLTRB(row.left(), row.top(), row.left() + m_nRowHeight, rowBottom), Qt::IntersectClip);
            prop->OnDrawExpandBox(dc, RectLTRB(row.left(), row.top(), row.left() + m_nRowHeight, RectBottom(row)));
            dc->restore();
            name.setLeft(row.left() + m_nRowHeight);
        } else if (!prop->HasValueField()) {
            dc->fillRect(RectLTRB(row.left(), row.top() + 1, RectRight(name), RectBottom(row)), background);
        }
        if (!RectIsEmpty(name)) {
            dc->save();
            dc->setClipRect(RectLTRB(name.left(), name.top(), RectRight(name), std::min(RectBottom(name), listBottom)),
                            Qt::IntersectClip);
            if (plainGroup)
                dc->setFont(m_fontBold);
            prop->OnDrawName(dc, name);
            dc->restore();
        }
        dc->save();
        dc->setClipRect(RectLTRB(divider + 1, row.top(), RectRight(row), rowBottom), Qt::IntersectClip);
        prop->OnDrawValue(dc, RectLTRB(divider + 1, row.top(), RectRight(row), RectBottom(row)));
        if (!RectIsEmpty(prop->GetButtonRect()))
            prop->OnDrawButton(dc, prop->GetButtonRect());
        dc->restore();

        COLORREF line;
        if (m_clrCustom[ColorLine] != COLORREF(-1))
            line = m_clrCustom[ColorLine];
        else if (m_bShadedGroups)
            line = m_clrGray;
        else
            line = m_bControlBarColors ? g.barShadowColor : g.shadowColor;
        if (RectBottom(row) < listBottom)
            dc->fillRect(RectLTRB(m_rectList.left(), RectBottom(row), RectRight(m_rectList), RectBottom(row) + 1),
                         UIFColor(line));
        dc->setPen(oldPen);
    }
    return drawSubItems();
}

void CUIFPropList::OnDrawDescriptionArea(QPainter* dc, QRect rect)
{
    const CUIFGlobalState& g = theGlobalState;
    const COLORREF back = m_clrCustom[ColorDescriptionBackground];
    if (back != COLORREF(-1))
        dc->fillRect(rect, UIFColor(back));
    else
        dc->fillRect(rect, m_bControlBarColors ? g.barFaceBrush : g.faceBrush);
    rect.setTop(rect.top() + 4);
    const COLORREF frame = m_bControlBarColors ? g.barShadowColor : g.shadowColor;
    Draw3dRect(*dc, rect, frame, frame);
    if (!m_pSel)
        return;
    rect.adjust(4, 4, -4, -4);
    const QPen oldPen = dc->pen();
    const COLORREF text = m_clrCustom[ColorDescriptionText];
    if (text != COLORREF(-1))
        dc->setPen(UIFColor(text));
    m_pSel->OnDrawDescription(dc, rect);
    dc->setPen(oldPen);
}
