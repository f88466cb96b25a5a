#include "album/photoconfig/PhotoSubtitlePage.h"

#include "album/photoconfig/PhotoEditShared.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/media/FontFiles.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QSpinBox>

namespace {
using qfu::withId;
} // namespace

CPhotoEditOperSubtitlePage::CPhotoEditOperSubtitlePage(QWidget* parent) : QWidget(parent)
{
    m_caption = withId(new QLineEdit(this), 1307);
    m_macroButton = withId(new QPushButton(QStringLiteral("Add Macro Text"), this), 1315);
    m_modify = withId(new QCheckBox(QStringLiteral("Modify Subtitle Font Properties of Album:"), this), 1495);
    m_fonts = withId(new QComboBox(this), 1314);
    m_charsets = withId(new QComboBox(this), 1243);
    m_size = withId(new QSpinBox(this), 1223);
    m_size->setRange(16, 36);
    auto* fontLabel = withId(new QLabel(QStringLiteral("Font Name:"), this), 1499);
    auto* charsetLabel = withId(new QLabel(QStringLiteral("Charset:"), this), 1500);
    auto* sizeLabel = withId(new QLabel(QStringLiteral("Font Size:"), this), 1501);
    m_fontControls = {m_fonts, m_charsets, m_size, fontLabel, charsetLabel, sizeLabel};
    auto* g = new QGridLayout(this);
    g->addWidget(withId(new QLabel(QStringLiteral("Subtitle:"), this), 1599), 0, 0);
    g->addWidget(m_caption, 0, 1, 1, 3);
    g->addWidget(m_macroButton, 0, 4);
    g->addWidget(m_modify, 1, 0, 1, 4);
    g->addWidget(fontLabel, 2, 0);
    g->addWidget(m_fonts, 2, 1, 1, 3);
    g->addWidget(charsetLabel, 3, 0);
    g->addWidget(m_charsets, 3, 1);
    g->addWidget(sizeLabel, 3, 2);
    g->addWidget(m_size, 3, 3);
    g->setRowStretch(4, 1);
    connect(m_modify, &QCheckBox::clicked, this, [this] { enableFont(); });
    connect(m_macroButton, &QPushButton::clicked, this, [this] {
        MacroMenu()->popup(m_macroButton->mapToGlobal(m_macroButton->rect().bottomLeft()));
    });
}

QMenu* CPhotoEditOperSubtitlePage::MacroMenu()
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    auto add = [this](UINT id, const QString& text) {
        QAction* a = m_menu->addAction(text);
        qfu::setCommandId(a, id);
        a->setData(uint(id));
    };
    add(ID_APPLY_ALL, QStringLiteral("Apply Current Subtitle to All Photos"));
    add(ID_CLEAR_ALL, QStringLiteral("Clear All Subtitles from the Current Album"));
    m_menu->addSeparator();
    for (int i = 0; i < 9; ++i)
        add(ID_MACRO_FIRST + UINT(i), QString::fromUtf8(kPhotoMacroTexts[i]));
    TranslateMenu(m_menu);
    // The language file holds the macro items' texts once, under the text
    // page's menu ids.
    for (QAction* a : m_menu->actions()) {
        const UINT id = a->data().toUInt();
        if (id < ID_MACRO_FIRST)
            continue;
        const QString text =
            GetLangValue(QStringLiteral("MENU"), QString::number(kPhotoMacroTextIdFirst + id - ID_MACRO_FIRST));
        if (!text.isEmpty())
            a->setText(text);
    }
    connect(m_menu, &QMenu::triggered, this, [this](QAction* a) { RunCommand(a->data().toUInt()); });
    return m_menu;
}

BOOL CPhotoEditOperSubtitlePage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    if (m_photo)
        m_caption->setText(m_photo->Get_strOrgSubtilte());
    m_modify->setChecked(false);
    enableFont();
    m_fontFiles = InstalledFontFiles();
    if (m_album) {
        const CDVDSubtitleFont& font = m_album->GetDVDSubtitleFont();
        m_size->setValue(std::clamp(font.Get_nFontSize(), 16, 36));
        m_charsets->clear();
        m_charsets->addItems(CDVDSubtitleFont::GetCharsetInfoArray());
        const int charset = CDVDSubtitleFont::GetCharsetIndex(font.Get_strCharset());
        if (charset != -1)
            m_charsets->setCurrentIndex(charset);
        m_fonts->clear();
        for (const QString& file : m_fontFiles) {
            m_fonts->addItem(FontDisplayName(file));
            m_fonts->setItemData(m_fonts->count() - 1, file, Qt::ToolTipRole);
        }
        // Nothing selected unless the album's font is listed: closing the
        // dialog must not put the first font of the list into the album.
        m_fonts->setCurrentIndex(-1);
        for (int i = 0; i < m_fontFiles.size(); ++i)
            if (m_fontFiles.at(i).compare(font.Get_strFontFileName(), Qt::CaseInsensitive) == 0)
                m_fonts->setCurrentIndex(i);
    }
    m_loading = false;
    return TRUE;
}

QString CPhotoEditOperSubtitlePage::FontDisplayName(const QString& file)
{
    // The face the file holds, as the font lists of the system name it
    // ("DejaVu Sans Bold"); a file that does not load shows its base name.
    const QRawFont raw(file, 12);
    if (!raw.isValid() || raw.familyName().isEmpty())
        return QFileInfo(file).completeBaseName();
    const QString style = raw.styleName();
    if (style.isEmpty() || style.compare(QLatin1String("Regular"), Qt::CaseInsensitive) == 0
        || style.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)
        return raw.familyName();
    return raw.familyName() + QLatin1Char(' ') + style;
}

void CPhotoEditOperSubtitlePage::enableFont()
{
    for (QWidget* w : m_fontControls)
        w->setEnabled(m_modify->isChecked());
}

void CPhotoEditOperSubtitlePage::SetImage(CDVDImage* photo)
{
    if (!m_loading && m_photo)
        m_photo->Set_strSubtitle(m_caption->text());
    m_photo = photo;
    if (m_photo)
        m_caption->setText(m_photo->Get_strOrgSubtilte());
}

void CPhotoEditOperSubtitlePage::RunCommand(UINT id)
{
    if (id >= ID_MACRO_FIRST && id < ID_MACRO_FIRST + 9) {
        m_caption->setText(m_caption->text() + CTextMacro::GetMacroString(int(id - ID_MACRO_FIRST)));
        m_caption->setFocus();
        return;
    }
    if (!m_album)
        return;
    if (id == ID_APPLY_ALL) {
        if (AfxMessageBox(LookupDictionary(QStringLiteral("The subtitle of all photos will be replaced by new text. "
                                                          "Would you like preform this action?")),
                          MB_YESNO)
            != IDYES)
            return;
        for (int i = 0; i < m_album->GetDVDImageCount(); ++i)
            m_album->GetDVDImage(i)->Set_strSubtitle(m_caption->text());
    } else if (id == ID_CLEAR_ALL) {
        if (AfxMessageBox(LookupDictionary(QStringLiteral("The subtitle of all photos will be removed. Would you like "
                                                          "preform this action?")),
                          MB_YESNO)
            != IDYES)
            return;
        for (int i = 0; i < m_album->GetDVDImageCount(); ++i)
            m_album->GetDVDImage(i)->Set_strSubtitle(QString());
        m_caption->clear();
    }
}

void CPhotoEditOperSubtitlePage::StoreFont()
{
    // Only a ticked "Modify..." changes the album's font (and the default
    // font new albums take); an unticked box leaves both alone.
    if (!m_album || !m_modify->isChecked())
        return;
    CDVDSubtitleFont font = m_album->GetDVDSubtitleFont();
    font.Set_nFontSize(m_size->value());
    if (m_fonts->currentIndex() >= 0)
        font.Set_strFontFileName(m_fontFiles.value(m_fonts->currentIndex()));
    if (m_charsets->currentIndex() >= 0)
        font.Set_strCharset(CDVDSubtitleFont::GetCharsetNameFromIndex(m_charsets->currentIndex()));
    m_album->SetDVDSubtitleFont(font);
    if (CAppSettings* settings = GetAppSettings()) {
        settings->m_subtitleFont.m_font = font;
        settings->m_subtitleFont.Save();
    }
}
