#include "controls/ColorPalettePopup.h"

#include "controls/ColorPalette.h"
#include "controls/ControlStrings.h"
#include "controls/GdiHelpers.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// The popup's layout in dialog units of an 8-point dialog font (4 x 8 units
// to the character of 6 x 13 pixels).
int du(int x)
{
    return x * 3 / 2;
}
int dv(int y)
{
    return y * 13 / 8;
}

// One colour cell: the colour inside a sunken edge.
class CPaletteCell : public QAbstractButton {
public:
    CPaletteCell(int cell, QWidget* parent) : QAbstractButton(parent), m_cell(cell) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ToQColor(SharedColorPalette().Colour(m_cell)));
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }

private:
    int m_cell;
};

} // namespace

CColorPalettePopup::CColorPalettePopup(QWidget* owner) : QWidget(owner, Qt::Popup), m_owner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(du(49), dv(73));
    const int columns[4] = {1, 13, 25, 37};
    const int rows[5] = {1, 12, 24, 36, 48};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 4; ++column) {
            const int i = 4 * row + column;
            auto* cell = new CPaletteCell(i, this);
            qfu::setControlId(cell, kCellId + i);
            cell->setGeometry(du(columns[column]), dv(rows[row]), du(11), dv(10));
            connect(cell, &QAbstractButton::clicked, this, [this, i] { choose(i); });
            m_cells[std::size_t(i)] = cell;
        }
    const QString otherText = LoadControlString(kOtherTextId);
    m_other = new QPushButton(otherText.isEmpty() ? QStringLiteral("Other...") : otherText, this);
    qfu::setControlId(m_other, kOtherId);
    m_other->setGeometry(du(1), dv(60), du(47), dv(11));
    m_other->setFocusPolicy(Qt::NoFocus);
    connect(m_other, &QPushButton::clicked, this, [this] { other(); });
}

QPoint CColorPalettePopup::PlaceFor(const QRect& buttonRect, const QSize& size, const QRect& screen)
{
    QPoint at = buttonRect.bottomLeft() + QPoint(0, 1);
    if (at.y() + size.height() > screen.bottom() + 1)
        at.setY(buttonRect.top() - size.height());
    if (at.x() + size.width() > screen.right() + 1)
        at.setX(screen.right() + 1 - size.width());
    return at;
}

void CColorPalettePopup::Open()
{
    const QRect button(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size());
    const QScreen* screen = m_owner->screen();
    move(PlaceFor(button, size(), screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16)));
    show();
}

void CColorPalettePopup::choose(int cell)
{
    SharedColorPalette().Choose(cell);
    emit chosen(cell);
    close();
}

void CColorPalettePopup::other()
{
    // A popup gives way to the dialog (it would close under it); a
    // cancelled dialog brings it back as it was.
    const QPoint at = pos();
    hide();
    COLORREF c = 0;
    if (!qfu::Prompts().ChooseColor(m_owner, c)) {
        move(at);
        show();
        return;
    }
    const int cell = SharedColorPalette().ChooseOther(c);
    emit chosen(cell);
    close();
}
