#pragma once
// The framework's colour dialog: the new colour over the initial one in a
// swatch, two pages (standard colours as hexagons; a custom colour as a hue
// and saturation field, a luminance bar and edits for red, green, blue, hue,
// saturation and luminance), an eyedropper that takes the colour of any
// pixel on the screen, and Ctrl+C or Ctrl+Insert to copy the colour as the
// text "RGB (r, g, b)". Run it with exec(); Accepted means GetColor() holds
// the choice. On displays of fewer than 8 bits it hands over to the desktop's
// colour dialog (through the prompt service) at once.
//
// The eyedropper covers the desktop with an overlay showing the screen's
// picture and runs a local event loop: moving takes the pixel under the
// pointer (from the framework environment), a left press keeps it and
// passes it to both pages, Enter or a right or middle press keeps it, Esc
// puts back the colour from before. A quit request during picking ends it
// and reaches the application afterwards.

#include "platform/core/WinTypes.h"
#include "uiframework/frames/Dialog.h"

#include <QList>
#include <QPointer>

class CUIFButton;
class CUIFColorChooserDlg;
class CUIFColorPickerCtrl;
class QEventLoop;
class QLabel;
class QSpinBox;
class QTabWidget;

// The standard colours page: the colour hexagon and the greys.
class CUIFColorPage1 : public QWidget {
    Q_OBJECT
public:
    explicit CUIFColorPage1(CUIFColorChooserDlg* owner);
    CUIFColorPickerCtrl* hexagon = nullptr;
    CUIFColorPickerCtrl* greys = nullptr;

private:
    void OnPicked(CUIFColorPickerCtrl* from, CUIFColorPickerCtrl* other);
    CUIFColorChooserDlg* m_owner;
};

// The custom colour page: field, luminance bar and six edits (0 to 255).
class CUIFColorPage2 : public QWidget {
    Q_OBJECT
public:
    explicit CUIFColorPage2(CUIFColorChooserDlg* owner);
    // Shows a colour in the field, the bar and the six edits without
    // reacting to its own edits.
    void Setup(int red, int green, int blue);
    void RetranslateUi();

    // A value of 0 to 255 as a fraction and back (an edit of hue,
    // saturation or luminance holds the value).
    static double ValueToFraction(int value);
    static int FractionToValue(double fraction);

    CUIFColorPickerCtrl* field = nullptr;
    CUIFColorPickerCtrl* bar = nullptr;
    QSpinBox *red = nullptr, *green = nullptr, *blue = nullptr;
    QSpinBox *hue = nullptr, *saturation = nullptr, *luminance = nullptr;

private:
    void OnRgbChanged();
    void OnHlsChanged();
    void OnBarChanged();
    void OnFieldChanged();
    void SetValue(QSpinBox* edit, int value);
    void ShowHls(double h, double l, double s);

    CUIFColorChooserDlg* m_owner;
    QList<QLabel*> m_labels;
    BOOL m_ready = FALSE;
    BOOL m_inUpdate = FALSE;
};

class CUIFColorChooserDlg : public CUIFDialog {
    Q_OBJECT
public:
    // palette: the colours to draw with on 8-bit displays (null: the dialog's own).
    explicit CUIFColorChooserDlg(COLORREF initial, QWidget* parent = nullptr, const QList<COLORREF>* palette = nullptr);
    ~CUIFColorChooserDlg() override;

    int exec() override;

    COLORREF GetColor() const { return m_newColor; }
    COLORREF GetInitialColor() const { return m_initialColor; }
    // The current choice; the swatch shows it at once.
    void SetNewColor(COLORREF color);
    // Both pickers of the standard page select the colour.
    void SetPageOne(int red, int green, int blue);
    // The custom page shows the colour.
    void SetPageTwo(int red, int green, int blue);

    // The eyedropper: starts picking (returns when picking ends); FALSE when
    // it could not start (already picking, or no overlay).
    BOOL PickFromScreen();
    BOOL IsPicking() const { return m_picking; }
    QWidget* PickerOverlay() const { return m_overlay; }
    // Picking input (from the overlay): the pointer at a global point, a
    // left press, an end keeping the colour, Esc.
    void OnPickerMove(QPoint global);
    void OnPickerClick();
    void EndPicking(BOOL restore);
    // Copies the colour to the clipboard as "RGB (r, g, b)".
    void CopyColor() const;
    static QString ColorText(COLORREF color);
    // The desktop's 256 colours for 8-bit drawing: the 20 standard colours,
    // a 6 x 6 x 6 cube and 20 greys.
    static QList<COLORREF> DefaultPalette();

    CUIFColorPage1* GetStandardPage() const { return m_page1; }
    CUIFColorPage2* GetCustomPage() const { return m_page2; }
    CUIFColorPickerCtrl* GetSwatch() const { return m_swatch; }
    CUIFButton* GetEyedropperButton() const { return m_eyedropper; }
    QTabWidget* GetSheet() const { return m_sheet; }
    const QList<COLORREF>& GetPalette() const { return m_palette; }

protected:
    // The window the eyedropper covers the desktop with (null: no picking).
    virtual QWidget* CreatePickerOverlay();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    COLORREF m_initialColor;
    COLORREF m_newColor;
    COLORREF m_remembered = 0;
    QList<COLORREF> m_palette;
    CUIFColorPickerCtrl* m_swatch = nullptr;
    CUIFButton* m_eyedropper = nullptr;
    QTabWidget* m_sheet = nullptr;
    CUIFColorPage1* m_page1 = nullptr;
    CUIFColorPage2* m_page2 = nullptr;
    BOOL m_picking = FALSE;
    BOOL m_quitDuringPicking = FALSE;
    QPointer<QWidget> m_overlay;
    QEventLoop* m_loop = nullptr;
    BOOL m_watchingKeys = FALSE;
};
