// Measuring and painting of the owner-drawn menu items in the flat look: an
// image column at the left, a lifted image and a framed highlight under the
// mouse, check boxes for checked items without an image, etched separators.
// (The classic raised look belongs to palette displays, which this platform
// never has.)

#include "controls/GdiHelpers.h"
#include "controls/menu/QZMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kImageColumn = 23; // image width 16 + margin 7
constexpr int kTextGap = 8;      // text starts this far right of the column
constexpr int kAccelInset = 16;  // accelerator texts end this far before the right edge

// Rectangles are worked out as left, top, right, bottom with exclusive right
// and bottom edges, the way the looks measure them.
QRect ltrb(int l, int t, int r, int b)
{
    return QRect(l, t, qMax(0, r - l), qMax(0, b - t));
}

int rightOf(const QRect& r) { return r.left() + r.width(); }
int bottomOf(const QRect& r) { return r.top() + r.height(); }

struct FlatColours {
    COLORREF background = DarkenColor(GetSysColor(COLOR_WINDOW), 0.02);
    COLORREF column = kQZMenuThemedXP ? GetSysColor(COLOR_BTNFACE) : LightenColor(GetSysColor(COLOR_BTNFACE), 0.25);
    COLORREF hoverFill = LightenColor(GetSysColor(COLOR_HIGHLIGHT), kQZMenuThemedXP ? 0.7 : 0.85);
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    COLORREF text = GetSysColor(COLOR_MENUTEXT);
    COLORREF grayText = kQZMenuThemedXP ? GetSysColor(COLOR_GRAYTEXT) : LightenColor(GetSysColor(COLOR_GRAYTEXT), 0.4);
};

// Seven one-pixel columns, each `length` pixels long, starting at the rows of a tick.
void drawCheckMark(QPainter& p, int x0, int y0, int length, COLORREF colour)
{
    static const int starts[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i)
        p.fillRect(QRect(x0 + i, y0 + starts[i], 1, length), ToQColor(colour));
}

void drawRadioBullet(QPainter& p, int x, int y, COLORREF colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(ToQColor(colour));
    p.setBrush(ToQColor(colour));
    p.drawEllipse(QRect(x, y, 5, 5)); // a 6 x 6 ellipse with its outline
    p.restore();
}

void drawImage(QPainter& p, int index, int x, int y)
{
    const QList<QImage>& images = QZMenu::MenuImageList();
    if (index >= 0 && index < images.size())
        p.drawImage(QPoint(x, y), images[index]);
}

// The arrow the system adds beside an item that opens a sub-menu.
void drawSubMenuArrow(QPainter& p, const QRect& r, COLORREF colour)
{
    const int cx = rightOf(r) - 10;
    const int cy = r.top() + r.height() / 2;
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(cx + i, cy - 3 + i, 1, 7 - 2 * i), ToQColor(colour));
}

bool isRadioItem(const QAction* a)
{
    return a && a->actionGroup() && a->actionGroup()->isExclusive();
}

} // namespace

void QZMenu::MeasureItem(MEASUREITEMSTRUCT* mis)
{
    const auto* r = static_cast<const MenuItemRecord*>(mis->itemData);
    if (!r)
        return;
    if (r->flags & MF_SEPARATOR) {
        mis->itemWidth = 0;
        mis->itemHeight = 3;
        return;
    }
    const QFontMetrics fm(mis->font);
    QString text = r->text;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // The menu bar height of this font stands for the system's menu height.
    const int menuHeight = fm.height() + 6;
    mis->itemWidth = UINT(fm.horizontalAdvance(text) + 31);
    mis->itemHeight = UINT(qMax(menuHeight, 22));
}

void QZMenu::DrawItem(DRAWITEMSTRUCT* dis)
{
    const auto* rec = static_cast<const MenuItemRecord*>(dis->itemData);
    if (!rec || !dis->dc)
        return;
    QPainter& p = *dis->dc;
    const QRect R = dis->rcItem;
    const int L = R.left(), T = R.top(), Rr = rightOf(R), B = bottomOf(R);
    UINT state = dis->itemState;
    const bool grayed = state & ODS_GRAYED;
    if (grayed)
        state &= ~UINT(ODS_SELECTED); // a grayed item never shows the mouse over it
    const bool hovered = state & ODS_SELECTED;
    const bool checked = state & ODS_CHECKED;
    const FlatColours c;
    const QRect G = ltrb(L, T, L + kImageColumn, B);

    if (rec->flags & MF_SEPARATOR) {
        FillSolidRect(p, R, c.background);
        FillSolidRect(p, G, c.column);
        DrawEdge(p, ltrb(rightOf(G) + 7, T + (B - T) / 2, Rr, B), EDGE_ETCHED, BF_TOP);
        return;
    }

    if (hovered) {
        FillSolidRect(p, R, c.hoverFill);
        FrameRect(p, R, c.highlight);
    } else {
        FillSolidRect(p, R, c.background);
        FillSolidRect(p, G, c.column);
    }

    const QRect K = ltrb(L + 1, T + 1, L + 21, B - 1);
    const int x = L + 4;
    const int y = T + qMax(0, (B - T - 14) / 2);
    const int n = rec->image;
    if (n >= 0) {
        if (grayed) {
            drawImage(p, n + 3, x, y);
        } else if (checked) {
            FillSolidRect(p, K, LightenColor(c.highlight, hovered ? 0.55 : 0.85));
            FrameRect(p, K, c.highlight);
            drawImage(p, n, x - 1, y - 1);
        } else if (hovered) {
            FillSolidRect(p, K, c.hoverFill);
            drawImage(p, n + 2, x + 1, y + 1);
            drawImage(p, n, x - 1, y - 1);
        } else {
            FillSolidRect(p, K, c.column);
            FrameRect(p, K, c.column);
            drawImage(p, n + 1, x, y);
        }
    } else if (checked) {
        FillSolidRect(p, K, LightenColor(c.highlight, hovered ? 0.55 : 0.85));
        FrameRect(p, K, c.highlight);
        const int mx = K.left() + qMax(0, K.width() / 2 - 3);
        const int my = K.top() + qMax(0, K.height() / 2 - 3);
        if (isRadioItem(dis->action))
            drawRadioBullet(p, mx, my, GetSysColor(COLOR_MENUTEXT));
        else
            drawCheckMark(p, mx, my, 2, GetSysColor(COLOR_MENUTEXT));
    }

    const COLORREF textColour = grayed ? c.grayText : c.text;
    if (!rec->text.isEmpty()) {
        QRect textRect = ltrb(rightOf(G) + kTextGap, T - 1, Rr, B - 1);
        QString label = rec->text;
        QString accel;
        const int firstTab = rec->text.indexOf(QLatin1Char('\t'));
        if (firstTab >= 0) {
            label = rec->text.left(firstTab);
            accel = rec->text.mid(rec->text.lastIndexOf(QLatin1Char('\t')) + 1);
            textRect.setWidth(qMax(0, textRect.width() - kAccelInset));
        }
        p.setPen(ToQColor(textColour));
        const int flags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::TextShowMnemonic;
        p.drawText(textRect, flags | Qt::AlignLeft, label);
        if (!accel.isEmpty())
            p.drawText(textRect, flags | Qt::AlignRight, accel);
    }
    if (rec->flags & MF_POPUP)
        drawSubMenuArrow(p, R, textColour);
}
