#pragma once
// An edit field that restricts input to a mask. Three strings drive it:
// - the input template, the text as shown: each '_' marks an input position,
//   every other character is a fixed literal; runs of '_' are the groups that
//   the caret and the selection move through;
// - the mask, one character per template position, giving the class of
//   character accepted where the template has '_':
//     D digit, d digit or blank, C letter, c letter or blank, A letter or
//     digit, a letter, digit or blank, + '+', '-' or blank;
// - the valid characters: when not empty, only these are accepted anywhere.
// Empty input positions show the blank character.
//
// Refused input beeps and changes nothing; a change that does not fit (from a
// paste, a cut, an undo) is taken back.

#include "platform/core/WinTypes.h"

#include <QLineEdit>
#include <QString>

class CUIFMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CUIFMaskEdit(QWidget* parent = nullptr);

    // Sets mask, template and blank character; the text becomes the template.
    void EnableMask(const QString& mask, const QString& inputTemplate, QChar blank,
                    const QString& validChars = QString());
    void DisableMask();
    void SetValidChars(const QString& validChars);
    // Keeps the selection inside one group (on by default).
    void EnableSelectByGroup(BOOL enable = TRUE) { m_bSelectByGroup = enable; }
    // Pastes over the entered characters only (off by default).
    void SetRawPaste(BOOL raw) { m_bRawPaste = raw; }
    // ES_UPPERCASE or ES_LOWERCASE: typed letters are converted; 0 keeps them.
    void SetCaseStyle(DWORD style) { m_dwCaseStyle = style; }

    BOOL IsValidChar(QChar ch) const;
    BOOL IsValidInput(QChar ch, int pos) const;
    // The text with or without the template's literals. FALSE (and nothing
    // changed) when it does not fit.
    BOOL SetMaskedText(const QString& text, BOOL withDelimiters = TRUE);
    // The characters at the input positions (blanks left out unless withBlanks).
    QString GetEnteredText(BOOL withBlanks = FALSE) const;
    QString GetMaskedText() const { return m_str; }
    // The group around pos (forward) or before it (backward); FALSE (begin
    // -1, end 0) when there is none.
    BOOL GetGroupBounds(int& begin, int& end, int pos = 0, BOOL forward = TRUE) const;
    // Sets the text as a program does: it is checked against the mask like
    // any other change.
    void SetWindowText(const QString& text);
    // Pastes the clipboard's text into the mask.
    void Paste();

    const QString& GetMask() const { return m_strMask; }
    const QString& GetInputTemplate() const { return m_strInputTemplate; }
    QChar GetBlank() const { return m_chMaskInputTemplate; }

protected:
    virtual BOOL IsMaskedChar(QChar ch, QChar maskChar) const;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnTextChanged();
    BOOL AllValidChars(const QString& text) const;
    int InvalidCharCount(const QString& text) const;
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);
    // Replaces [from, to) of the text by text (with undo) and keeps the mask
    // text in step.
    void ReplaceRange(int from, int to, const QString& text);
    void SelectFirstGroupOrAll();
    BOOL FirstGroup(int& begin, int& end) const;
    BOOL LastGroup(int& begin, int& end) const;
    void InsertChar(QChar c);
    // Backspace (backward) or Delete inside the current group.
    void DeleteChar(bool backward);
    // The run of equal mask characters starting at pos, ending at the
    // latest at limit.
    int RunEnd(int pos, int limit) const;
    // The caret to the end of the group before pos (a beep when there is none).
    void JumpToPreviousGroup(int pos, int groupBegin, int groupEnd);
    void OnHome();
    void OnEnd();
    void OnLeft(Qt::KeyboardModifiers mods);
    void OnRight(Qt::KeyboardModifiers mods);

    QString m_str;
    QString m_strMask;
    QString m_strInputTemplate;
    QChar m_chMaskInputTemplate = QLatin1Char('_');
    QString m_strValid;
    BOOL m_bRawPaste = FALSE;
    BOOL m_bSelectByGroup = TRUE;
    BOOL m_bUpdating = FALSE;
    BOOL m_bPasting = FALSE;
    BOOL m_bProgrammatic = FALSE;
    DWORD m_dwCaseStyle = 0;
};
