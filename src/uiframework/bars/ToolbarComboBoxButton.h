#pragma once
// A toolbar button that hosts a combo box on a horizontal bar. The button
// keeps the items, their data, the selection and the text; it makes the
// combo box when it is placed on a bar, moves it with the button, keeps every
// combo box of the same command on all bars in step (typed text, a chosen
// item) and stores its items with the bar's state. On a vertical bar it is a
// plain button. Choosing an item runs the button's command.
//
// The flat look (SetFlatMode, process-wide, off unless the program turns it
// on) hides the combo box's own face: the look draws the frame and the drop
// button (OnDrawComboBorder, OnDrawComboDropButton), an editable box types
// in a separate line edit, and a click drops the combo box's list.
//
// A default-constructed button makes no window and its destruction touches
// none: the property grid draws its drop-down buttons through such a
// temporary button (the looks receive it as the button whose drop part they
// draw).

#include "uiframework/bars/ToolbarButton.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QLineEdit;

class CUIFToolbarComboBoxButton : public CUIFToolbarButton {
    UIF_DECLARE_SERIAL(CUIFToolbarComboBoxButton)
public:
    CUIFToolbarComboBoxButton() = default;
    // A combo box button for a command; style: comboStyle (CBS_DROPDOWNLIST
    // 3 chooses only, CBS_DROPDOWN 2 lets the user type too).
    CUIFToolbarComboBoxButton(UINT id, int image, DWORD style = 0x50200403u, int width = 150);
    ~CUIFToolbarComboBoxButton() override;

    void CopyFrom(const CUIFToolbarButton& src) override;
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL OnClick(CUIFToolBar* bar, BOOL delay = FALSE) override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    void OnMove() override;
    void OnSize(int width) override;
    void OnShow(BOOL show) override;
    void EnableWindow(BOOL enable) override;
    QWidget* GetHostedWidget() const override;
    BOOL CanBeStretched() const override { return TRUE; }
    void Serialize(CUIFArchive& ar) override;

    // Items (the application fills the button before or after it is placed).
    int AddItem(const QString& text, DWORD data = 0);
    int GetCount() const { return int(items.size()); }
    // Selects an item; notify: as if the user chose it (the others of the
    // command follow). FALSE for an index out of range.
    BOOL SelectItem(int index, BOOL notify = TRUE);
    int GetCurSel() const { return selected; }
    QString GetText() const { return comboText; }
    // Sets the text (an editable box) and every box of the command follows.
    void SetText(const QString& text);
    QComboBox* GetComboBox() const;
    // The flat look of the combo boxes made afterwards.
    static void SetFlatMode(BOOL flat);
    static BOOL IsFlatMode();
    // Flat look: the line edit of an editable box (null otherwise).
    QLineEdit* GetFlatEdit() const;
    QRect GetDropButtonRect() const { return m_dropButtonRect; }
    // The button follows a selection made in another button of the command.
    virtual BOOL SharesSelection() const { return TRUE; }

    // WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST
    DWORD comboStyle = 0x50200403u;
    QStringList items;
    QList<DWORD> itemData;
    int width = 150;
    int selected = -1;
    BOOL storeItems = TRUE;
    BOOL onHorizontalBar = TRUE;
    QString comboText;
    int dropHeight = 150;

private:
    void PlaceWindow();
    void OnTextTyped(const QString& text);
    void OnItemChosen(int index);
    BOOL IsEditable() const { return (comboStyle & 3u) == 2u; }

    QPointer<QComboBox> m_combo;
    QPointer<QLineEdit> m_flatEdit;
    QRect m_dropButtonRect;
    BOOL m_flat = FALSE;
    BOOL m_settingText = FALSE;
};
