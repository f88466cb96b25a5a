#pragma once
// The outlook bar's embedded small toolbar and its chevron. While the bar
// limits the page buttons it shows (CUIFOutlookBar::EnablePageToolBar), the
// pages beyond the limit are small buttons on this toolbar at the bar's
// bottom (commands 0xF202 + the page's place); its chevron lists the ones
// with no room and offers "Show more buttons" (0xF200) and "Show fewer
// buttons" (0xF201).

#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/ToolBar.h"

class CUIFOutlookBar;

// The outlook bar's commands.
constexpr UINT kOutlookShowMoreButtons = 0xF200;
constexpr UINT kOutlookShowFewerButtons = 0xF201;
constexpr UINT kOutlookFirstPageCommand = 0xF202; // + the page's place, up to 0xF20A
constexpr UINT kOutlookLastCommand = 0xF20A;

class CUIFOutlookCustomizeButton : public CCustomizeButton {
    UIF_DECLARE_SERIAL(CUIFOutlookCustomizeButton)
public:
    CUIFOutlookCustomizeButton() = default;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    // The chevron's menu: the hidden pages, a separator when there are any,
    // then the two page-button commands (disabled when the bar cannot).
    CUIFMenu BuildOutlookMenu() const;
    CUIFMenu BuildChevronMenu() const override { return BuildOutlookMenu(); }
    // The outlook bar of the small toolbar the chevron is on (null on another bar).
    CUIFOutlookBar* outlookBar = nullptr;
};

class CUIFOutlookBarToolBar : public CUIFToolBar {
    Q_OBJECT
public:
    explicit CUIFOutlookBarToolBar(CUIFOutlookBar* bar);
    CUIFOutlookBar* OutlookBar() const { return m_bar; }
    // The hand cursor over a button.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CUIFOutlookBar* m_bar;
};
