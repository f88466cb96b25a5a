#pragma once
// The colour bar: a grid of colour cells built on the popup menu bar, with
// an optional automatic entry at the top, a captioned group of document
// colours, and an other-colours entry at the bottom (it opens a colour
// dialog) with a swatch of the current colour when that is no cell. One
// class serves three roles: the content of a colour popup (CColorPopup), a
// torn-off colour toolbar (tornOff; it may float or dock), and a control in
// a dialog (CreateInDialog).
//
// A choice goes to the colour menu button that opened the popup, to the
// colour push button whose popup holds the bar, or, for a bar of its own,
// becomes its selection, reaches every colour menu button of its command,
// is signalled (colorChosen) and runs the bar's command.
//
// The grid maths (columns and rows, the heights of the text entries, the
// size, the cells' places, fitting the cells to a given size) are here as
// plain operations so tests can check them without painting.

#include "platform/core/WinTypes.h"
#include "uiframework/bars/ToolBarImage.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/bars/PopupMenuBar.h"

#include <QList>
#include <QPointer>

#include <memory>

class CUIFArchive;
class CUIFColorBar;
class CUIFColorButton;
class CUIFColorMenuButton;
class CUIFDockBar;
class CUIFFrameWnd;

// One entry of a colour bar: a colour cell, or a text entry (automatic,
// other colours, the document caption), or the current-colour swatch.
class CUIFToolBarColorButton : public CUIFToolbarButton {
    UIF_DECLARE_SERIAL(CUIFToolBarColorButton)
public:
    CUIFToolBarColorButton() { locked = TRUE; }
    CUIFToolBarColorButton(COLORREF cellColor, BOOL highlighted, const QString& text = QString());

    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    // The entry's text; a colour cell's "Hex={RR,GG,BB}".
    QString GetTooltipText() const override;
    BOOL IsTextEntry() const { return automaticEntry || otherEntry || captionEntry; }

    COLORREF color = 0;
    BOOL cellHighlighted = FALSE;
    BOOL automaticEntry = FALSE;
    BOOL otherEntry = FALSE;
    BOOL captionEntry = FALSE;
    BOOL documentEntry = FALSE;
    BOOL currentColorEntry = FALSE;
    CUIFColorBar* parentColorBar = nullptr;
};

class CUIFColorBar : public CUIFPopupMenuBar {
    Q_OBJECT
public:
    // A bar of its own (a torn-off bar, a dialog control): no colours yet.
    explicit CUIFColorBar(QWidget* parent = nullptr);
    // The content of a popup: its colours, selection, entry texts (empty:
    // none), document colours, counts, automatic colour and command; the
    // colour push button whose popup it fills, if any.
    CUIFColorBar(CUIFPopupMenu* popup, const QList<COLORREF>& colors, COLORREF selected, const QString& automaticText,
                 const QString& otherText, const QString& documentCaption, const QList<COLORREF>& documentColors,
                 int columns, int rowsDockedHorizontally, int columnsDockedVertically, COLORREF automaticColor,
                 UINT commandId, CUIFColorButton* parentButton);
    // A torn-off copy of a popup's bar, running the given command.
    CUIFColorBar(const CUIFColorBar& src, UINT commandId, QWidget* parent);
    ~CUIFColorBar() override;

    // Fills the colours from the palette (null: the 20 standard colours)
    // while there are none, and builds the cells.
    BOOL Create(QWidget* parent, const QList<COLORREF>* palette = nullptr, int columns = 0,
                int rowsDockedHorizontally = 0, int columnsDockedVertically = 0);
    // A dialog control at rect reporting its choices under id; columns 0 or
    // less: as many as fit the rectangle.
    BOOL CreateInDialog(QWidget* parent, const QRect& rect, UINT id, int columns = -1,
                        const QList<COLORREF>* palette = nullptr);
    void SetOtherButton(const QString& text, BOOL frameworkDialog = TRUE, BOOL enable = TRUE);
    void SetSelectedColor(COLORREF color);
    COLORREF GetSelectedColor() const { return m_selectedColor; }
    void SetVertMargin(int margin);
    void SetHorzMargin(int margin);
    // Runs a colour dialog (the desktop's or the framework's); TRUE with
    // result set when a colour was chosen.
    virtual BOOL ShowColorDialog(COLORREF defaultColor, COLORREF& result);
    // Makes the cells again from the colours, texts and selection.
    virtual void RebuildButtons();
    // Fits the cells to the bar's size (square cells, centred grid on request).
    void ContextToSize(BOOL squareCells = TRUE, BOOL centre = TRUE);

    // The colours of a palette (null: the 20 standard colours); the count.
    static int InitColors(const QList<COLORREF>* palette, QList<COLORREF>& colors);
    // The palette drawing uses on 8-bit displays: at most the first 100
    // colours. FALSE (and palette empty) for other depths or no colours.
    static BOOL CreatePalette(const QList<COLORREF>& colors, QList<COLORREF>& palette);
    // The palette the bar draws with now: the parent button's or its own on
    // an 8-bit display, none on others.
    const QList<COLORREF>& SelectPalette();

    // Grid maths for a docking orientation (vertDock: docked at a side).
    QSize GetGridSize(BOOL vertDock) const; // width: columns, height: rows
    int GetExtraHeight(int columns) const;
    // The width the text entries need (0 without any).
    int GetTextEntriesWidth() const;
    QSize CalcSize(BOOL vertDock) override;
    void ArrangeButtons() override;
    // Where a torn-off bar is: floating, or docked horizontally or vertically.
    // A torn-off bar follows its window on its own: a window of its own
    // floats, a bar placed in a frame's bar rows is docked horizontally.
    void SetDocking(BOOL floating, BOOL horizontal);
    BOOL IsFloating() const { return m_floating; }
    // A torn-off bar dropped with the cursor over its frame's bar rows (or
    // within kDockZone pixels below them) docks there; dropped at a dock
    // side in the frame's window (CUIFDockBar::IsDockPoint: the side or its
    // zone towards the content), it docks in that side's row under the
    // cursor, along the side (vertically at the left and right, using
    // columnsDockedVertically). TRUE when it docked.
    BOOL DockInFrame(QPoint globalCursor);
    // The dock side the bar lies in (null: floating, in the bar rows or no
    // torn-off bar).
    CUIFDockBar* DockSide() const;
    // The side in the frame's window that a drop at global docks at, or null.
    static CUIFDockBar* DockSideAt(const CUIFFrameWnd* frame, QPoint global);
    static constexpr int kDockZone = 24;
    void OnTearOffDropped() override;
    // Moving a torn-off bar by its margin (a press beside the cells): past
    // the drag distance a docked bar floats and follows the mouse; released
    // over the frame's bar rows it docks, elsewhere it stays floating.
    BOOL IsMoving() const { return m_moving; }

    // The stored form (a torn-off bar kept with its frame's state): the
    // counts, the automatic colour, the three texts, the tear-off flag, the
    // command, the desktop-dialog flag and the colours; not the selection
    // nor the document colours. Loading throws CUIFArchiveException for
    // bytes that do not read and rebuilds the cells.
    void Serialize(CUIFArchive& ar);
    CUIFToolBarImage* CreateStoredImage() const override;

    void OnUpdateCmdUI() override;
    // The frame's status bar shows the bar's command prompt while a cell or
    // entry is hot, and the idle prompt once none is (the frame that owns
    // the bar: its popup's window, or the frame it floats or docks in; a
    // dialog control has none). -1: the idle prompt.
    void ShowCommandPrompt(UINT id);
    // Its prompt is the bar's one command for every cell (OnHotButtonChanged).
    void OnShowHotPrompt(int) override {}
    void OnHotButtonChanged(int hot) override;
    QString TooltipFor(int index) const override;
    BOOL OnKey(QKeyEvent* event) override;

    // The colour push button whose popup holds the bar (null otherwise).
    CUIFColorButton* GetParentColorButton() const;
    BOOL IsTornOff() const { return m_tornOff; }
    UINT GetBarCommandId() const { return m_barCommandId; }
    const QList<COLORREF>& GetColors() const { return m_colors; }
    QSize GetCellSize() const { return m_cellSize; }
    int GetTextRowHeight() const { return m_textRowHeight; }
    QPoint GetCentringOffset() const { return QPoint(m_horzOffset, m_vertOffset); }
    BOOL IsCommandEnabled() const { return m_enabled; }

    // Every colour bar and colour menu button of the command takes the
    // colour (a menu button without notifying the others again).
    static void ShowColorEverywhere(UINT commandId, COLORREF color, const CUIFColorMenuButton* except);

    BOOL systemColorDialog = FALSE;
    BOOL documentColorsWhenDocked = FALSE;

signals:
    // A bar of its own chose a colour (-1: automatic).
    void colorChosen(COLORREF color);

protected:
    void changeEvent(QEvent* event) override;
    BOOL HandleButtonCommand(CUIFToolbarButton* button) override;
    void DrawBackground(QPainter* dc) override;
    // Customise mode leaves the mouse to the customisation, except on a bar
    // inside a dialog.
    BOOL IgnoresMouse() const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class CUIFColorBarImage;
    void InitCellSize();
    // The frame keeping a torn-off bar (floating over it, in its bar rows or
    // at one of its window's dock sides); null otherwise.
    CUIFFrameWnd* OwnerFrame() const;
    // The margin move; each answers TRUE when it used the event.
    BOOL BeginMove(QPoint global);
    BOOL MoveTo(QPoint global);
    BOOL EndMove(QPoint global);
    void Float(QPoint global);
    // Lays the bar out again, keeping a dialog control's place.
    void Relayout();
    // Delivers a chosen colour to whoever the bar serves.
    void Deliver(COLORREF color);

    int m_columns = 0;
    int m_rowsDockedHorizontally = 0;
    int m_columnsDockedVertically = 0;
    QList<COLORREF> m_colors;
    QList<COLORREF> m_palette;
    QSize m_cellSize{17, 16};
    int m_textRowHeight = 24;
    COLORREF m_selectedColor = COLORREF(-1);
    COLORREF m_automaticColor = COLORREF(-1);
    QString m_automaticText, m_otherText, m_documentCaption;
    QList<COLORREF> m_documentColors;
    UINT m_barCommandId = 0;
    BOOL m_enabled = TRUE;
    BOOL m_tornOff = TRUE;
    BOOL m_floating = FALSE;
    BOOL m_dockedHorizontally = TRUE;
    BOOL m_inDialog = FALSE;
    BOOL m_created = FALSE;
    QPointer<CUIFColorButton> m_parentButton;
    int m_horzOffset = 0, m_vertOffset = 0;
    int m_vertMargin = 4, m_horzMargin = 4;
    BOOL m_promptShown = FALSE;
    BOOL m_movePending = FALSE, m_moving = FALSE;
    QPoint m_movePress, m_moveGrip; // the press and the cursor's place on the bar
};

// The stored form of a torn-off colour bar in its frame's state: reading it
// makes a colour bar (CUIFColorBar::Serialize) that becomes the bar again.
class CUIFColorBarImage : public CUIFToolBarImage {
    UIF_DECLARE_SERIAL(CUIFColorBarImage)
public:
    CUIFColorBarImage() = default;
    // An image of the bar (kept by pointer until stored).
    explicit CUIFColorBarImage(const CUIFColorBar* bar) : m_source(bar) {}
    ~CUIFColorBarImage() override;

    void Serialize(CUIFArchive& ar) override;
    // The bar read (once); later calls answer null.
    CUIFToolBar* CreateBar(UINT barId) const override;

private:
    const CUIFColorBar* m_source = nullptr;
    mutable std::unique_ptr<CUIFColorBar> m_loaded;
};
