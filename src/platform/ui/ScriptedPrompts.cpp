#include "platform/ui/ScriptedPrompts.h"

namespace qfu {

void CScriptedPrompts::answerMessageBox(int id)
{
    m_messageBoxAnswers.enqueue(id);
}

void CScriptedPrompts::answerOpenFile(const QStringList& files, int filterIndex)
{
    m_openAnswers.enqueue({true, files, filterIndex});
}

void CScriptedPrompts::answerSaveFile(const QString& file, int filterIndex)
{
    m_saveAnswers.enqueue({true, {file}, filterIndex});
}

void CScriptedPrompts::answerFileDialogCancelled(Kind kind)
{
    (kind == Kind::SaveFile ? m_saveAnswers : m_openAnswers).enqueue(FileDialogAnswer{});
}

void CScriptedPrompts::answerFolder(const QString& folder)
{
    m_folderAnswers.enqueue(folder);
}

void CScriptedPrompts::answerColour(COLORREF colour)
{
    m_colourAnswers.enqueue(colour);
}

void CScriptedPrompts::answerColourCancelled()
{
    m_colourAnswers.enqueue(std::nullopt);
}

void CScriptedPrompts::answerFont(const QFont& font)
{
    m_fontAnswers.enqueue(font);
}

void CScriptedPrompts::answerFontCancelled()
{
    m_fontAnswers.enqueue(std::nullopt);
}

QList<CScriptedPrompts::Call> CScriptedPrompts::callsOf(Kind kind) const
{
    QList<Call> out;
    for (const Call& c : m_calls)
        if (c.kind == kind)
            out << c;
    return out;
}

int CScriptedPrompts::unscriptedCount() const
{
    return int(std::count_if(m_calls.begin(), m_calls.end(), [](const Call& c) { return !c.scripted; }));
}

int CScriptedPrompts::pendingAnswers() const
{
    return int(m_messageBoxAnswers.size() + m_openAnswers.size() + m_saveAnswers.size() + m_folderAnswers.size()
               + m_colourAnswers.size() + m_fontAnswers.size());
}

void CScriptedPrompts::clear()
{
    m_calls.clear();
    m_messageBoxAnswers.clear();
    m_openAnswers.clear();
    m_saveAnswers.clear();
    m_folderAnswers.clear();
    m_colourAnswers.clear();
    m_fontAnswers.clear();
}

CScriptedPrompts::Call& CScriptedPrompts::record(Kind kind, QWidget* parent, const QString& caption, bool scripted)
{
    Call c;
    c.kind = kind;
    c.parent = parent;
    c.caption = caption;
    c.scripted = scripted;
    m_calls << c;
    return m_calls.last();
}

int CScriptedPrompts::doMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type)
{
    Call& c = record(Kind::MessageBox, parent, caption, !m_messageBoxAnswers.isEmpty());
    c.text = text;
    c.type = type;
    c.buttons = type & MB_TYPEMASK;
    c.icon = type & MB_ICONMASK;
    return c.scripted ? m_messageBoxAnswers.dequeue() : SafeMessageBoxAnswer(type);
}

FileDialogAnswer CScriptedPrompts::fileAnswer(Kind kind, QWidget* parent, const FileDialogRequest& request)
{
    QQueue<FileDialogAnswer>& queue = kind == Kind::SaveFile ? m_saveAnswers : m_openAnswers;
    Call& c = record(kind, parent, request.title, !queue.isEmpty());
    c.fileRequest = request;
    c.folder = request.folder;
    return c.scripted ? queue.dequeue() : FileDialogAnswer{};
}

FileDialogAnswer CScriptedPrompts::doOpenFile(QWidget* parent, const FileDialogRequest& request)
{
    return fileAnswer(Kind::OpenFile, parent, request);
}

FileDialogAnswer CScriptedPrompts::doSaveFile(QWidget* parent, const FileDialogRequest& request)
{
    return fileAnswer(Kind::SaveFile, parent, request);
}

QString CScriptedPrompts::doBrowseFolder(QWidget* parent, const QString& title, const QString& folder)
{
    Call& c = record(Kind::BrowseFolder, parent, title, !m_folderAnswers.isEmpty());
    c.folder = folder;
    return c.scripted ? m_folderAnswers.dequeue() : QString();
}

BOOL CScriptedPrompts::doChooseColor(QWidget* parent, COLORREF& colour, const QString& title)
{
    Call& c = record(Kind::ChooseColor, parent, title, !m_colourAnswers.isEmpty());
    c.colour = colour;
    if (!c.scripted)
        return FALSE;
    const std::optional<COLORREF> answer = m_colourAnswers.dequeue();
    if (!answer)
        return FALSE;
    colour = *answer;
    return TRUE;
}

BOOL CScriptedPrompts::doChooseFont(QWidget* parent, QFont& font, const QString& title)
{
    Call& c = record(Kind::ChooseFont, parent, title, !m_fontAnswers.isEmpty());
    c.font = font;
    if (!c.scripted)
        return FALSE;
    const std::optional<QFont> answer = m_fontAnswers.dequeue();
    if (!answer)
        return FALSE;
    font = *answer;
    return TRUE;
}

} // namespace qfu
