#pragma once
// The window controls of a maximised MDI child on the menu bar: its small
// icon at the left end, which drops the child's window menu
// (CUIFToolbarSystemMenuButton), and its minimise, restore and close buttons
// at the right end (CUIFToolbarMenuButtonsButton, one per system command).
// The menu bar makes and removes them (CUIFMenuBar::SetMDIChildButtons);
// neither stores anything, and the bar takes them off before it saves.

#include "uiframework/bars/ToolbarMenuButton.h"

#include <QIcon>

// The system commands of a child window.
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;

class CUIFToolbarSystemMenuButton : public CUIFToolbarMenuButton {
    UIF_DECLARE_SERIAL(CUIFToolbarSystemMenuButton)
public:
    CUIFToolbarSystemMenuButton() = default;
    CUIFToolbarSystemMenuButton(const CUIFMenu& systemMenu, const QIcon& icon);

    void CopyFrom(const CUIFToolbarButton& src) override;
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL HasHotBorder() const override { return FALSE; }
    // Stores nothing: the button belongs to the child, not to the bar's content.
    void Serialize(CUIFArchive& ar) override;
    const QIcon& GetIcon() const { return m_icon; }

    // The small-icon side the icon is drawn at.
    static constexpr int kIconSize = 16;

private:
    QIcon m_icon;
};

class CUIFToolbarMenuButtonsButton : public CUIFToolbarButton {
    UIF_DECLARE_SERIAL(CUIFToolbarMenuButtonsButton)
public:
    explicit CUIFToolbarMenuButtonsButton(UINT systemCommand = 0);

    void CopyFrom(const CUIFToolbarButton& src) override;
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL HasHotBorder() const override { return FALSE; }
    void Serialize(CUIFArchive& ar) override;

    // The size of a caption button on the menu bar.
    static QSize ButtonSize();

    UINT systemCommand = 0;
};
