#include "controls/dropdown/DropDownListBox.h"

#include "controls/GdiHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Hands each row's painting to the list's DrawItem, at the fixed row height.
class DropDownItemDelegate : public QStyledItemDelegate {
public:
    explicit DropDownItemDelegate(CDropDownListBox* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        DRAWITEMSTRUCT dis;
        dis.itemID = UINT(index.row());
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (option.state & QStyle::State_Selected) ? ODS_SELECTED : 0;
        dis.dc = painter;
        dis.rcItem = option.rect;
        dis.itemData = m_list->Record(index.row());
        painter->save();
        painter->setClipRect(option.rect);
        m_list->DrawItem(&dis);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(1, CDropDownListBox::kItemHeight);
    }

private:
    CDropDownListBox* m_list;
};

// A list that also reports a click on the item already selected, as a
// choice of that item.
class ClickReporter : public QObject {
public:
    ClickReporter(CDropDownListBox* list, std::function<void()> report)
        : QObject(list)
        , m_list(list)
        , m_report(std::move(report))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            const QModelIndex hit = m_list->indexAt(me->position().toPoint());
            if (hit.isValid() && hit.row() == m_list->currentRow() && me->button() == Qt::LeftButton) {
                m_report();
                return true;
            }
        }
        return false;
    }

private:
    CDropDownListBox* m_list;
    std::function<void()> m_report;
};

} // namespace

CDropDownListBox::CDropDownListBox(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new DropDownItemDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setMouseTracking(true);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_programmatic)
            emit selChange();
    });
    viewport()->installEventFilter(new ClickReporter(this, [this] { emit selChange(); }));
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Normal);
    setFont(f);
}

CDropDownListBox::~CDropDownListBox()
{
    qDeleteAll(m_records);
}

int CDropDownListBox::AddItem(const QString& text)
{
    if (count() == 1)
        SetCurSel(m_committed);
    m_records.append(new ItemRecord);
    addItem(text);
    return count() - 1;
}

void CDropDownListBox::RemoveAll()
{
    qDeleteAll(m_records);
    m_records.clear();
    m_committed = 0;
    m_programmatic = true;
    clear();
    m_programmatic = false;
}

void CDropDownListBox::SetItemData(int index, const QVariant& data)
{
    if (QListWidgetItem* it = item(index))
        it->setData(Qt::UserRole, data);
}

QVariant CDropDownListBox::GetItemData(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(Qt::UserRole) : QVariant();
}

QString CDropDownListBox::GetText(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void CDropDownListBox::SetCurSel(int index)
{
    m_programmatic = true;
    setCurrentRow(index);
    m_programmatic = false;
}

void CDropDownListBox::SetBackgroundColor(COLORREF colour)
{
    m_background = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(colour));
    setPalette(pal);
    viewport()->repaint();
}

void CDropDownListBox::SetHighlightColor(COLORREF colour)
{
    m_highlight = colour;
    viewport()->repaint();
}

void CDropDownListBox::SetListFont(const QFont& font)
{
    if (m_fontSet)
        return;
    m_fontSet = true;
    setFont(font);
    m_boldFont = font;
    m_boldFont.setWeight(QFont::Bold);
}

const CDropDownListBox::ItemRecord* CDropDownListBox::Record(int index) const
{
    return index >= 0 && index < m_records.size() ? m_records[index] : nullptr;
}

void CDropDownListBox::DrawItem(DRAWITEMSTRUCT* dis)
{
    const auto* record = static_cast<const ItemRecord*>(dis->itemData);
    if (!record || !dis->dc || int(dis->itemID) < 0)
        return;
    QPainter& p = *dis->dc;
    const QRect r = dis->rcItem;
    const bool highlighted = (dis->itemState & ODS_SELECTED) && !record->heading;
    COLORREF text = record->textColour;
    // The row's outline lies one pixel outside it, in the background colour:
    // the row itself is all fill.
    FillSolidRect(p, r, highlighted ? m_highlight : m_background);
    if (highlighted)
        text = record->highlightedTextColour;
    p.setPen(ToQColor(text));
    const QRect textRect(r.left() + 3, r.top(), qMax(0, r.width() - 7), r.height());
    const QString label = GetText(int(dis->itemID));
    if (record->heading) {
        p.setFont(m_boldFont.family().isEmpty() ? font() : m_boldFont);
        const QFontMetrics fm(p.font());
        p.drawText(textRect, Qt::AlignVCenter | Qt::TextSingleLine, label);
        const int x = textRect.left() + fm.horizontalAdvance(label) + 4;
        p.drawLine(x, r.center().y(), r.right(), r.center().y());
        return;
    }
    p.setFont(font());
    const QString shown = QFontMetrics(font()).elidedText(label, Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}
