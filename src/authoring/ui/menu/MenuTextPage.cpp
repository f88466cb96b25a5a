#include "authoring/ui/menu/MenuTextPage.h"

#include "app/lang/LangText.h"
#include "app/skin/Skin.h"
#include "authoring/ui/menu/MenuCanvas.h"
#include "authoring/ui/menu/MenuIds.h"
#include "authoring/menu/engine/MenuObjects.h"
#include "controls/ColorPickerButton.h"
#include "controls/FontPreviewCombo.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The visibility checks in the order of the record's fields they show.
constexpr int kVisibilityIds[5] = {IDC_MENU_SHOW_TITLE, IDC_MENU_SHOW_ALBUM_TITLE, IDC_MENU_SHOW_ALBUM_INDEX,
                                   IDC_MENU_SHOW_THUMBNAIL, IDC_MENU_SHOW_PAGE_INDEX};
const char* const kVisibilityTexts[5] = {"Menu Title", "Album title", "Album index", "Album thumbnail",
                                         "Page index"};

std::int32_t* visibilityField(_PROJECT_OPTIONS_DATA* o, int i)
{
    std::int32_t* fields[5] = {&o->bShowMenuTitle, &o->bShowAlbumTitle, &o->bShowAlbumIndex,
                               &o->bShowAlbumThumbnail, &o->bShowPageIndex};
    return fields[i];
}

QLabel* label(QWidget* parent, int id, const QRect& r, const char* text)
{
    QLabel* l = qfu::createControl<QLabel>(parent, id, r);
    l->setText(QString::fromLatin1(text));
    return l;
}

} // namespace

CMenuTextPage::CMenuTextPage(IViewSite& site, QWidget* parent) : CMenuOptionPage(IDD_MENU_TEXT, site, parent)
{
    setObjectName(QStringLiteral("CMenuTextPage"));
    resize(460, 188);
    auto* fontGroup = qfu::createControl<QGroupBox>(this, IDC_MENU_FONT_GROUP, QRect(6, 0, 300, 186));
    fontGroup->setTitle(QStringLiteral("Font"));
    label(this, IDC_MENU_TEXT_LABEL, QRect(16, 20, 80, 24), "Text:");
    m_text = qfu::createControl<QLineEdit>(this, IDC_MENU_TEXT_EDIT, QRect(100, 20, 196, 24));
    label(this, IDC_MENU_FONT_LABEL, QRect(16, 48, 80, 24), "Font:");
    m_font = qfu::createControl<CFontPreviewCombo>(this, IDC_MENU_FONT_COMBO, QRect(100, 48, 196, 24));
    label(this, IDC_MENU_SIZE_LABEL, QRect(16, 76, 80, 24), "Size:");
    m_size = qfu::createControl<QSpinBox>(this, IDC_MENU_FONT_SIZE, QRect(100, 76, 64, 24));
    label(this, IDC_MENU_COLOR_LABEL, QRect(172, 76, 56, 24), "Color:");
    m_fontColor = qfu::createControl<CColorPickerButton>(this, IDC_MENU_FONT_COLOR, QRect(232, 75, 64, 26));
    m_shadow = qfu::createControl<QCheckBox>(this, IDC_MENU_SHADOW, QRect(16, 104, 280, 22));
    m_shadow->setText(QStringLiteral("Shadow"));
    label(this, IDC_MENU_SHADOW_SIZE_LABEL, QRect(16, 128, 120, 24), "Shadow Size:");
    m_shadowSize = qfu::createControl<QSpinBox>(this, IDC_MENU_SHADOW_SIZE, QRect(140, 128, 64, 24));
    label(this, IDC_MENU_SHADOW_COLOR_LABEL, QRect(16, 155, 120, 24), "Shadow Color:");
    m_shadowColor = qfu::createControl<CColorPickerButton>(this, IDC_MENU_SHADOW_COLOR, QRect(140, 154, 64, 26));
    auto* visibility = qfu::createControl<QGroupBox>(this, IDC_MENU_VISIBILITY_GROUP, QRect(314, 0, 140, 186));
    visibility->setTitle(QStringLiteral("Visibility"));
    for (int i = 0; i < 5; ++i) {
        m_visibility[i] = qfu::createControl<QCheckBox>(this, kVisibilityIds[i], QRect(324, 22 + 31 * i, 126, 24));
        m_visibility[i]->setText(QString::fromLatin1(kVisibilityTexts[i]));
        connect(m_visibility[i], &QCheckBox::clicked, this, [this] { SaveVisibility(); });
    }

    connect(m_text, &QLineEdit::textEdited, this, [this] { ApplyToSelection(); });
    connect(m_font, &QComboBox::currentIndexChanged, this, [this] { ApplyToSelection(); });
    connect(m_size, &QSpinBox::valueChanged, this, [this] { ApplyToSelection(); });
    connect(m_shadowSize, &QSpinBox::valueChanged, this, [this] { ApplyToSelection(); });
    connect(m_shadow, &QCheckBox::clicked, this, [this] { onShadowClicked(); });
    MapMessage(WM_COLOR_PICKED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        ApplyToSelection();
        return 0;
    });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        LoadVisibility();
        return 1;
    });
}

void CMenuTextPage::OnLanguageChanged()
{
    CMenuOptionPage::OnLanguageChanged();
    m_font->SetSampleText(LookupDictionary(QStringLiteral("Sample")));
}

BOOL CMenuTextPage::OnInitDialog()
{
    CMenuOptionPage::OnInitDialog();
    m_fontColor->SetColor(GetSkinColor(3));
    m_shadowColor->SetColor(GetSkinColor(3));
    m_font->m_strSample = LookupDictionary(QStringLiteral("Sample"));
    m_font->SetPreviewSize(19, FALSE);
    m_font->SetStyle(2, FALSE);
    m_loading = true;
    m_font->FillFonts();
    m_shadowSize->setRange(1, 100);
    m_size->setRange(1, 500);
    m_loading = false;
    setTextControlsEnabled(false);
    m_initialised = true;
    LoadVisibility();
    return TRUE;
}

QCheckBox* CMenuTextPage::VisibilityBox(int controlId) const
{
    for (int i = 0; i < 5; ++i)
        if (kVisibilityIds[i] == controlId)
            return m_visibility[i];
    return nullptr;
}

void CMenuTextPage::SetCanvas(CMenuCanvas* canvas, std::vector<CMenuText*>* selection)
{
    m_canvas = canvas;
    m_selection = selection;
}

void CMenuTextPage::setTextControlsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_text, m_font, m_size, m_shadow, m_shadowSize,
                                                      m_fontColor, m_shadowColor})
        w->setEnabled(on);
}

void CMenuTextPage::UpdateFromSelection()
{
    if (!m_selection)
        return;
    if (m_selection->empty()) {
        setTextControlsEnabled(false);
        return;
    }
    ShowTextItem(m_canvas, m_selection->back(), m_selection->size() != 1);
}

void CMenuTextPage::FocusTextField()
{
    if (!m_text->isEnabled())
        return;
    m_text->setFocus(Qt::MouseFocusReason);
    m_text->selectAll();
}

void CMenuTextPage::ShowTextItem(CMenuCanvas* canvas, CMenuText* text, bool multiple)
{
    m_canvas = canvas;
    if (!text) {
        setTextControlsEnabled(false);
        return;
    }
    setTextControlsEnabled(true);
    m_text->setEnabled(!multiple);
    m_loading = true;
    // The same text again keeps the field's selection and cursor: the
    // release that ends a double-click on the canvas shows the text again
    // after the double-click selected its words for typing.
    if (m_text->text() != text->GetText())
        m_text->setText(text->GetText());
    m_size->setValue(text->GetFontSize());
    m_fontColor->SetPickedColor(text->GetFontColor());
    m_shadow->setChecked(text->HasShadow());
    m_shadowSize->setEnabled(text->HasShadow());
    m_shadowSize->setValue(qMax(1, text->GetShadowSize()));
    m_shadowColor->SetPickedColor(text->GetShadowColor());
    // The face by prefix from the top, or the first entry.
    const int found = m_font->findText(text->GetFontFaceName(), Qt::MatchStartsWith);
    m_font->setCurrentIndex(found >= 0 ? found : 0);
    m_loading = false;
}

void CMenuTextPage::ApplyToSelection()
{
    if (!m_initialised || m_loading || !m_selection)
        return;
    const QString face = m_font->currentIndex() >= 0 ? m_font->currentText() : QString();
    const size_t n = m_selection->size();
    for (CMenuText* t : *m_selection) {
        if (!t)
            continue;
        if (n == 1)
            t->SetText(m_text->text());
        t->SetFont(face, m_size->value(), m_fontColor->GetPickedColor());
        t->SetShadow(m_shadow->isChecked());
        t->SetShadowFont(m_shadowColor->GetPickedColor(), m_shadowSize->value());
        t->KeepPlace();
        StoreMenuFontRecord(*t);
    }
    if (m_canvas)
        m_canvas->repaint();
}

void CMenuTextPage::onShadowClicked()
{
    m_shadowSize->setEnabled(m_shadow->isChecked());
    ApplyToSelection();
}

void CMenuTextPage::SaveVisibility()
{
    _PROJECT_OPTIONS_DATA* o = Project()->GetOptionsData();
    bool changed = false;
    for (int i = 0; i < 5; ++i) {
        const int value = m_visibility[i]->isChecked() ? 1 : 0;
        std::int32_t* field = visibilityField(o, i);
        changed = changed || *field != value;
        *field = value;
    }
    if (changed) {
        PostMenuOptionsChanged();
        MarkMenuChanged();
    }
}

void CMenuTextPage::LoadVisibility()
{
    _PROJECT_OPTIONS_DATA* o = Project()->GetOptionsData();
    for (int i = 0; i < 5; ++i)
        m_visibility[i]->setChecked(*visibilityField(o, i) != 0);
}
