#include "controls/foldertree/FolderBrowser.h"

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
    const QString chosen = qfu::Prompts().BrowseFolder(m_owner, QStringLiteral("Current Selection"), m_start);
    if (chosen.isEmpty())
        return IDCANCEL;
    m_result = chosen;
    return IDOK;
}
