#include "uiframework/propgrid/MaskEdit.h"

#include "platform/ui/Beep.h"
#include "uiframework/foundation/WindowStyles.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

void beep()
{
    MessageBeep(0xFFFFFFFFu);
}

} // namespace

CUIFMaskEdit::CUIFMaskEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
}

void CUIFMaskEdit::EnableMask(const QString& mask, const QString& inputTemplate, QChar blank,
                              const QString& validChars)
{
    m_strMask = mask;
    m_strInputTemplate = inputTemplate;
    m_chMaskInputTemplate = blank;
    m_strValid = validChars;
    m_str = m_strInputTemplate;
    m_bUpdating = TRUE;
    setText(m_str);
    m_bUpdating = FALSE;
}

void CUIFMaskEdit::DisableMask()
{
    m_strMask.clear();
    m_strInputTemplate.clear();
}

void CUIFMaskEdit::SetValidChars(const QString& validChars)
{
    m_strValid = validChars;
}

BOOL CUIFMaskEdit::IsValidChar(QChar ch) const
{
    return (m_strValid.isEmpty() || m_strValid.contains(ch)) ? TRUE : FALSE;
}

BOOL CUIFMaskEdit::IsMaskedChar(QChar ch, QChar maskChar) const
{
    const bool blank = ch == QLatin1Char(' ');
    switch (maskChar.unicode()) {
    case 'D': return ch.isDigit();
    case 'd': return ch.isDigit() || blank;
    case 'C': return ch.isLetter();
    case 'c': return ch.isLetter() || blank;
    case 'A': return ch.isLetterOrNumber();
    case 'a': return ch.isLetterOrNumber() || blank;
    case '+': return ch == QLatin1Char('+') || ch == QLatin1Char('-') || blank;
    default: return FALSE;
    }
}

BOOL CUIFMaskEdit::IsValidInput(QChar ch, int pos) const
{
    if (m_strMask.isEmpty())
        return IsValidChar(ch);
    if (pos < 0 || pos >= m_strInputTemplate.size() || pos >= m_strMask.size())
        return FALSE;
    return (m_strInputTemplate.at(pos) == QLatin1Char('_') && IsValidChar(ch) && IsMaskedChar(ch, m_strMask.at(pos)))
        ? TRUE
        : FALSE;
}

BOOL CUIFMaskEdit::SetMaskedText(const QString& text, BOOL withDelimiters)
{
    if (m_strMask.isEmpty()) {
        m_str = text;
        return TRUE;
    }
    const int allowed = withDelimiters ? int(m_strMask.size()) : int(m_strInputTemplate.count(QLatin1Char('_')));
    if (text.size() > allowed)
        return FALSE;
    QString result = m_strInputTemplate;
    for (QChar& ch : result)
        if (ch == QLatin1Char('_'))
            ch = m_chMaskInputTemplate;
    int j = 0;
    for (int i = 0; i < m_strInputTemplate.size() && j < text.size(); ++i) {
        const QChar ch = text.at(j);
        if (m_strInputTemplate.at(i) == QLatin1Char('_')) {
            if (ch != m_chMaskInputTemplate
                && (!IsValidChar(ch) || i >= m_strMask.size() || !IsMaskedChar(ch, m_strMask.at(i))))
                return FALSE;
            result[i] = ch;
            ++j;
        } else if (withDelimiters) {
            if (ch != m_strInputTemplate.at(i))
                return FALSE;
            ++j;
        }
    }
    m_str = result;
    return TRUE;
}

QString CUIFMaskEdit::GetEnteredText(BOOL withBlanks) const
{
    if (m_strMask.isEmpty())
        return m_str;
    QString out;
    for (int i = 0; i < m_str.size() && i < m_strInputTemplate.size(); ++i) {
        if (m_strInputTemplate.at(i) != QLatin1Char('_'))
            continue;
        if (withBlanks || m_str.at(i) != m_chMaskInputTemplate)
            out += m_str.at(i);
    }
    return out;
}

BOOL CUIFMaskEdit::GetGroupBounds(int& begin, int& end, int pos, BOOL forward) const
{
    const QString& t = m_strInputTemplate;
    const int n = int(t.size());
    auto input = [&t, n](int i) { return i >= 0 && i < n && t.at(i) == QLatin1Char('_'); };
    auto none = [&begin, &end] {
        begin = -1;
        end = 0;
        return FALSE;
    };
    if (t.isEmpty()) {
        begin = 0;
        end = int(m_str.size());
        return TRUE;
    }
    if (forward) {
        // A position inside a group or just after it belongs to that group.
        while (pos > 0 && input(pos - 1))
            --pos;
        if (pos >= n)
            return none();
        while (pos < n && !input(pos))
            ++pos;
        if (pos >= n)
            return none();
        begin = pos;
        end = pos;
        while (end < n && input(end))
            ++end;
        return TRUE;
    }
    while (pos < n && input(pos))
        ++pos;
    if (pos <= 0)
        return none();
    while (pos > 0 && !input(pos - 1))
        --pos;
    if (pos <= 0)
        return none();
    end = pos;
    begin = end;
    while (begin > 0 && input(begin - 1))
        --begin;
    return TRUE;
}

BOOL CUIFMaskEdit::FirstGroup(int& begin, int& end) const
{
    return GetGroupBounds(begin, end, 0, TRUE);
}

BOOL CUIFMaskEdit::LastGroup(int& begin, int& end) const
{
    return GetGroupBounds(begin, end, int(m_strInputTemplate.size()), FALSE);
}

void CUIFMaskEdit::GetSel(int& start, int& end) const
{
    if (hasSelectedText()) {
        start = selectionStart();
        end = start + int(selectedText().size());
    } else {
        start = end = cursorPosition();
    }
}

void CUIFMaskEdit::SetSel(int start, int end)
{
    if (start == end)
        setCursorPosition(start);
    else
        setSelection(start, end - start);
}

void CUIFMaskEdit::SelectFirstGroupOrAll()
{
    int b = 0, e = 0;
    if (m_bSelectByGroup && FirstGroup(b, e))
        SetSel(b, e);
    else
        selectAll();
}

BOOL CUIFMaskEdit::AllValidChars(const QString& text) const
{
    for (const QChar ch : text)
        if (!IsValidChar(ch))
            return FALSE;
    return TRUE;
}

int CUIFMaskEdit::InvalidCharCount(const QString& text) const
{
    int count = 0;
    for (const QChar ch : text)
        if (!IsValidChar(ch))
            ++count;
    return count;
}

void CUIFMaskEdit::SetWindowText(const QString& text)
{
    m_bProgrammatic = TRUE;
    setText(text);
    m_bProgrammatic = FALSE;
}

void CUIFMaskEdit::OnTextChanged()
{
    if (m_bUpdating || m_bPasting)
        return;
    m_bUpdating = TRUE;
    // Without a mask a change by the user (a drop, the edit's own menu) may
    // bring in no character that typing would refuse; what a program set
    // stays as it is.
    const bool refused =
        m_strMask.isEmpty() && !m_bProgrammatic && InvalidCharCount(text()) > InvalidCharCount(m_str);
    if (text() != m_str && (refused || !SetMaskedText(text(), TRUE)))
        beep();
    if (text() != m_str) {
        // What did not fit is taken back.
        setText(m_str);
        SelectFirstGroupOrAll();
    }
    m_bUpdating = FALSE;
}

void CUIFMaskEdit::ReplaceRange(int from, int to, const QString& replacement)
{
    m_bUpdating = TRUE;
    setSelection(from, to - from);
    insert(replacement);
    m_str = text();
    m_bUpdating = FALSE;
}

int CUIFMaskEdit::RunEnd(int pos, int limit) const
{
    if (pos >= m_strMask.size())
        return pos;
    const QChar kind = m_strMask.at(pos);
    int r = pos + 1;
    while (r < limit && r < m_strMask.size() && m_strMask.at(r) == kind)
        ++r;
    return std::min(r, limit);
}

void CUIFMaskEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    SelectFirstGroupOrAll();
}

void CUIFMaskEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bSelectByGroup) {
        int s = 0, e = 0;
        GetSel(s, e);
        int b = 0, ge = 0;
        if (GetGroupBounds(b, ge, s, TRUE) || GetGroupBounds(b, ge, s, FALSE)) {
            const int ns = std::clamp(s, b, ge), ne = std::clamp(e, b, ge);
            if (ns != s || ne != e)
                SetSel(ns, ne);
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CUIFMaskEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes through the mask like a pasted key.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, nullptr, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { Paste(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CUIFMaskEdit::Paste()
{
    if (isReadOnly())
        return;
    int s = 0, e = 0;
    GetSel(s, e);
    const QString pasted = QGuiApplication::clipboard()->text();
    m_bPasting = TRUE;
    QString base;
    int index = s;
    if (m_bRawPaste) {
        base = GetEnteredText(TRUE);
        for (int i = 0; i < s && i < m_strInputTemplate.size(); ++i)
            if (m_strInputTemplate.at(i) != QLatin1Char('_'))
                --index;
    } else {
        base = m_str;
    }
    QString result = base.left(index) + pasted;
    if (!m_strMask.isEmpty())
        result += base.mid(index + pasted.size());
    else
        result += base.mid(index);
    const QString before = m_str;
    const bool refused = m_strMask.isEmpty() && !AllValidChars(pasted);
    if (refused || !SetMaskedText(result, m_bRawPaste ? FALSE : TRUE)) {
        beep();
        m_str = before;
    }
    setText(m_str);
    int caret = s;
    int b = 0, ge = 0;
    if (m_bSelectByGroup && GetGroupBounds(b, ge, caret, TRUE))
        caret = b;
    setCursorPosition(std::min(caret, int(text().size())));
    m_bPasting = FALSE;
}

void CUIFMaskEdit::OnHome()
{
    int s = 0, e = 0, b = 0, ge = 0;
    GetSel(s, e);
    if (!GetGroupBounds(b, ge, s, FALSE))
        FirstGroup(b, ge);
    SetSel(b, b);
}

void CUIFMaskEdit::OnEnd()
{
    int s = 0, e = 0, b = 0, ge = 0;
    GetSel(s, e);
    if (!GetGroupBounds(b, ge, e, TRUE))
        LastGroup(b, ge);
    SetSel(ge, ge);
}

void CUIFMaskEdit::JumpToPreviousGroup(int pos, int groupBegin, int groupEnd)
{
    int b = 0, en = 0;
    if (!GetGroupBounds(b, en, pos - 1, FALSE) || (b == groupBegin && en == groupEnd)) {
        beep();
        return;
    }
    SetSel(en, en);
}

void CUIFMaskEdit::OnLeft(Qt::KeyboardModifiers mods)
{
    int s = 0, e = 0, gb = 0, ge = 0;
    GetSel(s, e);
    if (!GetGroupBounds(gb, ge, s, FALSE))
        FirstGroup(gb, ge);
    if (mods & Qt::ShiftModifier) {
        int ns = s - 1;
        if (m_bSelectByGroup)
            ns = std::clamp(ns, gb, ge);
        ns = std::max(0, ns);
        // The caret stays at the anchor's other end (E), as the selection grows left.
        setSelection(e, ns - e);
        return;
    }
    if (mods & Qt::ControlModifier) {
        int b = gb, en = ge;
        const BOOL found = s > 1 ? GetGroupBounds(b, en, s - 1, FALSE) : TRUE;
        if (!found || (b == s && en == e)) {
            beep();
            return;
        }
        SetSel(b, en);
        return;
    }
    if (s == e && s == gb) {
        JumpToPreviousGroup(s, gb, ge);
        return;
    }
    const int caret = std::clamp(s - 1, gb, ge);
    SetSel(caret, caret);
}

void CUIFMaskEdit::OnRight(Qt::KeyboardModifiers mods)
{
    int s = 0, e = 0, gb = 0, ge = 0;
    GetSel(s, e);
    if (!GetGroupBounds(gb, ge, e, TRUE))
        LastGroup(gb, ge);
    const int last = m_strInputTemplate.isEmpty() ? int(text().size()) : int(m_strInputTemplate.size());
    if (mods & Qt::ShiftModifier) {
        int ne = e + 1;
        if (m_bSelectByGroup)
            ne = std::clamp(ne, gb, ge);
        ne = std::min(ne, int(text().size()));
        setSelection(s, ne - s);
        return;
    }
    if (mods & Qt::ControlModifier) {
        int b = gb, en = ge;
        const BOOL found = e < last ? GetGroupBounds(b, en, e + 1, TRUE) : TRUE;
        if (!found || (b == s && en == e)) {
            beep();
            return;
        }
        SetSel(b, en);
        return;
    }
    if (s == e && e == ge) {
        int b = 0, en = 0;
        if (!GetGroupBounds(b, en, e + 1, TRUE) || b <= e) {
            beep();
            return;
        }
        SetSel(b, b);
        return;
    }
    const int caret = std::clamp(e + 1, gb, ge);
    SetSel(caret, caret);
}

void CUIFMaskEdit::InsertChar(QChar c)
{
    if (m_dwCaseStyle & ES_UPPERCASE)
        c = c.toUpper();
    else if (m_dwCaseStyle & ES_LOWERCASE)
        c = c.toLower();
    int s = 0, e = 0, gb = 0, ge = 0;
    GetSel(s, e);
    if (!GetGroupBounds(gb, ge, s, TRUE) || s < gb || e > ge) {
        beep();
        if (gb >= 0)
            SetSel(gb, ge);
        return;
    }
    if (s == e) {
        if (m_strMask.isEmpty()) {
            if (IsValidInput(c, s)) {
                m_bUpdating = TRUE;
                insert(QString(c));
                m_str = text();
                m_bUpdating = FALSE;
            } else {
                beep();
            }
            return;
        }
        int caret = s;
        if (caret == ge) {
            int b = 0, en = 0;
            if (caret >= m_strInputTemplate.size() || !GetGroupBounds(b, en, caret + 1, TRUE) || b <= caret) {
                beep();
                return;
            }
            caret = b;
            GetGroupBounds(gb, ge, caret, TRUE);
        }
        if (!IsValidInput(c, caret)) {
            beep();
            return;
        }
        ReplaceRange(caret, caret + 1, QString(c));
        ++caret;
        if (caret == ge) {
            int b = 0, en = 0;
            if (GetGroupBounds(b, en, caret + 1, TRUE) && b > caret)
                caret = b;
        }
        SetSel(caret, caret);
        return;
    }
    if (!IsValidInput(c, s)) {
        beep();
        return;
    }
    if (m_strInputTemplate.isEmpty()) {
        m_bUpdating = TRUE;
        insert(QString(c));
        m_str = text();
        m_bUpdating = FALSE;
        return;
    }
    const int r = RunEnd(s, ge);
    if (e > r) {
        beep();
        SetSel(s, r);
        return;
    }
    QString run = QString(c) + m_str.mid(e, r - e);
    run += QString(r - s - run.size(), m_chMaskInputTemplate);
    ReplaceRange(s, r, run);
    SetSel(s + 1, s + 1);
}

void CUIFMaskEdit::DeleteChar(bool backward)
{
    int s = 0, e = 0, gb = 0, ge = 0;
    GetSel(s, e);
    const BOOL inGroup = GetGroupBounds(gb, ge, s, TRUE);
    if (!inGroup || s < gb || e > ge) {
        beep();
        if (inGroup)
            SetSel(gb, ge);
        return;
    }
    auto plain = [this, backward] {
        if (backward)
            backspace();
        else
            del();
    };
    if (s == e) {
        if (m_strMask.isEmpty()) {
            plain();
            return;
        }
        if (backward && s == gb) {
            // At a group's start Backspace only moves to the group before.
            JumpToPreviousGroup(s, gb, ge);
            return;
        }
        if (!backward && s == ge) {
            beep();
            return;
        }
        // The character leaves its run of equal mask characters; the rest of
        // the run moves up and a blank fills its end.
        const int pos = backward ? s - 1 : s;
        const int r = RunEnd(pos, ge);
        for (int i = pos + 1; i < r; ++i) {
            const QChar ch = m_str.at(i);
            if (ch != m_chMaskInputTemplate && (!IsValidChar(ch) || !IsMaskedChar(ch, m_strMask.at(i - 1)))) {
                beep();
                return;
            }
        }
        ReplaceRange(pos, r, m_str.mid(pos + 1, r - pos - 1) + m_chMaskInputTemplate);
        SetSel(pos, pos);
        return;
    }
    if (m_strInputTemplate.isEmpty()) {
        plain();
        return;
    }
    const int r = RunEnd(s, ge);
    if (e > r) {
        beep();
        SetSel(s, r);
        return;
    }
    ReplaceRange(s, r, m_str.mid(e, r - e) + QString(e - s, m_chMaskInputTemplate));
    SetSel(s, s);
}

void CUIFMaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (!m_strInputTemplate.isEmpty() && !m_strInputTemplate.contains(QLatin1Char('_'))) {
        beep();
        return;
    }
    switch (key) {
    case Qt::Key_Home: OnHome(); return;
    case Qt::Key_End: OnEnd(); return;
    case Qt::Key_Left:
    case Qt::Key_Up: OnLeft(mods); return;
    case Qt::Key_Right:
    case Qt::Key_Down: OnRight(mods); return;
    case Qt::Key_Backspace: DeleteChar(true); return;
    case Qt::Key_Delete:
        if (mods & Qt::ShiftModifier)
            cut();
        else
            DeleteChar(false);
        return;
    case Qt::Key_Insert:
        if (!m_strMask.isEmpty() && !(mods & (Qt::ControlModifier | Qt::ShiftModifier)))
            return;
        if (mods & Qt::ShiftModifier) {
            Paste();
            return;
        }
        break;
    case Qt::Key_V:
        if (mods & Qt::ControlModifier) {
            Paste();
            return;
        }
        break;
    default: break;
    }
    const QString text = event->text();
    if (!(mods & Qt::ControlModifier) && text.size() == 1 && text.at(0).isPrint()) {
        InsertChar(text.at(0));
        return;
    }
    if (!m_strMask.isEmpty() && (mods & Qt::ControlModifier) && key == Qt::Key_Period)
        return;
    QLineEdit::keyPressEvent(event);
}
