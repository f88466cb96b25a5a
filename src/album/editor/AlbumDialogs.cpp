#include "album/editor/AlbumDialogs.h"

#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "datamodel/DVDAlbumBase.h"
#include "datamodel/SubtitleFont.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"
#include "platform/ui/TitleFit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The hint picture across the top of a dialog.
CBitmapStatic* addHint(QVBoxLayout* layout, QWidget* parent, int hintId)
{
    auto* hint = new CBitmapStatic(parent);
    qfu::setControlId(hint, 1453);
    hint->SetBitmap(GetUiResources()->m_hintBitmaps.LoadDialogHintBitmap(hintId));
    layout->addWidget(hint, 0, Qt::AlignLeft);
    return hint;
}

QDialogButtonBox* addOkCancel(QVBoxLayout* layout, QDialog* dlg)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    qfu::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qfu::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

} // namespace

CAlbumNameDlg::CAlbumNameDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Album Name"));
    auto* layout = new QVBoxLayout(this);
    addHint(layout, this, 0);
    auto* label = new QLabel(QStringLiteral("Album name:"), this);
    qfu::setControlId(label, 1197);
    layout->addWidget(label);
    m_name = new QLineEdit(this);
    qfu::setControlId(m_name, IDC_NAME);
    layout->addWidget(m_name);
    addOkCancel(layout, this);
    TranslateDialog(this, IDD);
}

void CAlbumNameDlg::SetName(const QString& name)
{
    m_name->setText(name);
    m_name->selectAll();
}

QString CAlbumNameDlg::GetName() const
{
    return m_name->text();
}

CAlbumPropertiesDlg::CAlbumPropertiesDlg(CDVDAlbumBase* album, QWidget* parent)
    : QDialog(parent)
    , m_album(album)
{
    setWindowTitle(QStringLiteral("Album Properties"));
    auto* layout = new QVBoxLayout(this);
    addHint(layout, this, 1);
    auto* form = new QFormLayout();
    m_name = new QLineEdit(this);
    qfu::setControlId(m_name, IDC_NAME);
    m_fontFile = new QComboBox(this);
    qfu::setControlId(m_fontFile, IDC_FONT_FILE);
    m_charset = new QComboBox(this);
    qfu::setControlId(m_charset, IDC_CHARSET);
    m_size = new QLineEdit(this);
    qfu::setControlId(m_size, IDC_FONT_SIZE);
    m_spin = new QSpinBox(this);
    qfu::setControlId(m_spin, IDC_FONT_SIZE_SPIN);
    m_spin->setRange(kMinFontSize, kMaxFontSize);
    m_spin->setFixedWidth(18);
    m_spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The spin steps the edit, as a buddy spin control does.
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int v) { m_size->setText(QString::number(v)); });
    auto* sizeRow = new QHBoxLayout();
    sizeRow->addWidget(m_size);
    sizeRow->addWidget(m_spin);
    // The row labels have no control ids for the dialog's translation: they
    // read through the language file's dictionary.
    form->addRow(LookupDictionary(QStringLiteral("Album name:")), m_name);
    form->addRow(LookupDictionary(QStringLiteral("Subtitle font:")), m_fontFile);
    form->addRow(LookupDictionary(QStringLiteral("Character set:")), m_charset);
    form->addRow(LookupDictionary(QStringLiteral("Font size:")), sizeRow);
    layout->addLayout(form);
    addOkCancel(layout, this);
}

BOOL CAlbumPropertiesDlg::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    TranslateDialog(this, IDD);
    if (!m_album)
        return TRUE;
    QString folder = CDVDSubtitleFont::GetSystemFontDirectory();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const CDVDSubtitleFont& font = m_album->GetDVDSubtitleFont();
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        m_fontFile->addItem(folder + f);
    const QString current = QFileInfo(font.Get_strFontFileName()).fileName();
    m_fontFile->setCurrentIndex(-1);
    for (int i = 0; i < m_fontFile->count(); ++i)
        if (QFileInfo(m_fontFile->itemText(i)).fileName().compare(current, Qt::CaseInsensitive) == 0) {
            m_fontFile->setCurrentIndex(i);
            break;
        }
    m_charset->addItems(CDVDSubtitleFont::GetCharsetInfoArray());
    m_charset->setCurrentIndex(CDVDSubtitleFont::GetCharsetIndex(font.Get_strCharset()));
    const int size = std::clamp(font.Get_nFontSize(), kMinFontSize, kMaxFontSize);
    m_spin->setValue(size);
    m_size->setText(QString::number(size));
    m_name->setText(m_initialName.isEmpty() ? m_album->Get_strAlbumName() : m_initialName);
    return TRUE;
}

QString CAlbumPropertiesDlg::GetName() const
{
    return m_name->text();
}

void CAlbumPropertiesDlg::accept()
{
    bool ok = false;
    const int size = m_size->text().trimmed().toInt(&ok);
    if (!ok || size < kMinFontSize || size > kMaxFontSize) {
        AfxMessageBox(LookupDictionary(QStringLiteral("Please enter an integer between %1 and %2."))
                          .arg(kMinFontSize)
                          .arg(kMaxFontSize),
                      MB_ICONEXCLAMATION);
        m_size->setFocus();
        m_size->selectAll();
        return;
    }
    if (m_album) {
        CDVDSubtitleFont font = m_album->GetDVDSubtitleFont();
        CDVDSubtitleFont& defaults = GetAppSettings()->m_subtitleFont.m_font;
        for (CDVDSubtitleFont* f : {&font, &defaults}) {
            f->Set_nFontSize(size);
            if (m_fontFile->currentIndex() >= 0)
                f->Set_strFontFileName(m_fontFile->currentText());
            f->Set_strCharset(CDVDSubtitleFont::GetCharsetNameFromIndex(m_charset->currentIndex()));
        }
        m_album->SetDVDSubtitleFont(font);
        GetAppSettings()->m_subtitleFont.Save();
        m_album->Set_strAlbumName(m_name->text());
    }
    QDialog::accept();
}

CDeleteAlbumDlg::CDeleteAlbumDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Do you want to delete the album?"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("All data on the album will be lost if you delete the photo album, Would you like to delete it?"),
        this);
    qfu::setControlId(text, 1418);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* row = new QHBoxLayout();
    row->addStretch();
    auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
    qfu::setControlId(yes, IDC_YES);
    auto* no = new QPushButton(QStringLiteral("&No"), this);
    qfu::setControlId(no, IDC_NO);
    no->setDefault(true);
    row->addWidget(yes);
    row->addWidget(no);
    layout->addLayout(row);
    connect(yes, &QPushButton::clicked, this, [this] { done(IDYES); });
    connect(no, &QPushButton::clicked, this, [this] { done(IDNO); });
    TranslateDialog(this, IDD);
    // The whole question is the title.
    qfu::KeepTitleWhole(this);
}

int CDeleteAlbumDlg::DoModal()
{
    const int r = exec();
    return r == IDYES ? IDYES : IDNO;
}
