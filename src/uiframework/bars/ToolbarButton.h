#pragma once
// A button of a framework toolbar: its command, label, image choice and style
// bits. The bar owns its buttons (CUIFToolBar), gives each a rectangle in its
// layout and lets it measure (OnCalculateSize) and draw itself (OnDraw)
// through the current look. Buttons are serialisable, so a bar's state is
// its buttons' archive image (CUIFToolBar::SaveState).

#include "uiframework/foundation/RuntimeClass.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class CUIFImageStrip;
class CUIFMenu;
class CUIFToolBar;
class QFontMetrics;
class QMimeData;
class QPainter;
class QWidget;

// Style and state bits of a button (nStyle).
constexpr UINT TBBS_SEPARATOR = 0x1;
constexpr UINT TBBS_CHECKBOX = 0x2;
constexpr UINT TBBS_CHECKED = 0x10000;
constexpr UINT TBBS_PRESSED = 0x20000;
constexpr UINT TBBS_DISABLED = 0x40000;
constexpr UINT TBBS_INDETERMINATE = 0x100000;
// A menu item that starts a new column.
constexpr UINT TBBS_BREAK = 0x20000000;

class CUIFToolbarButton : public CUIFObject {
    UIF_DECLARE_SERIAL(CUIFToolbarButton)
public:
    CUIFToolbarButton() = default;
    // A command button: image -1 takes the command's image from the command
    // manager; an image the button names is recorded there (unless locked).
    CUIFToolbarButton(UINT id, int image, const QString& text = QString(), BOOL userImage = FALSE,
                      BOOL locked = FALSE);
    // The button the looks draw a border or drop-down part for.
    CUIFToolbarButton(UINT id, const QString& text) : nID(id), strText(text) {}
    ~CUIFToolbarButton() override = default;

    // TRUE while the button's popup menu is open (a plain button has none).
    virtual BOOL IsDroppedDown() const { return FALSE; }
    // Copies the content of another button (not its rectangle, layout flags or bar).
    virtual void CopyFrom(const CUIFToolbarButton& src);
    // Its size on a bar; fm measures the bar's font.
    virtual QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal);
    virtual void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal,
                        BOOL customizeMode, BOOL highlighted, BOOL drawBorder = TRUE,
                        BOOL grayDisabledButtons = TRUE);
    // A press (delay FALSE) or a hover that should open something later
    // (delay TRUE); TRUE when the button handled it itself (opened a popup),
    // FALSE when the bar should fire the command on release.
    virtual BOOL OnClick(CUIFToolBar* bar, BOOL delay = FALSE);
    // The release that ends a press; TRUE when the button took care of it
    // (the bar then fires no command).
    virtual BOOL OnClickUp() { return FALSE; }
    // The button was placed on a bar (null: taken off).
    virtual void OnChangeParentWnd(CUIFToolBar* bar);
    virtual void OnCancelMode() {}
    virtual BOOL HasHotBorder() const { return TRUE; }
    virtual void SetImage(int image);
    virtual BOOL IsSameCommand(const CUIFToolbarButton& other) const { return nID == other.nID; }
    // The tooltip text: the label without access-key marks.
    virtual QString GetTooltipText() const;
    void Serialize(CUIFArchive& ar) override;

    // Customisation and drag and drop (ToolbarButtonData.cpp).
    // The button may be dropped on the bar.
    virtual BOOL CanBeDropped(CUIFToolBar*) const { return TRUE; }
    // The button may travel as drag data (the chevron may not).
    virtual BOOL CanBeStored() const { return TRUE; }
    // The user may select, move and change the button: FALSE for recent-file,
    // system, window-list and OLE-verb commands, the user-tools placeholder
    // and the commands of NonCustomizableCommands().
    virtual BOOL IsCustomizable() const;
    // The button hosts a control whose width the user may stretch.
    virtual BOOL CanBeStretched() const { return FALSE; }
    // The user stretched the button to a new width (customise mode).
    virtual void OnSize(int) {}
    // The control window the button hosts (null for none).
    virtual QWidget* GetHostedWidget() const { return nullptr; }
    // The bar's layout moved the button (rect changed) or showed or hid it.
    virtual void OnMove() {}
    virtual void OnShow(BOOL) {}
    // Customise mode switches hosted controls off (FALSE) and on again.
    virtual void EnableWindow(BOOL) {}
    // A button may prepare the customisation menu itself; TRUE when it did.
    virtual BOOL OnCustomizeMenu(CUIFMenu&) { return FALSE; }
    // The button's drag data (its class and archive image); null for a
    // button that cannot be stored.
    QMimeData* PutOnMimeData() const;
    // A new button from drag data (null when the data holds none, or holds a
    // class that may not be made).
    static CUIFToolbarButton* CreateFromMimeData(const QMimeData* data);
    // The MIME type of the drag data: "application/x-VOVToolbarButton" and
    // the process id in hex, so buttons travel only within the process.
    static QString MimeFormat();
    static QList<UINT>& NonCustomizableCommands();
    // The standard copy of a button: a new object of its class with CopyFrom.
    static CUIFToolbarButton* MakeCopy(const CUIFToolbarButton& button);

    BOOL IsSeparator() const { return (nStyle & TBBS_SEPARATOR) != 0; }
    int GetImage() const { return userImage ? userImageIndex : imageIndex; }
    BOOL HasImage() const { return showImage && GetImage() >= 0; }
    CUIFToolBar* GetParentBar() const { return parentBar; }
    // The label with "&" marks removed and "&&" made one "&".
    static QString StripMnemonics(const QString& text);
    // The access character (upper case) of a label; null when it has none.
    static QChar MnemonicOf(const QString& text);

    UINT nID = 0;
    UINT nStyle = 0;
    QString strText;
    QRect rect;
    BOOL userImage = FALSE;
    BOOL showText = FALSE;
    BOOL showImage = TRUE;
    BOOL wrap = FALSE;       // the button ends its row (set by the bar's layout)
    BOOL textFits = TRUE;    // the label fits its menu column
    BOOL textBelow = FALSE;  // text-labels mode of a horizontal bar
    int imageIndex = -1;     // a separator's width
    int userImageIndex = -1;
    BOOL locked = FALSE;     // on a bar with its own images
    BOOL hidden = FALSE;     // the layout found no room
    int textSizeCx = 0, textSizeCy = 0;
    BOOL noFill = FALSE;
    BOOL extraSize = FALSE;
    BOOL horizontal = TRUE;
    BOOL visible = TRUE;
    QRect lastImageRect;     // where the last OnDraw put the image (empty: none)
    BOOL dragging = FALSE;   // being dragged out of its bar (travels in the drag data)

protected:
    CUIFToolBar* parentBar = nullptr;
};
