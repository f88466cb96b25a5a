#include "app/core/OutputFolderOpen.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/PromptService.h"

#include <QFileInfo>

bool OpenOutputFolder(QWidget* parent, const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        qfu::Prompts().MessageBox(parent, FormatText(LoadLangString(IDS_FOLDER_CANNOT_BE_MADE), qUtf8Printable(folder)),
                                  GetProductTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    qfu::OpenWithDesktop(folder);
    return true;
}
