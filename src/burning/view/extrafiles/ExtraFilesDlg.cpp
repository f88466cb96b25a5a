#include "burning/view/extrafiles/ExtraFilesDlg.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// ISO 9660 holds a file's size in 32 bits: genisoimage refuses a larger
// file, and would do so only when the image is made after the whole encode.
constexpr qint64 kLargestDiscFile = 0xFFFFFFFFLL;

} // namespace

CExtraFilesDlg::CExtraFilesDlg(CDVDProject& project, QWidget* parent)
    : QDialog(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("CExtraFilesDlg"));
    qfu::setControlId(this, IDD_EXTRA_FILES);
    setWindowTitle(QStringLiteral("Add Extra Files to Disc"));
    resize(600, 420);
    qfu::createControl<QLabel>(this, 1298, QRect(12, 10, 576, 22))->setText(
        QStringLiteral("You can add extra files to the output disc."));
    qfu::createControl<QLabel>(this, 1297, QRect(12, 40, 160, 24))->setText(QStringLiteral("Folder name on disc:"));
    m_editFolder = qfu::createControl<QLineEdit>(this, IDC_EXTRA_FOLDER, QRect(176, 38, 300, 26));
    qfu::createControl<QLabel>(this, 1517, QRect(12, 72, 160, 22))->setText(QStringLiteral("Files:"));
    m_list = qfu::createControl<QListWidget>(this, IDC_EXTRA_LIST, QRect(12, 96, 470, 250));
    m_btnAdd = qfu::createControl<QPushButton>(this, IDC_EXTRA_ADD, QRect(492, 96, 96, 28));
    m_btnAdd->setText(QStringLiteral("Add"));
    m_btnRemove = qfu::createControl<QPushButton>(this, IDC_EXTRA_REMOVE, QRect(492, 130, 96, 28));
    m_btnRemove->setText(QStringLiteral("Remove"));
    m_btnRemoveAll = qfu::createControl<QPushButton>(this, IDC_EXTRA_REMOVE_ALL, QRect(492, 164, 96, 28));
    m_btnRemoveAll->setText(QStringLiteral("Remove All"));
    m_labelTotal = qfu::createControl<QLabel>(this, IDC_EXTRA_TOTAL, QRect(12, 352, 470, 22));
    auto* ok = qfu::createControl<QPushButton>(this, IDOK, QRect(396, 384, 92, 28));
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = qfu::createControl<QPushButton>(this, IDCANCEL, QRect(496, 384, 92, 28));
    cancel->setText(QStringLiteral("Cancel"));

    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_btnRemoveAll, &QPushButton::clicked, this, [this] { OnRemoveAll(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

int CExtraFilesDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

BOOL CExtraFilesDlg::OnInitDialog()
{
    TranslateDialog(this, IDD_EXTRA_FILES);
    CDVDProject* project = &m_project;
    m_strFolder = project->GetExtraFilesFolder();
    if (m_strFolder.isEmpty())
        m_strFolder = QStringLiteral("ExtraFiles");
    m_list->clear();
    m_list->addItems(project->GetExtraFilesArray());
    m_editFolder->setText(m_strFolder);
    m_btnRemove->setEnabled(false);
    m_btnRemoveAll->setEnabled(m_list->count() > 0);
    updateTotal();
    return TRUE;
}

void CExtraFilesDlg::OnAdd()
{
    qfu::FileDialogRequest request;
    request.filters = qfu::ParseFileFilters(QStringLiteral("All Files(*.*)|*.*||"));
    request.multiSelect = true;
    const qfu::FileDialogAnswer answer = qfu::Prompts().OpenFile(this, request);
    QStringList fitting;
    QStringList tooLarge;
    if (answer.accepted) {
        for (const QString& file : answer.files) {
            if (QFileInfo(file).size() > kLargestDiscFile)
                tooLarge << file;
            else
                fitting << file;
        }
    }
    if (!fitting.isEmpty()) {
        m_list->addItems(fitting);
        m_list->setCurrentRow(m_list->count() - 1);
        m_btnRemove->setEnabled(true);
    }
    updateTotal();
    if (!tooLarge.isEmpty()) {
        const QString names = tooLarge.join(QLatin1Char('\n'));
        AfxMessageBox(FormatText(LoadLangString(IDS_EXTRA_FILES_TOO_LARGE), qUtf8Printable(names)), MB_OK);
    }
}

void CExtraFilesDlg::OnRemove()
{
    const int row = m_list->currentRow();
    if (row >= 0 && m_list->currentItem() && m_list->currentItem()->isSelected()) {
        delete m_list->takeItem(row);
        if (m_list->count() > 0) {
            // The line that took the removed one's place, or the last line.
            m_list->setCurrentRow(std::min(row, m_list->count() - 1));
        } else {
            m_list->setCurrentRow(-1);
        }
    }
    updateTotal();
}

void CExtraFilesDlg::OnRemoveAll()
{
    m_list->clear();
    updateTotal();
}

void CExtraFilesDlg::OnSelChange()
{
    // Removing the last line clears the selection without a user's change:
    // Remove keeps its state until the user selects again.
    if (m_list->count() == 0)
        return;
    m_btnRemove->setEnabled(!m_list->selectedItems().isEmpty());
}

bool CExtraFilesDlg::IsReservedFolderName(const QString& name)
{
    for (const char* reserved : {"AUDIO_TS", "VIDEO_TS", "EXT", "MPEGAV", "VCD"})
        if (name.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool CExtraFilesDlg::IsOneFolderName(const QString& name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    static const QString refused = QStringLiteral(":/\\*?\"<>|");
    for (QChar c : name)
        if (refused.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

QString CExtraFilesDlg::TotalText() const
{
    qint64 bytes = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        const QFileInfo info(m_list->item(i)->text());
        if (info.isFile())
            bytes += info.size();
    }
    return FormatText(LoadLangString(IDS_EXTRA_FILES_TOTAL), m_list->count(), int(bytes / 1024));
}

void CExtraFilesDlg::updateTotal()
{
    m_strTotal = TotalText();
    m_labelTotal->setText(m_strTotal);
}

BOOL CExtraFilesDlg::OnOK()
{
    m_strFolder = m_editFolder->text();
    if (m_strFolder.isEmpty() && m_list->count() > 0) {
        AfxMessageBox(LoadLangString(IDS_EXTRA_FOLDER_NAME_MISSING), MB_OK);
        m_editFolder->setFocus();
        return FALSE;
    }
    // The image builders take the name as it stands: "a/b" would make two
    // folders, ":" is kept on a Video CD and replaced on a DVD, and ".."
    // fails the DVD image after the whole encode.
    if (!IsOneFolderName(m_strFolder)) {
        AfxMessageBox(FormatText(LoadLangString(IDS_EXTRA_FOLDER_NOT_ONE), qUtf8Printable(m_strFolder)), MB_OK);
        m_editFolder->setFocus();
        return FALSE;
    }
    if (IsReservedFolderName(m_strFolder)) {
        AfxMessageBox(FormatText(LoadLangString(IDS_EXTRA_FOLDER_RESERVED), qUtf8Printable(m_strFolder)), MB_OK);
        m_editFolder->setFocus();
        return FALSE;
    }
    CDVDProject* project = &m_project;
    // Letter case counts: the disc keeps the name as typed, and two paths
    // that differ only in case are two files on this system.
    if (m_strFolder != project->GetExtraFilesFolder()) {
        project->SetExtraFilesFolder(m_strFolder);
        project->Put_bDirty(TRUE);
    }
    const QStringList before = project->GetExtraFilesArray();
    QStringList now;
    for (int i = 0; i < m_list->count(); ++i)
        now << m_list->item(i)->text();
    project->GetExtraFilesArray() = now;
    bool changed = now.size() != before.size();
    for (int i = 0; !changed && i < before.size(); ++i)
        changed = !now.contains(before[i]);
    if (changed)
        project->Put_bDirty(TRUE);
    project->UpdateExtraFilesSize();
    done(IDOK);
    return TRUE;
}

CFilePathCheck::CFilePathCheck(QString path)
    : m_path(std::move(path))
{
}

BOOL CFilePathCheck::Exists() const
{
    QString path = m_path;
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    if (path.isEmpty())
        return FALSE;
    return QFileInfo::exists(path) ? TRUE : FALSE;
}
