#include "controls/FontPreviewCombo.h"

CFontPreviewCombo::CFontPreviewCombo(QWidget* parent) : QFontComboBox(parent)
{
    setFontFilters(QFontComboBox::ScalableFonts);
    setEditable(false);
    setMaxVisibleItems(16);
}

void CFontPreviewCombo::SetPreviewSize(int height, BOOL refill)
{
    m_previewHeight = qMax(8, height);
    if (refill)
        FillFonts();
}

void CFontPreviewCombo::SetStyle(int style, BOOL refill)
{
    m_style = style;
    if (refill)
        FillFonts();
}

void CFontPreviewCombo::FillFonts()
{
    setFontFilters(QFontComboBox::ScalableFonts);
    if (count() > 0)
        setCurrentIndex(0);
}
