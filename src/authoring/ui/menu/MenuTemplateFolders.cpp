#include "authoring/ui/menu/MenuTemplateFolders.h"

#include "app/settings/ARRegistry.h"

namespace {

const char* const kTemplateKeys[] = {"Software\\Tarvindo\\Common\\DVDMenuTemplate",
                                     "Software\\Brontal\\Common Files\\DVDMenuTemplate"};

void appendRootFolders(BOOL machine, QStringList& folders)
{
    CARRegistryHolder holder(TRUE);
    CARRegistry* reg = holder.Create(machine, TRUE);
    bool open = false;
    for (const char* key : kTemplateKeys)
        if (reg->Open(QString::fromLatin1(key))) {
            open = true;
            break;
        }
    if (!open)
        return;
    for (int n = 8; n >= 1; --n) {
        QString folder;
        if (reg->Read(QStringLiteral("DVDMenuTemplatePath%1").arg(n), folder) && !folder.isEmpty())
            folders << folder;
    }
}

} // namespace

QStringList MenuTemplateFolders()
{
    QStringList folders;
    appendRootFolders(FALSE, folders);
    appendRootFolders(TRUE, folders);
    return folders;
}
