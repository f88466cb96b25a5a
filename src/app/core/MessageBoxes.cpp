#include "app/core/MessageBoxes.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "platform/ui/PromptService.h"

#include <QApplication>

int MessageBoxText(const QString& text, UINT type)
{
    const UINT icon = (type & 0x4) ? MB_ICONQUESTION : MB_ICONINFORMATION;
    return qfu::Prompts().MessageBox(QApplication::activeWindow(), text, GetProductTitle(), type | icon);
}

int MessageBoxById(UINT stringId, UINT type)
{
    return MessageBoxText(LoadLangString(stringId), type);
}
