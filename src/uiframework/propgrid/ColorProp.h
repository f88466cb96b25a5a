#pragma once
// Property items of three common kinds, each with a "..." button that opens
// the matching dialog (through the prompt service):
// - CUIFColorProp: a colour, shown as a swatch and "#rrggbb"; the text may be
//   typed (hex digits), the button opens the colour dialog.
// - CUIFFileProp: a file or folder path, typed or chosen in a file or folder
//   dialog.
// - CUIFFontProp: a font, shown as "family, size, style" and chosen in the
//   font dialog only.

#include "uiframework/propgrid/Prop.h"

#include <QFont>

class CUIFColorProp : public CUIFProp {
    UIF_DECLARE_DYNAMIC(CUIFColorProp)
public:
    CUIFColorProp(const QString& name, COLORREF colour, const QString& description = QString(), UserData data = 0);

    COLORREF GetColor() const { return m_Color; }
    // Stores the colour (also as the item's long value), repaints the row and
    // refreshes the text of an edit in progress.
    void SetColor(COLORREF colour);

    QString FormatProperty() override;
    // "#rrggbb" or "rrggbb"; FALSE (the edit stays open) for anything else.
    BOOL TextToVar(const QString& text) override;
    void OnDrawValue(QPainter* dc, QRect rect) override;
    void AdjustInPlaceEditRect(QRect& rectEdit, QRect& rectSpin) override;
    void OnClickButton(QPoint point) override;

private:
    // The swatch square at the left of the value cell.
    QRect SwatchRect(const QRect& valueCell) const;

    COLORREF m_Color;
};

class CUIFFileProp : public CUIFProp {
    UIF_DECLARE_DYNAMIC(CUIFFileProp)
public:
    // A folder, chosen in the folder dialog.
    CUIFFileProp(const QString& name, const QString& folder, UserData data = 0,
                 const QString& description = QString());
    // A file to open or to save; filter in the "Text|*.a;*.b||" form.
    CUIFFileProp(const QString& name, BOOL openFileDialog, const QString& fileName,
                 const QString& defaultExtension = QString(), const QString& filter = QString(),
                 const QString& description = QString(), UserData data = 0);

    BOOL IsFolder() const { return m_bIsFolder; }
    void OnClickButton(QPoint point) override;

private:
    BOOL m_bIsFolder = FALSE;
    BOOL m_bOpenFileDialog = TRUE;
    QString m_strDefExt;
    QString m_strFilter;
};

class CUIFFontProp : public CUIFProp {
    UIF_DECLARE_DYNAMIC(CUIFFontProp)
public:
    CUIFFontProp(const QString& name, const QFont& font, const QString& description = QString(), UserData data = 0);

    const QFont& GetFont() const { return m_font; }
    void SetFont(const QFont& font);
    // "family, size, style" as the value shows a font.
    static QString Describe(const QFont& font);

    void OnClickButton(QPoint point) override;

private:
    QFont m_font;
};
