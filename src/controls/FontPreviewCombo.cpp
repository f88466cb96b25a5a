#include "controls/FontPreviewCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

namespace {

// Room kept at the left of every entry (the list's font-type mark column).
constexpr int kMarkWidth = 15;

class PreviewDelegate : public QStyledItemDelegate {
public:
    explicit PreviewDelegate(CFontPreviewCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_combo->DrawItem(*p, option.rect, index.row(), option.state & QStyle::State_Selected, false);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {m_combo->DropWidth(), m_combo->GetPreviewSize() + 4};
    }

private:
    CFontPreviewCombo* m_combo;
};

} // namespace

CFontPreviewCombo::CFontPreviewCombo(QWidget* parent) : QFontComboBox(parent)
{
    setFontFilters(QFontComboBox::ScalableFonts);
    setEditable(false);
    setMaxVisibleItems(16);
    setItemDelegate(new PreviewDelegate(this));
}

void CFontPreviewCombo::SetPreviewSize(int height, BOOL refill)
{
    if (height == m_previewHeight)
        return;
    m_previewHeight = std::max(1, height);
    if (refill)
        FillFonts();
}

void CFontPreviewCombo::SetStyle(int style, BOOL refill)
{
    if (style == m_style)
        return;
    m_style = std::clamp(style, 0, 4);
    if (refill)
        FillFonts();
}

void CFontPreviewCombo::FillFonts()
{
    setFontFilters(QFontComboBox::ScalableFonts);
    measure();
    view()->doItemsLayout(); // the rows' height follows the preview size
    if (count() > 0)
        setCurrentIndex(0);
    update();
}

QFont CFontPreviewCombo::PreviewFont(const QString& face) const
{
    QFont f(face);
    f.setPixelSize(m_previewHeight);
    f.setWeight(QFont::Normal);
    return f;
}

void CFontPreviewCombo::measure()
{
    m_maxNameWidth = 0;
    m_maxSampleWidth = 0;
    if (m_style != 2 && m_style != 3)
        return;
    const QFontMetrics names(font());
    for (int i = 0; i < count(); ++i) {
        m_maxNameWidth = std::max(m_maxNameWidth, names.horizontalAdvance(itemText(i)));
        m_maxSampleWidth =
            std::max(m_maxSampleWidth, QFontMetrics(PreviewFont(itemText(i))).horizontalAdvance(m_strSample));
    }
}

void CFontPreviewCombo::SetSampleText(const QString& sample)
{
    m_strSample = sample;
    measure();
    update();
}

int CFontPreviewCombo::DropWidth() const
{
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    switch (m_style) {
    case 2:
    case 3: return scroll + m_maxSampleWidth + m_maxNameWidth + 35 + kMarkWidth;
    case 4: return scroll + 15 + m_maxSampleWidth + kMarkWidth;
    default: {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, QFontMetrics(m_style == 0 ? PreviewFont(itemText(i)) : font())
                                          .horizontalAdvance(itemText(i)));
        return scroll + 15 + widest + kMarkWidth;
    }
    }
}

void CFontPreviewCombo::DrawItem(QPainter& p, const QRect& rect, int row, bool selected, bool field) const
{
    const QPalette& pal = palette();
    p.fillRect(rect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    if (row < 0 || row >= count())
        return;
    const QString name = itemText(row);
    const QFont face = PreviewFont(name);
    const QColor text = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    const int left = rect.left() + kMarkWidth + 10;
    const auto draw = [&](int x, const QFont& f, const QString& s) {
        p.setFont(f);
        p.setPen(text);
        p.drawText(QRect(x, rect.top(), std::max(0, rect.right() - x), rect.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, s);
    };
    p.save();
    switch (m_style) {
    case 0: draw(left, face, name); break;
    case 1: draw(left, font(), name); break;
    case 2: {
        const int after = field ? QFontMetrics(font()).horizontalAdvance(name) : m_maxNameWidth;
        draw(left, font(), name);
        // A narrow closed field leaves out a sample it would cut ("Sampl").
        const int sampleAt = left + 10 + after;
        if (!field || sampleAt + QFontMetrics(face).horizontalAdvance(m_strSample) <= rect.right())
            draw(sampleAt, face, m_strSample);
        break;
    }
    case 3: {
        const int after = field ? QFontMetrics(face).horizontalAdvance(m_strSample) : m_maxSampleWidth;
        draw(left, face, m_strSample);
        draw(left + 10 + after, font(), name);
        break;
    }
    default: draw(left, face, m_strSample); break;
    }
    p.restore();
}

void CFontPreviewCombo::showPopup()
{
    view()->setMinimumWidth(DropWidth());
    QFontComboBox::showPopup();
}

void CFontPreviewCombo::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    p.setClipRect(field);
    DrawItem(p, field, currentIndex(), false, true);
}
