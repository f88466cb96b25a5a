#pragma once
// The replaceable drawing scheme ("look") of the framework. Library controls do
// not paint their chrome themselves: they ask the current manager, so replacing
// it changes the look of every window at once. Exactly one manager is current
// in the process.
//
// The current manager is made on demand: the application registers a class with
// SetDefaultManager and the first drawing request (GetActiveManager) builds an
// object of that class, marked autoDelete; the library clean-up deletes it. A
// manager the application constructs itself (not temporary) becomes current
// only when none is; it is handed to the library (allocate it with new):
// SetDefaultManager and DestroyAutoManager(FALSE) delete it, while
// DestroyAutoManager(TRUE) leaves it alone.
//
// UI thread only: the statics are not synchronised.

#include "uiframework/foundation/LookOptions.h"
#include "uiframework/foundation/ThemeBase.h"

#include <QBrush>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class CUIFFlatSpinButton;
class CUIFMenuButton;
class CUIFStatusBar;
struct CUIFStatusBarPane;
class CUIFSizingBarButton;
class CUIFTabWnd;
class CUIFOutlookBarPageButton;
class CUIFToolbarEditBoxButton;
class QImage;
class CUIFToolbarButton;
class CUIFToolbarComboBoxButton;
class QPainter;
class QWidget;

// How a toolbar button is to be drawn.
enum ButtonDrawState { ButtonDrawRegular = 0, ButtonDrawPressed = 1, ButtonDrawHighlighted = 2 };

class CUIFVisualManager : public CUIFThemeBase {
    UIF_DECLARE_DYNCREATE(CUIFVisualManager)
public:
    explicit CUIFVisualManager(BOOL bTemporary = FALSE);
    ~CUIFVisualManager() override;
    CUIFVisualManager(const CUIFVisualManager&) = delete;
    CUIFVisualManager& operator=(const CUIFVisualManager&) = delete;

    // The current manager, made on first use from the default class (or the
    // classic look when none is registered). Never null.
    static CUIFVisualManager* GetActiveManager();
    // Makes pRTI the class of future managers and deletes the current one; the
    // next GetActiveManager makes the new look. Null selects the classic look;
    // a class that is not a visual manager is ignored.
    static void SetDefaultManager(const CUIFRuntimeClass* pRTI);
    // Deletes the current manager (with bAutoOnly, only one that
    // GetActiveManager made) and clears it.
    static void DestroyAutoManager(BOOL bAutoOnly);
    // Repaints every top-level window of the application.
    static void RedrawAll();
    // After a desktop colour or font change (the global state has reloaded):
    // the current look recomputes its colours, then everything repaints.
    static void OnDesktopChanged();

    // Switches the "2000" variant of the classic look and repaints everything.
    void SetLook2000(BOOL bLook2000);

    // Recomputes the colours of the look; run when the manager is made by
    // GetActiveManager and when the desktop colours change. The classic look
    // computes none.
    virtual void OnUpdateSystemColors();
    // Whether the look draws through the desktop theme; library push buttons
    // draw themed only when this holds and the themed-buttons switch is on.
    virtual BOOL IsWinXPThemeOpen();

    // Drawing operations. Each draws with the painter it is given, in that
    // painter's coordinates; rectangles are Qt rectangles (right() and
    // bottom() are the last pixels inside). Colours and brushes come from
    // theGlobalState and the look's own colours.

    // The drop-down part of a combo box (the property grid's list buttons).
    virtual void OnDrawComboDropButton(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                       CUIFToolbarComboBoxButton* button);
    // The border of a toolbar button (the property grid's "..." buttons).
    virtual void OnDrawButtonBorder(QPainter* dc, CUIFToolbarButton* button, QRect rect, ButtonDrawState state);
    virtual void OnFillHeaderCtrlBackground(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect rect);
    // A pressed item moves rect's left and top in by one (the caller offsets
    // the item's content by it).
    virtual void OnDrawHeaderCtrlBorder(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect& rect, BOOL pressed,
                                        BOOL highlighted);
    virtual void OnDrawHeaderCtrlSortArrow(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect& rect, BOOL up);
    // The plus or minus box of a tree or a property grid group.
    virtual void OnDrawExpandingBox(QPainter* dc, QRect rect, BOOL opened, COLORREF box);
    virtual COLORREF GetPropListGroupColor(const CUIFPropListOption* grid);
    virtual COLORREF GetPropListGroupTextColor(const CUIFPropListOption* grid);
    // The frame of a bordered control, drawn by the control itself while it
    // paints (dc covers the whole control).
    virtual void OnDrawControlBorder(QPainter* dc, QWidget* control);
    // state: 1 first half pressed, 2 second half pressed, 4 first half hot,
    // 8 second half hot, 16 disabled.
    virtual void OnDrawSpinButtons(QPainter* dc, QRect rect, int state, BOOL horizontal, CUIFFlatSpinButton* spin);

    // Themed parts: forwarded to the theme part, which answers whether it drew.
    virtual BOOL OnDrawPushButtonWinXP(QPainter* dc, QRect rect, CUIFButton* button, UINT itemState);
    virtual BOOL OnDrawComboDropButtonWinXP(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted);
    virtual BOOL OnDrawComboBorderWinXP(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted);

    // Captions. The caption of a docked pane: fills it and returns its text colour.
    virtual COLORREF OnDrawControlBarCaption(QPainter* dc, QWidget* bar, BOOL active, QRect caption, QRect buttons);
    virtual COLORREF OnFillActiveCaption(QPainter* dc, QRect rect, int value);
    virtual void OnDrawTearOffCaption(QPainter* dc, QRect rect, BOOL active);
    // Bold text on the bar face, vertically centred.
    virtual void OnDrawCaptionText(QPainter* dc, int value, QRect rect, const QString& text);
    // A caption button of a docking bar at its position: the face and frame
    // by pushed and hot (a pushed hot glyph moves 2 pixels right and down),
    // the glyph from the button (horzDock and expanded pass on to it).
    virtual void OnDrawCaptionButton(QPainter* dc, CUIFSizingBarButton* button, BOOL horzDock, BOOL expanded,
                                     BOOL disabled);

    // Frames and areas of bars, panes and dialogs.
    virtual void OnFillBarArea(QPainter* dc, QRect rect);
    virtual void OnDrawRaisedFrame(QPainter* dc, QRect rect);
    virtual void OnDrawPaneFrame(QPainter* dc, QWidget* wnd, QRect rect);
    virtual void OnDrawPaneBorder(QPainter* dc, QWidget* wnd, QRect& rect);
    virtual void OnFillPane(QPainter* dc, QWidget* wnd, QRect rect);
    // An etched 2-pixel line across the middle of rect.
    virtual void OnDrawSeparator(QPainter* dc, QWidget* bar, QRect rect, BOOL horizontal);

    // Bars, their grippers and status bars.
    // The border lines a bar's style asks for (BarStyle.h) along its edges;
    // rect shrinks to what lies inside them.
    virtual void OnDrawBarBorder(QPainter* dc, QWidget* bar, QRect& rect);
    // The background of a bar (clip empty: the whole client rectangle).
    virtual void OnFillBarBackground(QPainter* dc, QWidget* bar, QRect client, QRect clip, BOOL nonClient = FALSE);
    // Two raised gripper lines (one in the 2000 look) across the middle of rect.
    virtual void OnDrawBarGripper(QPainter* dc, QRect gripper, BOOL horizontal, QWidget* bar);
    // The background of a colour bar: a torn-off bar is a toolbar, any other
    // is the content of a popup or a dialog control.
    virtual void OnFillColorBarBackground(QPainter* dc, QWidget* bar, QRect rect, BOOL tornOff);
    // A caption button of a menu bar: command SC_MINIMIZE, SC_CLOSE or
    // SC_RESTORE; style bits TBBS_PRESSED and TBBS_DISABLED.
    virtual void OnDrawMenuSystemButton(QPainter* dc, QRect rect, UINT command, UINT style, BOOL highlighted);
    // style: the pane's SBPS_ bits.
    virtual void OnDrawStatusBarPaneBorder(QPainter* dc, CUIFStatusBar* bar, QRect pane, UINT id, UINT style);
    // The done part of a progress bar (a gradient when barEnd is not -1)
    // with an optional percentage label.
    virtual void OnDrawStatusBarProgress(QPainter* dc, CUIFStatusBar* bar, QRect progress, int total, int current,
                                         COLORREF barColor, COLORREF barEnd, COLORREF textColor, BOOL showText);
    virtual void OnDrawStatusBarSizeBox(QPainter* dc, CUIFStatusBar* bar, QRect rect);
    // The text colour of a status bar pane: grey while disabled, else the
    // pane's own (-1: the button text colour).
    virtual COLORREF GetStatusBarPaneTextColor(CUIFStatusBar* bar, const CUIFStatusBarPane* pane);
    virtual void OnDrawComboBorder(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                   CUIFToolbarComboBoxButton* button);
    virtual void OnDrawEditBorder(QPainter* dc, QRect rect, BOOL disabled, BOOL highlighted,
                                  CUIFToolbarEditBoxButton* button);
    // The frame dragged while a bar moves: outer strips in the face colour,
    // inner ones in the halftone.
    virtual void OnDrawDragFrame(QPainter* dc, QRect rect, QMargins widths);

    // Toolbar buttons.
    virtual void OnFillButtonInterior(QPainter* dc, CUIFToolbarButton* button, QRect rect, ButtonDrawState state);
    virtual void OnDrawButtonSeparator(QPainter* dc, CUIFToolbarButton* button, QRect rect, ButtonDrawState state,
                                       BOOL horizontal);
    virtual COLORREF GetToolbarButtonTextColor(CUIFToolbarButton* button, ButtonDrawState state);
    // A row of a command list: returns its text colour.
    virtual COLORREF OnFillCommandsListBackground(QPainter* dc, QRect rect, BOOL selected = FALSE);
    virtual BOOL IsMenuButtonThemed(QWidget* menuButton);
    // The face and the border of a menu push button (CUIFMenuButton).
    virtual void OnFillMenuButton(QPainter* dc, QRect rect, CUIFMenuButton* button);
    virtual void OnDrawMenuButtonBorder(QPainter* dc, QRect rect, CUIFMenuButton* button);

    // Tab windows: the strip band, the frame (TRUE when the look filled it),
    // one tab, its fill, its image and label, and the frame colours.
    virtual void OnEraseTabsArea(QPainter* dc, QRect rect, const CUIFTabWnd* tabs);
    virtual BOOL OnEraseTabsFrame(QPainter* dc, QRect rect, const CUIFTabWnd* tabs);
    virtual void OnDrawTab(QPainter* dc, QRect rect, int tab, BOOL active, const CUIFTabWnd* tabs);
    virtual void OnFillTab(QPainter* dc, QRect rect, const QBrush& brush, int tab, BOOL active,
                           const CUIFTabWnd* tabs);
    virtual void OnDrawTabContent(QPainter* dc, QRect rect, int tab, BOOL active, const CUIFTabWnd* tabs,
                                  COLORREF text);
    struct TabFrameColors {
        COLORREF dark, black, highlight, face, darkShadow, light;
        QBrush faceBrush, blackBrush;
    };
    virtual TabFrameColors GetTabFrameColors(const CUIFTabWnd* tabs);

    // Parts of tab windows, outlook bars and tasks panes that need nothing of
    // those windows (their other parts join with them).
    virtual void OnEraseTabsButton(QPainter* dc, QRect rect, CUIFButton* button, QWidget* tabs);
    // Leaves rect shrunk to where the caller draws the glyph.
    virtual void OnDrawTabsButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT state, QWidget* tabs);
    virtual void OnFillOutlookScrollButton(QPainter* dc, QRect rect, CUIFButton* button);
    virtual void OnDrawOutlookScrollButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT state);
    virtual void OnDrawOutlookBarSplitter(QPainter* dc, QRect rect);
    virtual void OnFillOutlookBarCaption(QPainter* dc, QRect rect, COLORREF& text);
    virtual void OnFillTasksPaneBackground(QPainter* dc, QRect rect);
    // A hook of the tasks pane; no look draws anything in it.
    virtual void OnDrawTasksGroupHook(QPainter* dc, QWidget* group, BOOL highlighted, BOOL pushed, BOOL canCollapse);
    virtual void OnFillTasksGroupInterior(QPainter* dc, QRect rect, BOOL special = FALSE);
    virtual void OnDrawTasksGroupAreaBorder(QPainter* dc, QRect rect, BOOL special = FALSE, BOOL noTitle = FALSE);
    virtual void OnDrawScrollButtons(QPainter* dc, const QRect& rect, int borderSize, int glyph, BOOL highlighted);
    // Outlook page buttons and tasks-pane groups and tasks
    // (uiframework/panes); FALSE: the page button draws itself.
    virtual BOOL OnFillOutlookPageButton(CUIFOutlookBarPageButton* button, QPainter* dc, QRect* rect,
                                         COLORREF& text);
    virtual BOOL OnDrawOutlookPageButtonBorder(CUIFOutlookBarPageButton* button, QPainter* dc, QRect* rect,
                                               UINT state);
    virtual void OnDrawTasksGroupCaption(QPainter* dc, const CUIFTasksCaptionOption& group,
                                         BOOL highlighted, BOOL pushed, BOOL canCollapse);
    virtual void OnDrawTask(QPainter* dc, const CUIFTaskOption& task, BOOL highlighted, BOOL selected);

    // Menus.
    virtual void OnHighlightMenuItem(QPainter* dc, CUIFToolbarButton* item, QRect rect, COLORREF& text);
    virtual COLORREF GetHighlightedMenuItemTextColor(CUIFToolbarButton* item);
    virtual void OnDrawMenuBorder(QPainter* dc, QWidget* menu, QRect rect);
    virtual void OnDrawMenuShadow(QPainter* dc, const QRect& client, const QRect& exclude, int depth, int minBrightness,
                                  int maxBrightness, QImage* saveBottom, QImage* saveRight, BOOL rightToLeft);
    // The check mark (glyph 6) or radio dot (glyph 22) centred in rect.
    virtual void OnDrawMenuCheck(QPainter* dc, CUIFToolbarButton* item, QRect rect, BOOL highlighted, BOOL radio);
    virtual COLORREF GetMenuItemTextColor(CUIFToolbarButton* item, BOOL highlighted, BOOL disabled);
    virtual void OnHighlightRarelyUsedMenuItems(QPainter* dc, QRect rect);
    virtual int GetShowAllMenuItemsHeight(const QSize& defaultSize);
    virtual void OnDrawShowAllMenuItems(QPainter* dc, QRect rect, ButtonDrawState state);

    // Queries read by bars, menus, image strips and panes.
    virtual BOOL IsFlatMenuLook();
    virtual BOOL HidesMenuCheckFrame();
    // The colour the image strip greys disabled images toward; -1: the
    // highlight colour.
    virtual COLORREF GetGrayImageBlendColor();
    virtual BOOL UsesToolbarWindowRegion(QWidget* toolbar);
    // The colour whose 67 % shade the image strips' shadow images take.
    virtual COLORREF GetToolbarHighlightColor();
    virtual COLORREF GetCaptionBarTextColor(QWidget* captionBar);
    virtual BOOL HotTracksStyle4Tabs();
    virtual BOOL AlwaysHotTrackTabs();
    virtual QSize GetButtonExtraBorder();
    virtual int GetMenuImageMargin();
    virtual int GetSubmenuOffset();
    virtual BOOL IsLook2000Supported();
    virtual int GetDropDownArrowMargin();
    // The margin around the chevron's marks on each side (2 in every look).
    virtual int GetChevronMargin() { return 2; }
    virtual BOOL ShiftsPressedButtonImage();
    virtual BOOL IsMenuAttachedToButton();
    virtual int GetPopupMenuBorderSize();
    virtual BOOL IsFrameMenuCheckedItems();
    virtual int GetOutlookCustomizeButtonStyle();
    virtual BOOL HasSizingBarEdges();

    // Look parameters read by the controls (classic defaults).
    BOOL look2000 = FALSE;
    int menuShadowDepth = 6;
    BOOL flatButtons = FALSE;
    BOOL prepareShadowImages = FALSE;
    BOOL embossDisabledImages = TRUE;
    BOOL fadeInactiveImages = FALSE;
    BOOL fillAllButtonInteriors = TRUE;
    BOOL frameMenuCheckedItems = FALSE;
    const BOOL temporary; // a temporary manager never becomes current
    // Tasks pane defaults (a pane's own value other than -1 wins).
    int tasksPaneMarginV;
    int tasksPaneMarginH;
    int tasksGroupSpacing;
    int tasksCaptionMinHeight;
    int tasksCaptionTextOffsetH;
    int tasksCaptionTextOffsetV;
    int tasksTaskOffsetH;
    int tasksIconTextGap;
    int tasksTaskSpacing;
    BOOL tasksActiveCaptions;
    BOOL menuAttachedToButton = FALSE;
    int popupMenuBorderSize = 2;
    int outlookCustomizeButtonStyle = 1;
    BOOL fillPlainTabs = FALSE;
    BOOL darkTabOutline = TRUE;
    BOOL autoDelete = FALSE; // GetActiveManager made this object

protected:
    // The roomy classic tasks-pane metrics with active captions.
    void UseClassicTasksPaneMetrics();
    // The two halves of a spin control inside rect: top and bottom, or left
    // and right (the right half starting one pixel after the left one).
    static void SpinHalves(const QRect& rect, BOOL horizontal, QRect halves[2]);

private:
    static CUIFVisualManager* current;
    static const CUIFRuntimeClass* defaultClass; // null: the classic look
};
