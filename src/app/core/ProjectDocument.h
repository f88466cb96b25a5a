#pragma once
// The open project as a document: the project, the path of its file (empty
// for a project never saved and after a failed open), the temporary project
// file the quiet save keeps a project without a path of its own in, and
// whether there are changes to save. It is the one road to the project file:
// every save (Save, Save As, the prompt before New, Open and Exit, the quiet
// save before a run, the save during a run, the keeping of an unsaved project
// at a termination request) goes through it, written to a temporary name and
// renamed into place by the data model.
//
// The shell owns the document and hands it to its views through their site
// (IViewSite::Document); a view shown without the shell gets a document of
// its own without a host. Pages that hold edits not yet in the project (a
// field being typed, a page that reloads its album) register a committer;
// every save commits them first.

#include "app/core/ProjectCommands.h"
#include "datamodel/DataModelTypes.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class CDVDProject;
class QObject;
class QWidget;

// How the pages commit their edits: showing on (a save the user goes on
// from) or letting go of what they show (the project is about to be
// replaced, or is saved in the background).
enum class CommitMode { KeepShowing, LetGo };

// What the document asks of the window it belongs to around file work.
class IProjectDocumentHost {
public:
    // File work starts (text: the progress window's caption) and ends: the
    // progress window and the busy cursor.
    virtual void FileWorkStarted(const QString& text) = 0;
    virtual void FileWorkEnded() = 0;
    // A project file was written to or opened from path (the recent files).
    virtual void AddToRecentFiles(const QString& path) = 0;
    // The project's path or dirty state may have changed (the title).
    virtual void DocumentStateChanged() = 0;
    // The parent of the document's questions.
    virtual QWidget* DialogParent() = 0;

protected:
    ~IProjectDocumentHost() = default;
};

class CProjectDocument final : public IProjectCommands {
public:
    explicit CProjectDocument(CDVDProject& project, IProjectDocumentHost* host = nullptr);

    CDVDProject& Project() const { return m_project; }
    // The project file's path; empty when the project has none.
    const QString& Path() const { return m_path; }
    void SetPath(const QString& path);
    // The temporary project file the quiet save used; empty when none.
    const QString& TempPath() const { return m_tempPath; }
    void SetTempPath(const QString& path);
    bool IsDirty() const;

    // --- edits ----------------------------------------------------------------
    // page's pending edits go into the project before every save; the
    // committer is forgotten with the page.
    void AddEditCommitter(QObject* page, std::function<void(CommitMode)> commit);
    void CommitEdits(CommitMode mode);

    // --- the save road --------------------------------------------------------
    // The save of the File menu and of the prompts: IDYES when saved or
    // nothing needed saving, IDNO when the user chose not to, IDCANCEL when
    // cancelled or failed. onlyIfNeeded: only a changed project with images
    // or clips (or one only the quiet save stored), after the question when
    // prompt. A project without a path asks where (Save As).
    int Save(bool onlyIfNeeded, bool prompt, CommitMode mode);
    // Asks for a new path and saves there; the path becomes the project's
    // only when written.
    void SaveAs();
    // IProjectCommands: the quiet save before a run and the save during it.
    int SaveProjectQuiet() override;
    bool SaveProjectDuringRun() override;
    // A termination request: a changed project goes to the temporary project
    // file, never over the user's own file. TRUE when kept or nothing to keep.
    bool KeepForTermination();

    // --- opening --------------------------------------------------------------
    // Reads the file into the project; the path becomes the project's when
    // read, else the project is left empty and untitled (the next save must
    // not overwrite the user's file). The temporary path is forgotten.
    bool Open(const QString& path, int& error, CStringArray& missingFiles);
    // A new project: no path, no temporary path.
    void Reset();

private:
    // Writes the project with the host's file work around it; the failure's
    // message unless showFailure is false. The temporary project file of a
    // project never saved is written as a copy: the project stays untitled,
    // so nothing takes the work folder's name for the project's (the video
    // files are named after the albums alone).
    enum class FileKind { UsersFile, QuietCopy };
    bool WriteTo(const QString& path, bool showFailure = true, FileKind kind = FileKind::UsersFile);
    // The temporary project file's path (first: none was remembered yet).
    QString QuietSavePath(bool* first) const;
    bool PromptSaveAsPath(QString& path);
    void StateChanged();

    struct Committer {
        QPointer<QObject> page;
        std::function<void(CommitMode)> commit;
    };

    CDVDProject& m_project;
    IProjectDocumentHost* m_host;
    QString m_path;
    QString m_tempPath;
    std::vector<Committer> m_committers;
};
