#pragma once
// A shortcut of the outlook bar: a toolbar button with a page id, drawn with
// a large image and a word-wrapped label (below the image on a bar docked at
// a side, beside it on a bar docked at the top or bottom). The bar's
// toolbar button list holds them, so they store, copy and drag like every
// toolbar button; only an outlook bar takes them in a drop.

#include "uiframework/bars/ToolbarButton.h"

class CUIFOutlookBar;

class CUIFOutlookButton : public CUIFToolbarButton {
    UIF_DECLARE_SERIAL(CUIFOutlookButton)
public:
    CUIFOutlookButton() = default;
    CUIFOutlookButton(UINT id, int image, const QString& label, int page);

    void Serialize(CUIFArchive& ar) override;
    BOOL CanBeDropped(CUIFToolBar* bar) const override;
    void CopyFrom(const CUIFToolbarButton& src) override;
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    BOOL IsSameCommand(const CUIFToolbarButton& other) const override;
    // The index into the bar's own images; no command image is recorded.
    void SetImage(int image) override;

    // The stored data version from which the page id is stored (4.71).
    static constexpr int kPageIdVersion = 0x40710;

    CUIFOutlookBar* bar = nullptr; // null when the parent is no outlook bar
    int pageId = 0;
    int minWidth = 0;
    int minHeight = 0;
    BOOL labelFits = TRUE; // written by OnCalculateSize
};
