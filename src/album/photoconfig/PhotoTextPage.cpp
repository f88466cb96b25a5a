#include "album/photoconfig/PhotoTextPage.h"

#include "album/photoconfig/PhotoEditCanvas.h"
#include "album/photoconfig/PhotoEditShared.h"
#include "app/core/Globals.h"
#include "app/dialogs/TextBrushDlg.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "controls/FontPreviewCombo.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"
#include "datamodel/PhotoTextEffect.h"
#include "platform/core/Paths.h"
#include "platform/ui/ControlIds.h"
#include "platform/xml/XMLParse.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

namespace {

using qfu::withId;


// The picture of a style in the list: an "A" in the style on white.
QIcon styleIcon(const _TextEffect& style)
{
    QImage picture(90, 75, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QFont font(GetOptionsText(style.szFaceName));
    font.setPixelSize(56);
    font.setBold(style.bBold != 0);
    font.setItalic(style.bItalic != 0);
    font.setUnderline(style.bUnderline != 0);
    QPainter dc(&picture);
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(QStringLiteral("A"));
    CPhotoTextEffect::DrawText(dc, CPhotoTextEffect::DefaultTextureFolder(), font,
                               QPointF((90 - w) / 2, (75 - fm.height()) / 2), QStringLiteral("A"), style);
    return QIcon(QPixmap::fromImage(picture));
}

} // namespace

// --- the style list ----------------------------------------------------------------

CTextEffectListBox::CTextEffectListBox(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(90, 75));
    setGridSize(QSize(96, 80));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CTextEffectListBox::AddStyle(const QString& name, const _TextEffect& style)
{
    m_styles.append(style);
    auto* item = new QListWidgetItem(styleIcon(style), QString(), this);
    item->setToolTip(name);
    item->setData(Qt::AccessibleTextRole, name);
}

const _TextEffect* CTextEffectListBox::Style(int i) const
{
    return (i >= 0 && i < m_styles.size()) ? &m_styles.at(i) : nullptr;
}

void CTextEffectListBox::Clear()
{
    clear();
    m_styles.clear();
}

// --- the page --------------------------------------------------------------------

CPhotoTextPage::CPhotoTextPage(_DVDImageTextFont* record, QWidget* parent) : QWidget(parent), m_record(record)
{
    CDVDImageText::SetDefaultTextFontData(*m_record);
    m_face = withId(new CFontPreviewCombo(this), 1210);
    m_size = withId(new QSpinBox(this), 1223);
    m_size->setRange(5, 500);
    m_bold = withId(new QCheckBox(QStringLiteral("B"), this), 1229);
    m_italic = withId(new QCheckBox(QStringLiteral("I"), this), 1230);
    m_underline = withId(new QCheckBox(QStringLiteral("U"), this), 1231);
    m_shadow = withId(new QCheckBox(QStringLiteral("Shadow"), this), 1179);
    m_addText = withId(new QPushButton(QStringLiteral("Add Text"), this), 1258);
    m_addMacro = withId(new QPushButton(QStringLiteral("Add Macros Text"), this), 1259);
    m_applyAll = withId(new QPushButton(QStringLiteral("Add Selected to All"), this), 1358);
    m_delete = withId(new QPushButton(QStringLiteral("Delete Selected Object"), this), 1385);
    m_brush = withId(new CBrushButton(this), 1454);
    m_brush->setToolTip(QStringLiteral("Brush"));
    m_styles = withId(new CTextEffectListBox(this), 1021);

    auto* g = new QGridLayout(this);
    g->addWidget(m_face, 0, 0, 1, 3);
    g->addWidget(m_size, 0, 3);
    g->addWidget(m_bold, 1, 0);
    g->addWidget(m_italic, 1, 1);
    g->addWidget(m_underline, 1, 2);
    g->addWidget(m_shadow, 1, 3);
    g->addWidget(m_brush, 2, 0, 1, 4);
    g->addWidget(m_addText, 3, 0, 1, 2);
    g->addWidget(m_addMacro, 3, 2, 1, 2);
    g->addWidget(m_applyAll, 4, 0, 1, 2);
    g->addWidget(m_delete, 4, 2, 1, 2);
    g->addWidget(m_styles, 0, 4, 5, 1);
    g->setColumnStretch(4, 1);

    auto store = [this] { StoreToRecord(); };
    connect(m_face, &QComboBox::currentIndexChanged, this, store);
    connect(m_size, &QSpinBox::valueChanged, this, store);
    for (QCheckBox* c : {m_bold, m_italic, m_underline, m_shadow})
        connect(c, &QCheckBox::clicked, this, store);
    connect(m_addText, &QPushButton::clicked, this, [this] {
        if (m_canvas)
            m_canvas->AddDefaultText();
    });
    connect(m_addMacro, &QPushButton::clicked, this,
            [this] { MacroMenu()->popup(m_addMacro->mapToGlobal(m_addMacro->rect().bottomLeft())); });
    connect(m_applyAll, &QPushButton::clicked, this, [this] {
        if (m_canvas)
            m_canvas->RunCommand(CPhotoEditCanvas::ID_APPLY_TO_ALL);
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_canvas)
            m_canvas->RunCommand(CPhotoEditCanvas::ID_SPRITE_DELETE);
    });
    connect(m_brush, &QPushButton::clicked, this, &CPhotoTextPage::OnBrush);
    connect(m_styles, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_suppress || row < 0)
            return;
        ApplyStyle(row);
        m_record->nRecentStyle = row;
    });
    connect(m_styles, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = m_styles->row(item);
        ApplyStyle(row);
        m_record->nRecentStyle = row;
        if (m_canvas && !m_canvas->IsTextSelected())
            m_canvas->AddDefaultText();
    });
}

QMenu* CPhotoTextPage::MacroMenu()
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    for (int i = 0; i < 9; ++i) {
        QAction* a = m_menu->addAction(QString::fromUtf8(kPhotoMacroTexts[i]));
        qfu::setCommandId(a, ID_MACRO_FIRST + UINT(i));
        a->setData(i);
    }
    TranslateMenu(m_menu);
    connect(m_menu, &QMenu::triggered, this, [this](QAction* a) {
        if (m_onMacro)
            m_onMacro(a->data().toInt());
    });
    return m_menu;
}

BOOL CPhotoTextPage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    m_face->m_strSample = LookupDictionary(QStringLiteral("Sample"));
    m_face->SetPreviewSize(15, FALSE);
    m_face->SetStyle(2, FALSE);
    m_face->FillFonts();
    if (CAppSettings* settings = GetAppSettings()) {
        settings->m_textFont.Load();
        *m_record = settings->m_textFont.m_font;
    }
    const _DVDImageTextFont saved = *m_record;
    m_brush->m_pBrushStyle = &m_record->effect.brush;
    m_brush->m_strTextureFolder = CPhotoTextEffect::DefaultTextureFolder();
    m_suppress = false;
    LoadFromRecord();
    fillStyles();
    m_suppress = true;
    if (m_styles->count() >= 4)
        ApplyStyle(3);
    SetOptionsText(m_record->effect.szFaceName, GetOptionsText(saved.szFaceName));
    m_record->effect.nSize = saved.nFontSize;
    if (saved.nRecentStyle >= 0 && saved.nRecentStyle < m_styles->count()) {
        m_styles->setCurrentRow(saved.nRecentStyle);
        ApplyStyle(saved.nRecentStyle);
    }
    SetOptionsText(m_record->szFaceName, GetOptionsText(saved.szFaceName));
    SetOptionsText(m_record->effect.szFaceName, GetOptionsText(saved.szFaceName));
    m_record->nFontSize = saved.nFontSize;
    m_record->effect.nSize = saved.nFontSize;
    m_record->nRecentStyle = saved.nRecentStyle;
    m_suppress = false;
    LoadFromRecord();
    return TRUE;
}

void CPhotoTextPage::fillStyles()
{
    m_styles->Clear();
    CXMLParse parser;
    const QString path =
        qfu::joinPath(CDVDProject::GetExeFilePath(), QStringLiteral("texteffect/effect_list.xml"));
    if (!parser.InitXMLParse(path))
        return;
    int count = 0;
    if (parser.GetElementAttributeInt(QStringLiteral("//TEXT_EFFECT"), QStringLiteral("count"), count) != 0)
        return;
    for (int id = 0; id < count && id < 200; ++id) {
        _TextEffect style;
        ZeroRecord(style);
        if (CPhotoTextEffect::ReadEffectFromXML(parser, QStringLiteral("//TEXT_EFFECT/data[@id=\"%1\"]").arg(id),
                                                style))
            m_styles->AddStyle(QStringLiteral("Style %1").arg(id + 1), style);
    }
}

void CPhotoTextPage::selectFace(const QString& face)
{
    const QSignalBlocker block(m_face);
    const int i = m_face->findText(face, Qt::MatchStartsWith);
    m_face->setCurrentIndex(i >= 0 ? i : 0);
}

void CPhotoTextPage::LoadFromRecord()
{
    if (m_suppress)
        return;
    m_suppress = true;
    m_shadow->setChecked(m_record->effect.bShadow != 0 || m_record->bShadowEnable != 0);
    m_size->setValue(std::clamp(int(m_record->nFontSize), 5, 500));
    m_bold->setChecked(m_record->bBold != 0);
    m_italic->setChecked(m_record->bItalic != 0);
    m_underline->setChecked(m_record->bUnderline != 0);
    selectFace(GetOptionsText(m_record->szFaceName));
    m_suppress = false;
    if (m_canvas)
        m_canvas->TextFontChanged();
    m_brush->update();
}

void CPhotoTextPage::StoreToRecord()
{
    if (m_suppress)
        return;
    const QString face = m_face->currentIndex() >= 0 ? m_face->currentText() : QString();
    SetOptionsText(m_record->szFaceName, face);
    SetOptionsText(m_record->effect.szFaceName, face);
    // Sizes are kept as the user set them (a size of 500 stays 500).
    const int size = m_size->value();
    m_record->nFontSize = m_record->effect.nSize = size;
    m_record->bShadowEnable = m_record->effect.bShadow = m_shadow->isChecked();
    m_record->bBold = m_record->effect.bBold = m_bold->isChecked();
    m_record->bItalic = m_record->effect.bItalic = m_italic->isChecked();
    m_record->bUnderline = m_record->effect.bUnderline = m_underline->isChecked();
    if (m_record->bShadowEnable && m_record->nShadowXOffset == 0 && m_record->nShadowYOffset == 0)
        m_record->nShadowXOffset = m_record->nShadowYOffset = std::max(1, int(m_record->effect.nShadowOffset));
    if (m_canvas)
        m_canvas->TextFontChanged();
    m_brush->update();
}

void CPhotoTextPage::ApplyStyle(int index)
{
    const _TextEffect* style = m_styles->Style(index);
    if (!style)
        return;
    const QString oldFace = GetOptionsText(m_record->szFaceName);
    const int oldSize = m_record->nFontSize;
    m_record->effect = *style;
    m_record->bShadowEnable = style->bShadow;
    m_record->clrShadow = style->clrShadow;
    m_record->nShadowXOffset = m_record->nShadowYOffset = style->bShadow ? style->nShadowOffset : 0;
    m_record->bBold = style->bBold;
    m_record->bItalic = style->bItalic;
    m_record->bUnderline = style->bUnderline;
    if (m_canvas && m_canvas->IsTextSelected()) {
        // A style changes a selected text's look but keeps its face and size.
        SetOptionsText(m_record->szFaceName, oldFace);
        SetOptionsText(m_record->effect.szFaceName, oldFace);
        m_record->nFontSize = m_record->effect.nSize = oldSize;
    } else {
        std::memcpy(m_record->szFaceName, style->szFaceName, sizeof m_record->szFaceName);
        m_record->nFontSize = style->nSize;
    }
    const bool was = m_suppress;
    m_suppress = false;
    LoadFromRecord();
    m_suppress = was;
}

void CPhotoTextPage::UpdateIdle()
{
    const bool selected = m_canvas && m_canvas->GetSelected();
    m_applyAll->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void CPhotoTextPage::OnBrush()
{
    CTextBrushDlg dlg(this);
    dlg.m_pBrushStyle = &m_record->effect.brush;
    if (dlg.DoModal() == IDOK)
        StoreToRecord();
}
