#pragma once
// The production prompt service: Qt's message box and file, folder, colour
// and font dialogs, modal to the given parent.

#include "platform/ui/PromptService.h"

#include <functional>

class QMessageBox;

namespace qfu {

class QtPromptService : public IPromptService {
public:
    // Builds the message box for an MB_* type (buttons, icon, default and
    // Escape buttons) without showing it; doMessageBox runs it.
    static QMessageBox* buildMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type);
    // Maps the button a user pressed in such a box to its ID*.
    static int answerOf(const QMessageBox& box, UINT type);
    // A Qt name filter ("Disc Image File (*.iso)") for one filter entry: its
    // description without the patterns it may show, in the provider's words,
    // then its patterns.
    static QString nameFilter(const FileFilter& filter);
    // Where the texts the service puts into Qt's dialogs itself come from:
    // the message box buttons ("&Yes", "&No", "OK", "Cancel", "&Retry",
    // "&Abort", "&Ignore") and the file type names of the file dialogs
    // ("Disc Image File"). The provider is asked with the English text and
    // answers it in the program's language, or nothing to keep the English
    // (the language layer sets it). Qt's own labels come from Qt's
    // translations.
    static void SetTextProvider(std::function<QString(const QString&)> provider);

protected:
    int doMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type) override;
    FileDialogAnswer doOpenFile(QWidget* parent, const FileDialogRequest& request) override;
    FileDialogAnswer doSaveFile(QWidget* parent, const FileDialogRequest& request) override;
    QString doBrowseFolder(QWidget* parent, const QString& title, const QString& folder) override;
    BOOL doChooseColor(QWidget* parent, COLORREF& colour, const QString& title) override;
    BOOL doChooseFont(QWidget* parent, QFont& font, const QString& title) override;

private:
    // The folder a file or folder dialog opens in when its request names
    // none: the folder of a suggested full path, else the one the user last
    // chose in, else the home folder; never the working folder the program
    // happened to be started from.
    QString startFolder(const QString& folder, const QString& fileName) const;
    void remember(const QString& chosen, bool isFolder);

    QString m_lastFolder;
};

} // namespace qfu
