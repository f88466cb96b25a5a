#pragma once
// The one place the program asks the user something: message boxes, open and
// save file dialogs, folder browsing, colour and font picking. Production shows Qt
// dialogs (QtPromptService); tests install a CScriptedPrompts that answers
// from a script and records every question.
//
// GUI thread only: a prompt asked from any other thread is refused (logged as
// an error, nothing shown) and gets the safe answer - the one a user gets by
// pressing Escape: IDCANCEL, IDNO for Yes/No, IDOK for a plain OK box, IDABORT
// for Abort/Retry/Ignore; a cancelled dialog. Workers post to their window,
// which asks.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class QFont;
class QWidget;

namespace qfu {

// One entry of a file dialog's type list: "Disc Image File (*.iso)" / {"*.iso"}.
struct FileFilter {
    QString description;
    QStringList patterns;
    bool operator==(const FileFilter&) const = default;
};

// Parses a filter list in the "Description|*.a;*.b|Other|*.c||" form the
// program's texts use.
QList<FileFilter> ParseFileFilters(const QString& filterList);

struct FileDialogRequest {
    QString title;
    QString folder;
    QString fileName; // suggested name (save) or pre-selected file (open)
    QList<FileFilter> filters;
    int filterIndex = 0;   // 0-based: the filter shown first
    QString defaultSuffix; // added to a typed name without one ("iso")
    bool multiSelect = false;       // open: several files may be picked
    bool confirmOverwrite = true;   // save: ask before replacing a file
};

struct FileDialogAnswer {
    bool accepted = false;
    QStringList files;   // one file unless multiSelect; empty when not accepted
    int filterIndex = 0; // the filter in use when the user accepted
};

// The answer to a message box that is refused or not scripted.
int SafeMessageBoxAnswer(UINT type);

class IPromptService {
public:
    virtual ~IPromptService() = default;

    // A message box: text, caption and an MB_* type (buttons | icon | default
    // button). Returns the ID* of the button pressed.
    int MessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type);
    FileDialogAnswer OpenFile(QWidget* parent, const FileDialogRequest& request);
    FileDialogAnswer SaveFile(QWidget* parent, const FileDialogRequest& request);
    // The chosen folder; empty when cancelled.
    QString BrowseFolder(QWidget* parent, const QString& title, const QString& folder);
    // colour holds the initial colour and, when TRUE is returned, the chosen one.
    BOOL ChooseColor(QWidget* parent, COLORREF& colour, const QString& title = {});
    // font holds the initial font and, when TRUE is returned, the chosen one.
    BOOL ChooseFont(QWidget* parent, QFont& font, const QString& title = {});

protected:
    // Called on the GUI thread only.
    virtual int doMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type) = 0;
    virtual FileDialogAnswer doOpenFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual FileDialogAnswer doSaveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString doBrowseFolder(QWidget* parent, const QString& title, const QString& folder) = 0;
    virtual BOOL doChooseColor(QWidget* parent, COLORREF& colour, const QString& title) = 0;
    virtual BOOL doChooseFont(QWidget* parent, QFont& font, const QString& title) = 0;
};

// The service in use: the installed one, else the production one.
IPromptService& Prompts();
// Installs service (null: back to production); returns the one it replaces.
// The caller keeps ownership.
IPromptService* SetPromptService(IPromptService* service);

// Installs a service for the lifetime of the object (tests).
class ScopedPromptService {
public:
    explicit ScopedPromptService(IPromptService& service);
    ~ScopedPromptService();
    ScopedPromptService(const ScopedPromptService&) = delete;
    ScopedPromptService& operator=(const ScopedPromptService&) = delete;

private:
    IPromptService* m_previous;
};

// True on the thread that runs the application's GUI.
bool IsGuiThread();

} // namespace qfu

// The application's message box: caption the application's display name,
// parent the active window. When type names no icon, a plain OK or OK/Cancel
// box gets the warning icon and a Yes/No or Yes/No/Cancel box the question
// icon, as the program's boxes always have.
int AfxMessageBox(const QString& text, UINT type = MB_OK);
