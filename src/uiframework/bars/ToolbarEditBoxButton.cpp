#include "uiframework/bars/ToolbarEditBoxButton.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

UIF_IMPLEMENT_SERIAL(CUIFToolbarEditBoxButton, CUIFToolbarButton, 1)

namespace {
// Keeps the button's hot state with the edit's focus and hovering.
class EditWatch : public QObject {
public:
    EditWatch(QLineEdit* edit, CUIFToolbarEditBoxButton* owner)
        : QObject(edit)
        , m_owner(owner)
    {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = static_cast<QLineEdit*>(watched);
        bool hot = m_owner->hot;
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::FocusIn:
            hot = TRUE;
            break;
        case QEvent::Leave:
            hot = edit->hasFocus();
            break;
        case QEvent::FocusOut:
            hot = edit->underMouse();
            break;
        default:
            return false;
        }
        if (bool(hot) != bool(m_owner->hot)) {
            m_owner->hot = hot;
            if (CUIFToolBar* bar = m_owner->GetParentBar())
                bar->update(m_owner->GetEditFrameRect().adjusted(-1, -1, 1, 1));
        }
        return false;
    }

private:
    CUIFToolbarEditBoxButton* m_owner;
};
} // namespace

CUIFToolbarEditBoxButton::CUIFToolbarEditBoxButton(UINT id, int image, int w)
    : CUIFToolbarButton(id, image)
    , width(w)
{
}

CUIFToolbarEditBoxButton::~CUIFToolbarEditBoxButton()
{
    delete m_edit.data();
}

void CUIFToolbarEditBoxButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarButton::CopyFrom(src);
    if (const auto* other = dynamic_cast<const CUIFToolbarEditBoxButton*>(&src)) {
        editStyle = other->editStyle;
        width = other->width;
        contents = other->contents;
    }
}

QLineEdit* CUIFToolbarEditBoxButton::GetEdit() const
{
    return m_edit;
}

QWidget* CUIFToolbarEditBoxButton::GetHostedWidget() const
{
    return m_edit;
}

BOOL CUIFToolbarEditBoxButton::HasHotBorder() const
{
    return !(m_edit && m_edit->isVisible());
}

void CUIFToolbarEditBoxButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    CUIFToolbarButton::OnChangeParentWnd(bar);
    if (m_edit) {
        if (m_edit->parentWidget() == bar)
            return;
        contents = m_edit->text();
        delete m_edit.data();
    }
    if (!bar)
        return;
    auto* edit = new QLineEdit(bar);
    m_edit = edit;
    edit->setFrame(false); // the look draws the frame
    edit->setFont(theGlobalState.regularFont);
    edit->setFocusPolicy(Qt::ClickFocus);
    new EditWatch(edit, this);
    edit->setText(contents);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) { OnTextChanged(text); });
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] {
        if (parentBar && !parentBar->IsCustomizing())
            parentBar->ProcessCommand(this);
    });
    EnableWindow(!(bar->IsCustomizing() || (nStyle & TBBS_DISABLED)));
    edit->setVisible(!hidden && onHorizontalBar && visible);
    PlaceWindow();
}

void CUIFToolbarEditBoxButton::EnableWindow(BOOL enable)
{
    if (!m_edit)
        return;
    m_edit->setEnabled(enable);
    // While the bars are customised a press on the edit selects the button.
    m_edit->setAttribute(Qt::WA_TransparentForMouseEvents, !enable);
}

QSize CUIFToolbarEditBoxButton::OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horz)
{
    if (!visible) {
        if (m_edit)
            m_edit->hide();
        return {0, 0};
    }
    onHorizontalBar = horz;
    if (!horz) {
        if (m_edit)
            m_edit->hide();
        textSizeCx = textSizeCy = 0;
        return CUIFToolbarButton::OnCalculateSize(fm, sizeDefault, horz);
    }
    if (m_edit && !hidden)
        m_edit->show();
    textSizeCx = textSizeCy = 0;
    if (textBelow && !strText.isEmpty()) {
        const QRect measured = fm.boundingRect(QRect(0, 0, width, sizeDefault.height()),
                                               Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, strText);
        textSizeCx = measured.width();
        textSizeCy = measured.height();
    }
    return {width, sizeDefault.height() + textSizeCy};
}

void CUIFToolbarEditBoxButton::PlaceWindow()
{
    if (!m_edit || !m_edit->isVisibleTo(m_edit->parentWidget()) || rect.isEmpty())
        return;
    const int textHeight = std::min(QFontMetrics(m_edit->font()).height() + 2, rect.height() - textSizeCy - 4);
    const int y = std::max(0, (rect.height() - textSizeCy - textHeight) / 2);
    m_edit->setGeometry(rect.left() + 3, rect.top() + y, rect.width() - 6, textHeight);
}

QRect CUIFToolbarEditBoxButton::GetEditFrameRect() const
{
    return m_edit ? m_edit->geometry().adjusted(-1, -1, 1, 1) : QRect();
}

void CUIFToolbarEditBoxButton::OnMove()
{
    PlaceWindow();
}

void CUIFToolbarEditBoxButton::OnSize(int w)
{
    width = w;
    rect.setWidth(w);
    PlaceWindow();
}

void CUIFToolbarEditBoxButton::OnShow(BOOL show)
{
    if (!m_edit)
        return;
    m_edit->setVisible(show && onHorizontalBar);
    PlaceWindow();
}

void CUIFToolbarEditBoxButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz,
                                      BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL gray)
{
    if (!m_edit || !m_edit->isVisibleTo(m_edit->parentWidget())) {
        CUIFToolbarButton::OnDraw(dc, r, images, horz, customizeMode, highlighted, drawBorder, gray);
        return;
    }
    const BOOL disabled = customizeMode ? !IsCustomizable() : (nStyle & TBBS_DISABLED) != 0;
    // The edit's own background, then the look's frame around it.
    dc->fillRect(GetEditFrameRect(), UIFColor(theGlobalState.windowColor));
    CUIFVisualManager::GetActiveManager()->OnDrawEditBorder(dc, GetEditFrameRect(), disabled, TRUE, this);
    if (textBelow && horz && !strText.isEmpty()) {
        dc->setPen(UIFColor(disabled      ? theGlobalState.grayTextColor
                            : highlighted ? theGlobalState.hotTextColor
                                          : theGlobalState.buttonTextColor));
        QRect text = r;
        text.setTop((r.bottom() + 1 + GetEditFrameRect().bottom() + 1 - textSizeCy) / 2);
        dc->drawText(text, Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, strText);
    }
}

BOOL CUIFToolbarEditBoxButton::OnClick(CUIFToolBar*, BOOL)
{
    return m_edit && m_edit->isVisible(); // the edit takes its own clicks
}

void CUIFToolbarEditBoxButton::SetEditText(const QString& text)
{
    if (text == contents)
        return;
    contents = text;
    if (m_edit)
        m_edit->setText(text); // the others follow through OnTextChanged and stop at equal texts
}

void CUIFToolbarEditBoxButton::OnTextChanged(const QString& text)
{
    contents = text;
    // Every edit of the command follows; a button whose text was just
    // written follows too, and the copying ends at equal texts.
    for (CUIFToolbarButton* b : CUIFToolBar::GetCommandButtons(nID))
        if (auto* other = dynamic_cast<CUIFToolbarEditBoxButton*>(b); other && other != this)
            other->SetEditText(contents);
}

void CUIFToolbarEditBoxButton::Serialize(CUIFArchive& ar)
{
    CUIFToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // The edit is the truth while it exists; a button without one stores no text.
        contents = m_edit ? m_edit->text() : QString();
        ar.WriteInt(width);
        ar.WriteDword(editStyle);
        ar.WriteString(contents);
        return;
    }
    width = ar.ReadInt();
    rect.setRight(rect.left() + width - 1);
    editStyle = ar.ReadDword();
    contents = ar.ReadString();
}
