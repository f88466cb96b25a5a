#include "uiframework/customize/ButtonImageEditor.h"

#include "uiframework/colour/ColorBar.h"
#include "uiframework/customize/ButtonImagePainter.h"
#include "uiframework/customize/ButtonImageTools.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {
using T = CUIFButtonImageTools;

// Layout of the dialog (pixels).
constexpr int kMargin = 8;
constexpr int kPaintSize = 194;
constexpr int kToolWidth = 100, kToolHeight = 24;
constexpr int kRightWidth = 3 * kToolWidth;
constexpr int kColourBarHeight = 110;
constexpr int kPreviewHeight = 44;

struct ToolDef {
    int command;
    UIFStringId text;
};
// The tools three to a row, then the clipboard commands.
const ToolDef kTools[] = {
    {CUIFButtonImageEditor::CmdPen, UIFStringId::ImageEditorPen},
    {CUIFButtonImageEditor::CmdFill, UIFStringId::ImageEditorFill},
    {CUIFButtonImageEditor::CmdPick, UIFStringId::ImageEditorPick},
    {CUIFButtonImageEditor::CmdLine, UIFStringId::ImageEditorLine},
    {CUIFButtonImageEditor::CmdRectangle, UIFStringId::ImageEditorRectangle},
    {CUIFButtonImageEditor::CmdEllipse, UIFStringId::ImageEditorEllipse},
    {CUIFButtonImageEditor::CmdCopy, UIFStringId::ImageEditorCopy},
    {CUIFButtonImageEditor::CmdPaste, UIFStringId::ImageEditorPaste},
    {CUIFButtonImageEditor::CmdClear, UIFStringId::ImageEditorClear},
};

int ToolOf(int command)
{
    switch (command) {
    case CUIFButtonImageEditor::CmdFill: return T::Fill;
    case CUIFButtonImageEditor::CmdPen: return T::Pen;
    case CUIFButtonImageEditor::CmdPick: return T::ColorPick;
    case CUIFButtonImageEditor::CmdLine: return T::Line;
    case CUIFButtonImageEditor::CmdRectangle: return T::Rectangle;
    case CUIFButtonImageEditor::CmdEllipse: return T::Ellipse;
    default: return -1;
    }
}

// The 16 colours of a low-colour display: the 20 standard colours without
// the four the desktop reserves in the middle.
QList<COLORREF> SixteenColours()
{
    QList<COLORREF> all;
    CUIFColorBar::InitColors(nullptr, all);
    QList<COLORREF> sixteen;
    for (int i = 0; i < all.size(); ++i)
        if (i < 8 || i > 11)
            sixteen << all[i];
    return sixteen;
}
} // namespace

CUIFButtonImageEditor::CUIFButtonImageEditor(QImage* bitmap, QWidget* parent, int bitsPerPixel)
    : CUIFDialog(parent), m_bitmap(bitmap), m_bitsPerPixel(bitsPerPixel)
{
    theGlobalState.EnsureInitialised();
    if (m_bitmap)
        m_work = m_bitmap->convertToFormat(QImage::Format_ARGB32);
    if (m_bitsPerPixel == -1)
        m_bitsPerPixel = m_bitmap ? m_bitmap->depth() : 32;
    setWindowTitle(UIFString(UIFStringId::ImageEditorTitle));
    setModal(true);

    m_painter = new CUIFButtonImagePainter(this);
    m_painter->setGeometry(kMargin, kMargin, kPaintSize, kPaintSize);
    m_painter->SetBitmap(m_work.isNull() ? nullptr : &m_work);
    connect(m_painter, &CUIFButtonImagePainter::changed, this, [this] { update(m_previewFrame); });
    connect(m_painter, &CUIFButtonImagePainter::colorPicked, this, &CUIFButtonImageEditor::OnColorPicked);

    const int right = kMargin * 2 + kPaintSize;
    int i = 0;
    for (const ToolDef& def : kTools) {
        auto* b = new QToolButton(this);
        b->setText(UIFString(def.text));
        b->setToolTip(UIFString(def.text));
        b->setCheckable(ToolOf(def.command) >= 0);
        b->setAutoRaise(true);
        b->setGeometry(right + (i % 3) * kToolWidth, kMargin + (i / 3) * kToolHeight, kToolWidth, kToolHeight);
        const int command = def.command;
        connect(b, &QToolButton::clicked, this, [this, command] { OnCommand(command); });
        m_buttons.resize(std::max<qsizetype>(m_buttons.size(), command - CmdFill + 1));
        m_buttons[command - CmdFill] = b;
        ++i;
    }

    const int colourTop = kMargin + 3 * kToolHeight + kMargin;
    auto* colours = new QLabel(UIFString(UIFStringId::ImageEditorColours), this);
    colours->setGeometry(right, colourTop, kRightWidth, 16);
    m_colorBar = new CUIFColorBar;
    const QRect barRect(right + 2, colourTop + 18, kRightWidth - 4, kColourBarHeight - 4);
    if (m_bitsPerPixel > 8) {
        m_colorBar->SetOtherButton(UIFString(UIFStringId::ImageEditorOther), TRUE, TRUE);
        m_colorBar->SetVertMargin(1);
        m_colorBar->SetHorzMargin(1);
        m_colorBar->CreateInDialog(this, barRect, 16516, 5);
    } else {
        const QList<COLORREF> sixteen = SixteenColours();
        m_colorBar->CreateInDialog(this, barRect, 16516, 4, &sixteen);
    }
    m_colorBar->SetSelectedColor(RGB(0, 0, 0));
    connect(m_colorBar, &CUIFColorBar::colorChosen, this, [this](COLORREF c) {
        if (c != COLORREF(-1))
            m_painter->SetColor(c);
    });

    const int previewTop = colourTop + 18 + kColourBarHeight + kMargin;
    auto* preview = new QLabel(UIFString(UIFStringId::ImageEditorPreview), this);
    preview->setGeometry(right, previewTop, kRightWidth, 16);
    const QRect holder(right, previewTop + 18, kRightWidth, kPreviewHeight);
    const QSize size = m_work.isNull() ? QSize(0, 0) : m_work.size();
    m_previewImage = QRect(holder.center().x() - size.width() / 2, holder.center().y() - size.height() / 2,
                           size.width(), size.height());
    m_previewFrame = m_previewImage.adjusted(-4, -4, 4, 4);

    const int bottom = std::max(kMargin + kPaintSize, holder.bottom() + 1) + kMargin;
    auto* ok = new QPushButton(UIFString(UIFStringId::DialogOk), this);
    auto* cancel = new QPushButton(UIFString(UIFStringId::DialogCancel), this);
    ok->setDefault(true);
    const int w = 80;
    ok->setGeometry(right + kRightWidth - 2 * w - kMargin, bottom, w, 26);
    cancel->setGeometry(right + kRightWidth - w, bottom, w, 26);
    connect(ok, &QPushButton::clicked, this, &CUIFButtonImageEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &CUIFButtonImageEditor::reject);
    setFixedSize(right + kRightWidth + kMargin, bottom + 26 + kMargin);

    m_report = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateCommandStates(); });
    UpdateCommandStates();
}

CUIFButtonImageEditor::~CUIFButtonImageEditor()
{
    delete m_colorBar;
}

QAbstractButton* CUIFButtonImageEditor::CommandButton(int command) const
{
    const int i = command - CmdFill;
    return i >= 0 && i < m_buttons.size() ? m_buttons[i] : nullptr;
}

BOOL CUIFButtonImageEditor::IsCommandEnabled(int command) const
{
    if (m_work.isNull())
        return FALSE;
    if (command == CmdPaste) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data && data->hasImage();
    }
    return TRUE;
}

void CUIFButtonImageEditor::UpdateCommandStates()
{
    for (const ToolDef& def : kTools) {
        QAbstractButton* b = CommandButton(def.command);
        b->setEnabled(IsCommandEnabled(def.command));
        const int tool = ToolOf(def.command);
        if (tool >= 0)
            b->setChecked(m_painter->GetTool() == tool);
    }
}

void CUIFButtonImageEditor::OnCommand(int command)
{
    const int tool = ToolOf(command);
    if (tool >= 0) {
        m_painter->SetTool(tool);
    } else if (command == CmdCopy) {
        if (m_work.isNull())
            m_report(UIFString(UIFStringId::ImageEditorCopyFailed));
        else
            QApplication::clipboard()->setImage(m_work.copy());
    } else if (command == CmdPaste) {
        const QImage pasted = QApplication::clipboard()->image();
        if (!T::Paste(m_work, pasted))
            m_report(UIFString(UIFStringId::ImageEditorPasteFailed));
        m_painter->update();
        update(m_previewFrame);
    } else if (command == CmdClear) {
        if (!m_work.isNull())
            T::Clear(m_work);
        m_painter->update();
        update(m_previewFrame);
    }
    UpdateCommandStates();
}

void CUIFButtonImageEditor::OnColorPicked(COLORREF color)
{
    if (color == COLORREF(-1))
        return;
    m_colorBar->SetSelectedColor(color);
    m_painter->SetColor(color);
    m_painter->SetTool(T::Pen);
    UpdateCommandStates();
}

QRect CUIFButtonImageEditor::PreviewBandRect() const
{
    // From just below the image to the frame's bottom, so the band never
    // covers the image's last rows.
    return QRect(QPoint(m_previewFrame.left(), m_previewImage.bottom() + 1), m_previewFrame.bottomRight());
}

void CUIFButtonImageEditor::paintEvent(QPaintEvent* e)
{
    CUIFDialog::paintEvent(e);
    QPainter dc(this);
    const CUIFGlobalState& g = theGlobalState;
    dc.fillRect(m_previewFrame, UIFColor(g.faceColor));
    if (!m_work.isNull())
        dc.drawImage(m_previewImage.topLeft(), m_work);
    dc.fillRect(PreviewBandRect(), UIFColor(g.faceColor));
    // Raised border.
    const QRect f = m_previewFrame;
    dc.setPen(UIFColor(g.highlightColor));
    dc.drawLine(f.topLeft(), f.topRight());
    dc.drawLine(f.topLeft(), f.bottomLeft());
    dc.setPen(UIFColor(g.shadowColor));
    dc.drawLine(f.bottomLeft(), f.bottomRight());
    dc.drawLine(f.topRight(), f.bottomRight());
}

void CUIFButtonImageEditor::accept()
{
    if (m_bitmap && !m_work.isNull())
        *m_bitmap = m_work.convertToFormat(m_bitmap->format());
    CUIFDialog::accept();
}
