#include "album/media/GeneralValues.h"

#include "app/settings/ARRegistry.h"
#include "platform/ui/PromptService.h"

#include <QFileInfo>

QString readGeneral(const QString& name)
{
    return ReadGeneralString(name);
}

void writeGeneral(const QString& name, const QString& value)
{
    WriteGeneralString(name, value);
}

QStringList pickFiles(QWidget* parent, const QString& valueName, const char* filter, bool multiSelect)
{
    qfu::FileDialogRequest request;
    request.folder = readGeneral(valueName);
    request.filters = qfu::ParseFileFilters(QString::fromLatin1(filter));
    request.multiSelect = multiSelect;
    const qfu::FileDialogAnswer answer = qfu::Prompts().OpenFile(parent, request);
    if (!answer.accepted || answer.files.isEmpty())
        return {};
    const QString place = answer.files.size() == 1 ? answer.files.first() : QFileInfo(answer.files.first()).path();
    if (place != readGeneral(valueName))
        writeGeneral(valueName, place);
    return answer.files;
}
