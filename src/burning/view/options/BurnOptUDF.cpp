#include "burning/view/options/BurnOptUDF.h"

#include "app/core/ViewSite.h"
#include "app/lang/Translator.h"
#include "burning/view/extrafiles/ExtraFilesDlg.h"
#include "burning/view/options/Utf8RoomValidator.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ProjectOptions.h"
#include "platform/core/Utf8Cut.h"
#include "platform/messages/MessageIds.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>

namespace {

// The text of a zero-terminated field, cut to at most bytes bytes of UTF-8.
QString fieldText(const char* field, std::size_t size, int bytes)
{
    return qfu::CutToUtf8Bytes(GetOptionsText(field, size), bytes);
}

// The image tools count a volume text's room in UTF-8 bytes, so the edit
// does too: a label the field takes is one the disc takes.
void limitToBytes(QLineEdit* edit, int bytes)
{
    edit->setMaxLength(bytes);
    edit->setValidator(new CUtf8RoomValidator(bytes, edit));
}

// Puts text, cut to its room, into a field as zero-terminated UTF-8 (every
// room is smaller than its field).
void setField(char* field, std::size_t size, const QString& text, int bytes)
{
    std::memset(field, 0, size);
    SetOptionsText(field, size, qfu::CutToUtf8Bytes(text, bytes));
}

} // namespace

CBurnOptUDF::CBurnOptUDF(CDVDProject* project, IViewSite& site, QWidget* parent)
    : CBurnOptionPage(IDD_BURN_OPT_UDF, project, parent)
    , m_site(site)
{
    setObjectName(QStringLiteral("CBurnOptUDF"));
    resize(520, 250);
    const struct {
        int id;
        const char* text;
        int y;
    } labels[] = {{1040, "Volume label:", 16}, {1044, "Publisher:", 50}, {1045, "Copyright:", 84}};
    for (const auto& l : labels)
        qfu::createControl<QLabel>(this, l.id, QRect(16, l.y, 110, 24))->setText(QString::fromLatin1(l.text));
    m_editLabel = qfu::createControl<QLineEdit>(this, IDC_FS_VOLUME_LABEL, QRect(130, 14, 320, 26));
    limitToBytes(m_editLabel, kVolumeLabelBytes);
    // The label's room is small: the count shows it while typing.
    m_labelCount = new QLabel(this);
    m_labelCount->setObjectName(QStringLiteral("volumeLabelCount"));
    m_labelCount->setGeometry(456, 16, 48, 24);
    m_labelCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto showCount = [this] {
        const int used = qfu::Utf8Bytes(m_editLabel->text());
        m_labelCount->setText(QStringLiteral("%1/%2").arg(used).arg(kVolumeLabelBytes));
    };
    connect(m_editLabel, &QLineEdit::textChanged, this, showCount);
    showCount();
    m_editPublisher = qfu::createControl<QLineEdit>(this, IDC_FS_PUBLISHER, QRect(130, 48, 370, 26));
    limitToBytes(m_editPublisher, kPublisherBytes);
    m_editCopyright = qfu::createControl<QLineEdit>(this, IDC_FS_COPYRIGHT, QRect(130, 82, 370, 26));
    limitToBytes(m_editCopyright, kCopyrightBytes);
    m_checkJoliet = qfu::createControl<QCheckBox>(this, IDC_FS_JOLIET, QRect(16, 124, 480, 22));
    m_checkJoliet->setText(QStringLiteral("Use Joliet file system for long file names"));
    m_checkSaveOriginals = qfu::createControl<QCheckBox>(this, IDC_FS_SAVE_ORIGINALS, QRect(16, 152, 480, 22));
    m_checkSaveOriginals->setText(QStringLiteral("Save original image files on disc"));
    m_checkExtraFiles = qfu::createControl<QCheckBox>(this, IDC_FS_EXTRA_FILES, QRect(16, 180, 300, 22));
    m_checkExtraFiles->setText(QStringLiteral("Save some additional files on the disc"));
    m_btnExtraFiles = qfu::createControl<QPushButton>(this, IDC_FS_ADD_EXTRA_FILES, QRect(330, 178, 170, 26));
    m_btnExtraFiles->setText(QStringLiteral("Add Extra Files"));

    connect(m_checkSaveOriginals, &QCheckBox::clicked, this, [this] { onSaveOriginalsClicked(); });
    connect(m_checkExtraFiles, &QCheckBox::clicked, this, [this] { onExtraFilesClicked(); });
    connect(m_btnExtraFiles, &QPushButton::clicked, this, [this] { OnAddExtraFiles(); });
}

BOOL CBurnOptUDF::OnInitDialog()
{
    TranslateDialog(this, IDD_BURN_OPT_UDF);
    LoadFromProjectOptions();
    return TRUE;
}

void CBurnOptUDF::LoadBlock(const FileSystemBlock& block)
{
    m_bLoaded = true;
    m_fsBlock = block;
    m_editLabel->setText(fieldText(block.szVolumeLabel, sizeof block.szVolumeLabel, kVolumeLabelBytes));
    m_editPublisher->setText(fieldText(block.szPublisher, sizeof block.szPublisher, kPublisherBytes));
    m_editCopyright->setText(fieldText(block.szCopyright, sizeof block.szCopyright, kCopyrightBytes));
    m_checkJoliet->setChecked(block.bJoliet != 0);
    m_checkSaveOriginals->setChecked(block.bSaveOriginalImages != 0);
    m_checkExtraFiles->setChecked(block.bExtraFiles != 0);
    m_btnExtraFiles->setEnabled(block.bExtraFiles != 0);
}

void CBurnOptUDF::StoreBlock(FileSystemBlock& block)
{
    m_fsBlock = FileSystemBlock();
    setField(m_fsBlock.szVolumeLabel, sizeof m_fsBlock.szVolumeLabel, m_editLabel->text(), kVolumeLabelBytes);
    setField(m_fsBlock.szPublisher, sizeof m_fsBlock.szPublisher, m_editPublisher->text(), kPublisherBytes);
    setField(m_fsBlock.szCopyright, sizeof m_fsBlock.szCopyright, m_editCopyright->text(), kCopyrightBytes);
    m_fsBlock.bJoliet = m_checkJoliet->isChecked() ? 1 : 0;
    m_fsBlock.bSaveOriginalImages = m_checkSaveOriginals->isChecked() ? 1 : 0;
    m_fsBlock.bExtraFiles = m_checkExtraFiles->isChecked() ? 1 : 0;
    block = m_fsBlock;
}

void CBurnOptUDF::LoadFromProjectOptions()
{
    CDVDProject* project = Project();
    if (!project)
        return;
    FileSystemBlock block;
    std::memcpy(&block, reinterpret_cast<const char*>(project->GetOptionsData()) + qfu::options::kFileSystemBlockOffset,
                sizeof block);
    LoadBlock(block);
    NoteLoaded();
}

void CBurnOptUDF::CommitOptions()
{
    CDVDProject* project = Project();
    if (!project || !m_bLoaded)
        return;
    FileSystemBlock now;
    StoreBlock(now);
    char* record = reinterpret_cast<char*>(project->GetOptionsData()) + qfu::options::kFileSystemBlockOffset;
    FileSystemBlock stored;
    std::memcpy(&stored, record, sizeof stored);
    const bool same = std::strncmp(now.szVolumeLabel, stored.szVolumeLabel, sizeof now.szVolumeLabel) == 0
                      && std::strncmp(now.szPublisher, stored.szPublisher, sizeof now.szPublisher) == 0
                      && std::strncmp(now.szCopyright, stored.szCopyright, sizeof now.szCopyright) == 0
                      && now.bJoliet == stored.bJoliet && now.bSaveOriginalImages == stored.bSaveOriginalImages
                      && now.bExtraFiles == stored.bExtraFiles;
    if (same)
        return;
    std::memcpy(record, &now, sizeof now);
    project->Put_bDirty(TRUE);
}

void CBurnOptUDF::postUpdateStatus()
{
    m_site.EditsCommitted();
}

void CBurnOptUDF::onSaveOriginalsClicked()
{
    CommitOptions();
    postUpdateStatus();
}

void CBurnOptUDF::onExtraFilesClicked()
{
    CommitOptions();
    postUpdateStatus();
    m_btnExtraFiles->setEnabled(m_checkExtraFiles->isChecked());
}

void CBurnOptUDF::OnAddExtraFiles()
{
    CExtraFilesDlg dialog(*Project(), this);
    if (dialog.DoModal() == IDOK)
        postUpdateStatus();
}
