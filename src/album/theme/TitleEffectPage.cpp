#include "album/theme/TitleEffectPage.h"

#include "album/media/AlbumEditorRoles.h"
#include "app/lang/LangText.h"
#include "controls/ColorPickerButton.h"
#include "datamodel/AlbumEffect.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/xml/XMLParse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cstring>

namespace {

constexpr int kEffectLabelId = 1244, kSizeLabelId = 1245, kDurationLabelId = 1246;

QLabel* label(QWidget* parent, int id, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    qfu::setControlId(l, id);
    return l;
}

void copyText(char* out, size_t size, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Cut on a character boundary so the stored text stays valid UTF-8.
    int n = int(std::min<size_t>(size_t(utf8.size()), size - 1));
    while (n > 0 && n < utf8.size() && (uchar(utf8[n]) & 0xC0) == 0x80)
        --n;
    std::memset(out, 0, size);
    std::memcpy(out, utf8.constData(), size_t(n));
}

} // namespace

CTitleEffectPage::CTitleEffectPage(IAlbumList& albums, IPageSlots& pageSlots, QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("CTitleEffectPage"), parent)
    , m_albums(albums)
    , m_slots(pageSlots)
{
    ZeroRecord(m_own);
    m_own.clrFont = kDefaultFontColour;
    m_own.nFontSize = kDefaultFontSize;
    m_own.nDuration = kDefaultDuration;
    MapMessage(WM_COLOR_PICKED, [this](WPARAM, LPARAM, const QVariant&) {
        Commit();
        return LRESULT(0);
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
        CAlbumPage::OnInitDialog();
        // The effects' names in the new language, the choice kept.
        for (int i = 0; i < m_items.size() && i < m_effect->count(); ++i)
            m_effect->setItemText(i, LookupDictionary(m_items[i].name));
        update();
        return LRESULT(1);
    });
}

void CTitleEffectPage::SetSource(const QString& listFile, BOOL title)
{
    m_listFile = listFile;
    m_title = title;
}

void CTitleEffectPage::SetCaption(UINT stringId)
{
    if (m_enable)
        m_enable->setText(LoadLangString(stringId));
}

void CTitleEffectPage::ShowCheckBox(BOOL show)
{
    if (m_enable)
        m_enable->setVisible(show);
}

BOOL CTitleEffectPage::OnInitDialog()
{
    m_enable = new QCheckBox(this);
    qfu::setControlId(m_enable, kEnableId);
    m_text = new QPlainTextEdit(this);
    qfu::setControlId(m_text, kTextId);
    m_text->setTabChangesFocus(true);
    m_effect = new QComboBox(this);
    qfu::setControlId(m_effect, kEffectId);
    m_fontSize = new QSpinBox(this);
    qfu::setControlId(m_fontSize, kFontSizeId);
    m_fontSize->setRange(20, 200);
    m_duration = new QSpinBox(this);
    qfu::setControlId(m_duration, kDurationId);
    m_duration->setRange(1, 90);
    m_fontColour = new CColorPickerButton(this);
    qfu::setControlId(m_fontColour, kFontColourId);
    m_fontColour->setText(QStringLiteral("Font Color"));
    m_backColour = new CColorPickerButton(this);
    qfu::setControlId(m_backColour, kBackColourId);
    m_backColour->setText(QStringLiteral("BK Color"));
    m_preview = new QPushButton(QStringLiteral("Preview"), this);
    qfu::setControlId(m_preview, kPreviewId);
    m_effectLabel = label(this, kEffectLabelId, "Effect:");
    m_sizeLabel = label(this, kSizeLabelId, "Font size:");
    m_durationLabel = label(this, kDurationLabelId, "Duration (s):");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(m_enable, 0, 0, 1, 4);
    grid->addWidget(m_text, 1, 0, 4, 2);
    grid->addWidget(m_effectLabel, 1, 2);
    grid->addWidget(m_effect, 1, 3);
    grid->addWidget(m_sizeLabel, 2, 2);
    grid->addWidget(m_fontSize, 2, 3);
    grid->addWidget(m_durationLabel, 3, 2);
    grid->addWidget(m_duration, 3, 3);
    auto* colours = new QHBoxLayout;
    colours->addWidget(m_fontColour);
    colours->addWidget(m_backColour);
    colours->addWidget(m_preview);
    grid->addLayout(colours, 4, 2, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(3, 2);

    CAlbumPage::OnInitDialog();
    m_fontSize->setValue(kDefaultFontSize);
    m_duration->setValue(kDefaultDuration);
    m_items = LoadEffectList(m_listFile, m_title);
    for (const TITLE_EFFECT_ITEM& item : m_items)
        m_effect->addItem(LookupDictionary(item.name));
    m_effect->setCurrentIndex(m_items.isEmpty() ? -1 : 0);

    connect(m_preview, &QPushButton::clicked, this, [this] {
        Commit();
        if (m_notify && parentWidget())
            PostMessage(parentWidget(), m_notify);
    });
    connect(m_enable, &QCheckBox::clicked, this, [this](bool on) {
        EnableControls(on);
        Commit();
    });
    connect(m_effect, &QComboBox::currentIndexChanged, this, [this] { OnEffectChanged(); });
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { Commit(); });
    connect(m_fontSize, &QSpinBox::valueChanged, this, [this] { Commit(); });
    m_initialised = true;
    SetRecord(nullptr);
    return TRUE;
}

QVector<TITLE_EFFECT_ITEM> CTitleEffectPage::LoadEffectList(const QString& listFile, BOOL title)
{
    QVector<TITLE_EFFECT_ITEM> items;
    CXMLParse xml;
    if (!xml.InitXMLParse(listFile))
        return items;
    int count = 0;
    xml.GetElementAttributeInt(QStringLiteral("//effect"), QStringLiteral("count"), count);
    const QString folder = QFileInfo(listFile).absolutePath() + QStringLiteral("/effects/");
    Q_UNUSED(title);
    for (int n = 0; n < count; ++n) {
        const QString path = QStringLiteral("//effect/item[@id=\"%1\"]").arg(n);
        TITLE_EFFECT_ITEM item;
        QString file;
        if (xml.GetElementText(path, file) != XML_OK)
            continue;
        xml.GetElementAttribute(path, QStringLiteral("name"), item.name);
        item.name = item.name.left(99);
        xml.GetElementAttributeInt(path, QStringLiteral("duration"), item.duration);
        item.moviePath = folder + file;
        items.append(item);
    }
    return items;
}

void CTitleEffectPage::EnableControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_text, m_fontSize, m_fontColour, m_backColour, m_preview,
                                                      m_effect, m_duration, m_effectLabel, m_sizeLabel,
                                                      m_durationLabel})
        if (w)
            w->setEnabled(on);
}

void CTitleEffectPage::ShowRecord(const TITLE_EFFECT_RECORD& r)
{
    m_loading = true;
    m_enable->setChecked(r.bEnabled != 0);
    m_duration->setValue(r.nDuration > 0 ? r.nDuration : kDefaultDuration);
    m_fontSize->setValue(r.nFontSize > 0 ? r.nFontSize : kDefaultFontSize);
    m_fontColour->SetPickedColor(r.clrFont);
    m_backColour->SetPickedColor(r.clrBackground);
    // The page shows line breaks as the edit control does; the record keeps
    // single line feeds.
    m_text->setPlainText(QString::fromUtf8(r.szText));
    m_effect->setCurrentIndex(m_items.isEmpty() ? -1 : std::max(0, FindEffectIndex(QString::fromUtf8(r.szMoviePath))));
    EnableControls(r.bEnabled != 0);
    m_loading = false;
}

void CTitleEffectPage::SetRecord(TITLE_EFFECT_RECORD* record)
{
    if (!m_initialised) {
        m_bound = record;
        return;
    }
    if (record) {
        m_own = *record;
        if (m_own.nDuration <= 0)
            m_own.nDuration = kDefaultDuration;
        m_bound = record;
    } else {
        m_bound = nullptr;
        const BOOL enabled = m_own.bEnabled;
        const COLORREF bg = m_own.clrBackground;
        ZeroRecord(m_own);
        m_own.bEnabled = enabled;
        m_own.clrFont = kDefaultFontColour;
        m_own.clrBackground = bg;
        m_own.nFontSize = kDefaultFontSize;
        m_own.nDuration = kDefaultDuration;
    }
    ShowRecord(m_own);
}

int CTitleEffectPage::FindEffectIndex(const QString& path) const
{
    const QString name = QFileInfo(path).fileName();
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].moviePath.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    // A project from another installation: the same effect by its file name.
    for (int i = 0; i < m_items.size() && !name.isEmpty(); ++i)
        if (QFileInfo(m_items[i].moviePath).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void CTitleEffectPage::FillRecord(TITLE_EFFECT_RECORD& r) const
{
    ZeroRecord(r);
    r.bEnabled = m_enable->isChecked() ? 1 : 0;
    r.nFontSize = m_fontSize->value();
    r.clrFont = m_fontColour->GetPickedColor();
    r.clrBackground = m_backColour->GetPickedColor();
    copyText(r.szText, sizeof r.szText, CDVDProject::Dos2Unix(m_text->toPlainText()));
    copyText(r.szMoviePath, sizeof r.szMoviePath, GetEffectMoviePath());
    r.nDuration = m_duration->value();
}

int CTitleEffectPage::Commit()
{
    if (!m_initialised || m_loading)
        return 1;
    const int index = m_effect->currentIndex();
    if (index < 0)
        return -1;
    if (index >= m_items.size())
        return 0;
    if (!m_bound) {
        FillRecord(m_own);
        return 1;
    }
    TITLE_EFFECT_RECORD updated;
    FillRecord(updated);
    const bool changed = std::memcmp(&updated, m_bound, sizeof updated) != 0;
    *m_bound = updated;
    m_own = updated;
    if (changed) {
        if (CDVDAlbumImage* album = m_albums.GetSelectedPhotoAlbum()) {
            album->Put_bDirty(TRUE);
            album->Put_bEncodeDirty(TRUE);
        }
        if (QWidget* options = m_slots.OptionsPage())
            PostMessage(options, WM_TIMELINE_REBUILD);
        emit committed();
    }
    return 1;
}

void CTitleEffectPage::OnEffectChanged()
{
    if (m_loading)
        return;
    const int i = m_effect->currentIndex();
    if (i < 0 || i >= m_items.size())
        return;
    m_loading = true;
    m_duration->setValue(m_items[i].duration);
    m_loading = false;
    Commit();
}

QString CTitleEffectPage::GetEffectMoviePath() const
{
    const int i = m_effect ? m_effect->currentIndex() : -1;
    return i >= 0 && i < m_items.size() ? m_items[i].moviePath : QString();
}

int CTitleEffectPage::GetSelectedEffectDuration() const
{
    const int i = m_effect ? m_effect->currentIndex() : -1;
    return i >= 0 && i < m_items.size() ? m_items[i].duration : kDefaultDuration;
}

int CTitleEffectPage::GetDuration() const
{
    return m_duration ? m_duration->value() : kDefaultDuration;
}
