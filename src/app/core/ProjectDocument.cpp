#include "app/core/ProjectDocument.h"

#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/ui/PromptService.h"

#include <algorithm>

CProjectDocument::CProjectDocument(CDVDProject& project, IProjectDocumentHost* host)
    : m_project(project)
    , m_host(host)
{
}

void CProjectDocument::SetPath(const QString& path)
{
    m_path = path;
}

void CProjectDocument::SetTempPath(const QString& path)
{
    m_tempPath = path;
}

bool CProjectDocument::IsDirty() const
{
    return m_project.Get_bDirty();
}

void CProjectDocument::AddEditCommitter(QObject* page, std::function<void(CommitMode)> commit)
{
    m_committers.push_back({page, std::move(commit)});
}

void CProjectDocument::CommitEdits(CommitMode mode)
{
    // A page destroyed since it registered is forgotten; a committer may
    // register another page, so the list is walked by index.
    std::erase_if(m_committers, [](const Committer& c) { return c.page.isNull(); });
    for (std::size_t i = 0; i < m_committers.size(); ++i)
        if (m_committers[i].page)
            m_committers[i].commit(mode);
}

void CProjectDocument::StateChanged()
{
    if (m_host)
        m_host->DocumentStateChanged();
}

int CProjectDocument::Save(bool onlyIfNeeded, bool prompt, CommitMode mode)
{
    CommitEdits(mode);
    int result = IDYES;
    const auto finish = [this](int r) {
        StateChanged();
        return r;
    };
    if (onlyIfNeeded) {
        const bool onlyQuietlySaved = m_path.isEmpty() && !m_tempPath.isEmpty();
        if (!m_project.Get_bDirty() && !onlyQuietlySaved)
            return finish(IDYES);
        if (m_project.GetTotalImages() == 0 && m_project.GetTotalVidepClips() == 0)
            return finish(IDYES);
        if (prompt) {
            result = MessageBoxById(IDS_SAVE_MODIFIED_PROJECT, MB_YESNOCANCEL);
            if (result == IDNO || result == IDCANCEL)
                return finish(result);
        }
    }
    QString path = m_path;
    const bool chosen = path.isEmpty();
    if (chosen && !PromptSaveAsPath(path))
        return finish(IDCANCEL);
    if (WriteTo(path)) {
        if (chosen)
            m_path = path;
        if (m_host)
            m_host->AddToRecentFiles(m_path);
        // The file now holds what the project holds: nothing is left to save.
        m_project.ClearAllDirty();
    } else {
        result = IDCANCEL;
    }
    return finish(result);
}

void CProjectDocument::SaveAs()
{
    CommitEdits(CommitMode::KeepShowing);
    QString path;
    if (!PromptSaveAsPath(path))
        return;
    if (WriteTo(path)) {
        m_path = path;
        if (m_host)
            m_host->AddToRecentFiles(m_path);
        m_project.ClearAllDirty();
    }
    StateChanged();
}

QString CProjectDocument::QuietSavePath(bool* first) const
{
    QString path = m_tempPath;
    *first = path.isEmpty();
    if (*first) {
        path = m_project.Get_strTempFilePath();
        while (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
            path.chop(1);
        path += QStringLiteral(".wmq");
    }
    return path;
}

int CProjectDocument::SaveProjectQuiet()
{
    int result = 1;
    if (!m_path.isEmpty()) {
        result = Save(true, false, CommitMode::KeepShowing);
        if (result == IDNO)
            result = IDCANCEL;
    } else {
        bool first = false;
        const QString path = QuietSavePath(&first);
        // Every page writes its pending edits first, as for every other save.
        CommitEdits(CommitMode::LetGo);
        if (WriteTo(path, true, FileKind::QuietCopy)) {
            if (first)
                m_tempPath = path;
            if (m_host)
                m_host->AddToRecentFiles(path);
        }
        result = 1;
    }
    StateChanged();
    return result;
}

bool CProjectDocument::SaveProjectDuringRun()
{
    // The run's album threads read the project: no page commits edits now.
    QString path = m_path;
    bool first = false;
    if (path.isEmpty())
        path = QuietSavePath(&first);
    if (!WriteTo(path, false, m_path.isEmpty() ? FileKind::QuietCopy : FileKind::UsersFile))
        return false;
    if (first)
        m_tempPath = path;
    return true;
}

bool CProjectDocument::KeepForTermination()
{
    if (!m_project.Get_bDirty())
        return true;
    // Never the user's own file: a termination is no decision to save over
    // it. The temporary project file is where the quiet save keeps projects.
    bool first = false;
    const QString path = QuietSavePath(&first);
    CommitEdits(CommitMode::LetGo);
    if (!m_project.SaveCopyToFile(path)) {
        LogError("Termination requested: the unsaved project could not be kept in %s", qUtf8Printable(path));
        return false;
    }
    if (first)
        m_tempPath = path;
    // As after the quiet save, the kept copy heads the recent files: the next
    // start offers it there, where the user finds it again.
    if (m_host)
        m_host->AddToRecentFiles(path);
    LogPrintf("Termination requested: the unsaved project is kept in %s", qUtf8Printable(path));
    return true;
}

bool CProjectDocument::Open(const QString& path, int& error, CStringArray& missingFiles)
{
    const bool opened = m_project.OpenFromFile(path, error, missingFiles, 0, -1);
    m_path = opened ? path : QString();
    m_tempPath.clear();
    return opened;
}

void CProjectDocument::Reset()
{
    m_path.clear();
    m_tempPath.clear();
    StateChanged();
}

bool CProjectDocument::WriteTo(const QString& path, bool showFailure, FileKind kind)
{
    if (m_host)
        m_host->FileWorkStarted(QStringLiteral("Save project file..."));
    LogPrintf("Save project file: %s", qUtf8Printable(path));
    const bool saved = kind == FileKind::UsersFile ? m_project.SaveToFile(path) : m_project.SaveCopyToFile(path);
    if (!saved && showFailure)
        AfxMessageBox(LoadLangString(IDS_SAVE_PROJECT_FAILED), MB_ICONHAND);
    if (m_host)
        m_host->FileWorkEnded();
    return saved;
}

bool CProjectDocument::PromptSaveAsPath(QString& path)
{
    path.clear();
    qfu::FileDialogRequest request;
    const QString ext = QStringLiteral("wmq");
    // The file type's name holds the product's name, so it is translated
    // here, not by the file dialog.
    const QString name = LookupDictionary(QStringLiteral("%1 Project File")).arg(GetProductTitle());
    request.filters = qfu::ParseFileFilters(QStringLiteral("%1 (*.%2)|*.%2||").arg(name, ext));
    request.defaultSuffix = ext;
    request.confirmOverwrite = true;
    const qfu::FileDialogAnswer answer = qfu::Prompts().SaveFile(m_host ? m_host->DialogParent() : nullptr, request);
    if (!answer.accepted || answer.files.isEmpty())
        return false;
    path = answer.files.first();
    return true;
}
