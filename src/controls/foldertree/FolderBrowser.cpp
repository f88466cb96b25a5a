#include "controls/foldertree/FolderBrowser.h"

#include "controls/ControlStrings.h"
#include "platform/ui/PromptService.h"

CFolderBrowser::CFolderBrowser(const QString& startFolder, QWidget* owner)
    : m_start(startFolder)
    , m_result(startFolder)
    , m_owner(owner)
{
}

int CFolderBrowser::DoModal()
{
    m_result = m_start;
    const QString title = LoadControlString(kTitleTextId);
    const QString chosen = qfu::Prompts().BrowseFolder(
        m_owner, title.isEmpty() ? QStringLiteral("Current Selection") : title, m_start);
    if (chosen.isEmpty())
        return IDCANCEL;
    m_result = chosen;
    return IDOK;
}
