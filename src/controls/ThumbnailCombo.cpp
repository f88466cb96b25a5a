#include "controls/ThumbnailCombo.h"

#include "controls/GdiHelpers.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

QFont itemFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(10);
    f.setWeight(QFont::ExtraBold);
    return f;
}

// The list's rows, drawn by the combo.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    explicit ThumbnailDelegate(CThumbnailCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_combo->DrawItem(*p, option.rect, index.row(), option.state & QStyle::State_Selected, false);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + CThumbnailCombo::kTextLeft,
                CThumbnailCombo::kItemHeight};
    }

private:
    CThumbnailCombo* m_combo;
};

} // namespace

CThumbnailCombo::CThumbnailCombo(QWidget* parent)
    : QComboBox(parent)
{
    setItemDelegate(new ThumbnailDelegate(this));
    setMinimumHeight(kFieldHeight);
}

int CThumbnailCombo::PictureIndex(const QVariant& data) const
{
    const QList<int> item = data.value<QList<int>>();
    if (item.isEmpty())
        return -1;
    const int kind = item[0];
    if (kind >= 0 && kind <= 4)
        return kind;
    if (kind == 5 && item.size() > 2)
        return item[2]; // the group's own picture
    if (kind == 5)
        return item.size() > 1 && item[1] >= 0 ? m_profileGroupBase + item[1] : 0;
    return 0;
}

void CThumbnailCombo::DrawItem(QPainter& p, const QRect& rect, int row, bool selected, bool field) const
{
    const ThumbnailColours colours = m_colours ? m_colours() : ThumbnailColours();
    // The closed field always has the plain colours.
    const bool highlighted = selected && !field;
    FillSolidRect(p, rect, highlighted ? colours.selectedBackground : colours.background);
    if (row < 0 || row >= count())
        return;
    const int picture = PictureIndex(itemData(row));
    if (picture < 0)
        return;
    QImage full, small;
    if (m_pictures)
        m_pictures(picture, &full, &small);
    if (field) {
        if (!small.isNull())
            p.drawImage(QRect(rect.left() + 4, rect.top(), rect.height() * kPictureWidth / kPictureHeight,
                              rect.height()),
                        small);
    } else if (!full.isNull()) {
        p.drawImage(QPoint(rect.left() + 4, rect.top() + 1), full, QRect(0, 0, kPictureWidth, kPictureHeight));
    }
    p.save();
    p.setFont(itemFont());
    p.setPen(ToQColor(highlighted ? colours.selectedText : colours.text));
    p.drawText(rect.adjusted(kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               itemText(row));
    p.restore();
}

void CThumbnailCombo::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItem(p, field, currentIndex(), false, true);
}
