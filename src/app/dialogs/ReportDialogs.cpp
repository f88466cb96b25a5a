#include "app/dialogs/ReportDialogs.h"

#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/core/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/media/PhotoLoader.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

QString line(UINT id)
{
    return LoadLangString(id) + QStringLiteral("\r\n");
}

template <typename... Args>
QString line(UINT id, Args... args)
{
    return QString::asprintf(LoadLangString(id).toUtf8().constData(), args...) + QStringLiteral("\r\n");
}

int positionOf(const CDVDAlbumBase* album)
{
    return album && album->GetProject() ? album->GetProject()->IndexOfAlbum(album) + 1 : 0;
}

// A read-only list on white, as the read-only edits of these dialogs show.
QPlainTextEdit* makeList(QWidget* parent, int id)
{
    auto* edit = new QPlainTextEdit(parent);
    qfu::setControlId(edit, id);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, Qt::white);
    edit->setPalette(p);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const QString& text, int id)
{
    auto* b = new QPushButton(text, parent);
    qfu::setControlId(b, id);
    b->setAutoDefault(false);
    return b;
}

// The save dialog both reports use; empty when the user cancelled.
QString askTextFile(QWidget* parent)
{
    qfu::FileDialogRequest request;
    request.filters = qfu::ParseFileFilters(QStringLiteral("Text File(*.txt)|*.txt||"));
    request.defaultSuffix = QStringLiteral("txt");
    request.confirmOverwrite = true;
    const qfu::FileDialogAnswer answer = qfu::Prompts().SaveFile(parent, request);
    return answer.accepted && !answer.files.isEmpty() ? answer.files.first() : QString();
}

} // namespace

BOOL WriteReportFile(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        LogError("The report %s could not be written: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return FALSE;
    }
    return TRUE;
}

CErrorReportDlg::CErrorReportDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Error Message"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("There are no photos in some slideshow, or some photo files are missing. "
                                           "Please fix these errors before continuing. The details are listed the "
                                           "following:"),
                            this);
    qfu::setControlId(text, 1522);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_report = makeList(this, IDC_REPORT);
    layout->addWidget(m_report, 1);
    auto* row = new QHBoxLayout();
    row->addStretch();
    QPushButton* save = makeButton(this, QStringLiteral("Save"), IDC_SAVE);
    QPushButton* close = makeButton(this, QStringLiteral("Close"), IDC_CLOSE);
    row->addWidget(save);
    row->addWidget(close);
    layout->addLayout(row);
    connect(save, &QPushButton::clicked, this, &CErrorReportDlg::OnSave);
    connect(close, &QPushButton::clicked, this, [this] { QDialog::accept(); });
    resize(560, 380);
}

void CErrorReportDlg::SetSource(CDVDAlbumArray& invalidAlbums, CAlbumBreakLinkInfoArray& brokenLinks)
{
    m_pInvalidAlbums = &invalidAlbums;
    m_pBrokenLinks = &brokenLinks;
}

QString CErrorReportDlg::BuildReport() const
{
    // A heading stands only over a list that has lines: an empty heading
    // would tell the user of a fault the project does not have.
    QString report;
    auto section = [&report](const QString& heading) {
        if (!report.isEmpty())
            report += QStringLiteral("\r\n");
        report += heading;
    };
    QString emptyAlbums;
    if (m_pInvalidAlbums)
        for (const CDVDAlbumBase* album : *m_pInvalidAlbums)
            if (album)
                emptyAlbums += line(IDS_REPORT_EMPTY_ALBUM_LINE, positionOf(album),
                                    album->Get_strAlbumName().toUtf8().constData());
    if (!emptyAlbums.isEmpty())
        section(line(IDS_REPORT_EMPTY_ALBUMS) + emptyAlbums);
    if (!m_pBrokenLinks)
        return report;

    QString missing;
    for (const CAlbumBreakLinkInfo& info : *m_pBrokenLinks) {
        const CDVDAlbumBase* album = info.pAlbum;
        const auto* photos = dynamic_cast<const CDVDAlbumImage*>(album);
        if (!album || (info.missingSlides.isEmpty() && info.missingFiles.isEmpty()))
            continue;
        missing += line(IDS_REPORT_ALBUM_LINE, positionOf(album), album->Get_strAlbumName().toUtf8().constData());
        if (photos)
            for (const CDVDImage* slide : info.missingSlides)
                if (slide)
                    missing += line(IDS_REPORT_FILE_LINE, photos->IndexOf(slide) + 1,
                                    slide->Get_strPathName().toUtf8().constData());
        for (const QString& path : info.missingFiles)
            missing += line(IDS_REPORT_FILE_LINE, 0, path.toUtf8().constData());
    }
    if (!missing.isEmpty())
        section(line(IDS_REPORT_MISSING_FILES) + missing);

    // Files that are there but hold no picture or sound the program can
    // decode: without this list they would become blank slides and silence
    // on a disc reported as made.
    // What makes a file unreadable where the program can tell: no file at
    // all (a named pipe, a device), an empty file, or a photo that ends
    // before its picture. The reason stands under the file's path.
    auto why = [](const QString& path) {
        const auto reason = [](const QString& text) {
            return QStringLiteral("             (%1)\r\n").arg(LookupDictionary(text));
        };
        if (const QString kind = qfu::OddFileKind(path); !kind.isEmpty())
            return reason(kind);
        if (QFileInfo(path).size() == 0)
            return reason(QStringLiteral("an empty file"));
        if (PhotoFileEndsEarly(path))
            return reason(QStringLiteral("damaged: the file ends too early"));
        return QString();
    };
    QString unreadable;
    for (const CAlbumBreakLinkInfo& info : *m_pBrokenLinks) {
        const auto* photos = dynamic_cast<const CDVDAlbumImage*>(info.pAlbum);
        if (!info.pAlbum || (info.unreadableSlides.isEmpty() && info.unreadableFiles.isEmpty()))
            continue;
        unreadable += line(IDS_REPORT_ALBUM_LINE, positionOf(info.pAlbum),
                           info.pAlbum->Get_strAlbumName().toUtf8().constData());
        if (photos)
            for (const CDVDImage* slide : info.unreadableSlides)
                unreadable += line(IDS_REPORT_FILE_LINE, photos->IndexOf(slide) + 1,
                                   slide->Get_strPathName().toUtf8().constData())
                              + why(slide->Get_strPathName());
        for (const QString& path : info.unreadableFiles)
            unreadable += line(IDS_REPORT_FILE_LINE, 0, path.toUtf8().constData()) + why(path);
    }
    if (!unreadable.isEmpty())
        section(LookupDictionary(QStringLiteral("The following files cannot be read:")) + QStringLiteral("\r\n")
                + unreadable);
    return report;
}

BOOL CErrorReportDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    m_report->setPlainText(BuildReport());
    return TRUE;
}

void CErrorReportDlg::OnSave()
{
    const QString path = askTextFile(this);
    if (path.isEmpty())
        return;
    const QString report = BuildReport();
    if (!report.isEmpty())
        WriteReportFile(path, report.toUtf8());
}

CMissingFilesDlg::CMissingFilesDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Missing files list"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Missing file(s):"), this);
    qfu::setControlId(caption, 1564);
    layout->addWidget(caption);
    m_list = makeList(this, IDC_LIST);
    layout->addWidget(m_list, 1);
    auto* note = new QLabel(QStringLiteral(" ** All missing files will be removed from your project!"), this);
    qfu::setControlId(note, 1565);
    layout->addWidget(note);
    auto* row = new QHBoxLayout();
    row->addStretch();
    QPushButton* ok = makeButton(this, QStringLiteral("OK"), 1);
    ok->setDefault(true);
    QPushButton* save = makeButton(this, QStringLiteral("Save"), IDC_SAVE);
    row->addWidget(ok);
    row->addWidget(save);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(save, &QPushButton::clicked, this, &CMissingFilesDlg::OnSave);
    resize(520, 340);
}

QString CMissingFilesDlg::GetListText() const
{
    QString text;
    if (m_pFiles)
        for (const QString& path : *m_pFiles)
            text += path + QStringLiteral("\r\n");
    return text;
}

void CMissingFilesDlg::SetFileList(CStringArray* files)
{
    m_pFiles = files;
    // The edit shows Qt's own line breaks for the "\r\n" of the list text.
    QString shown = GetListText();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_list->setPlainText(shown);
}

BOOL CMissingFilesDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    SetFileList(m_pFiles);
    return TRUE;
}

void CMissingFilesDlg::OnSave()
{
    const QString path = askTextFile(this);
    if (path.isEmpty() || !m_pFiles)
        return;
    QByteArray data;
    for (const QString& p : *m_pFiles)
        data += p.toUtf8() + '\n';
    WriteReportFile(path, data);
}
