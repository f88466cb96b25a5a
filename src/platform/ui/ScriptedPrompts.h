#pragma once
// A prompt service for tests: answers from a script and records every
// question, so a test drives dialogs and workers without a person and asserts
// what the user would have been asked (text, caption, buttons, icon).
//
// Answers are queued per kind of prompt and used in order. A prompt without a
// queued answer gets the safe answer (see SafeMessageBoxAnswer; dialogs are
// cancelled) and is marked unscripted in its record.

#include "platform/ui/PromptService.h"

#include <QFont>
#include <QQueue>

#include <optional>

namespace qfu {

class CScriptedPrompts : public IPromptService {
public:
    enum class Kind { MessageBox, OpenFile, SaveFile, BrowseFolder, ChooseColor, ChooseFont };

    struct Call {
        Kind kind = Kind::MessageBox;
        QString text;    // message box text
        QString caption; // message box caption, or the dialog's title
        UINT type = 0;   // the whole MB_* type
        UINT buttons = 0; // type & MB_TYPEMASK
        UINT icon = 0;    // type & MB_ICONMASK
        FileDialogRequest fileRequest;
        QString folder;         // folder dialog's start folder
        COLORREF colour = 0;    // colour dialog's initial colour
        QFont font;             // font dialog's initial font
        bool scripted = false;  // answered from the script
        QWidget* parent = nullptr;
    };

    void answerMessageBox(int id);
    void answerOpenFile(const QStringList& files, int filterIndex = 0);
    void answerSaveFile(const QString& file, int filterIndex = 0);
    void answerFileDialogCancelled(Kind kind);
    void answerFolder(const QString& folder); // empty: cancelled
    void answerColour(COLORREF colour);
    void answerColourCancelled();
    void answerFont(const QFont& font);
    void answerFontCancelled();

    const QList<Call>& calls() const { return m_calls; }
    QList<Call> callsOf(Kind kind) const;
    int unscriptedCount() const;
    // Answers queued but not asked for.
    int pendingAnswers() const;
    void clear();

protected:
    int doMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type) override;
    FileDialogAnswer doOpenFile(QWidget* parent, const FileDialogRequest& request) override;
    FileDialogAnswer doSaveFile(QWidget* parent, const FileDialogRequest& request) override;
    QString doBrowseFolder(QWidget* parent, const QString& title, const QString& folder) override;
    BOOL doChooseColor(QWidget* parent, COLORREF& colour, const QString& title) override;
    BOOL doChooseFont(QWidget* parent, QFont& font, const QString& title) override;

private:
    Call& record(Kind kind, QWidget* parent, const QString& caption, bool scripted);
    FileDialogAnswer fileAnswer(Kind kind, QWidget* parent, const FileDialogRequest& request);

    QList<Call> m_calls;
    QQueue<int> m_messageBoxAnswers;
    QQueue<FileDialogAnswer> m_openAnswers;
    QQueue<FileDialogAnswer> m_saveAnswers;
    QQueue<QString> m_folderAnswers;
    QQueue<std::optional<COLORREF>> m_colourAnswers;
    QQueue<std::optional<QFont>> m_fontAnswers;
};

} // namespace qfu
