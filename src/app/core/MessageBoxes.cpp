#include "app/core/MessageBoxes.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "platform/ui/PromptService.h"

#include <QApplication>

int MessageBoxText(const QString& text, UINT type)
{
    // A caller that names its icon keeps it: icon values are not bits, and
    // adding a second one makes a value no box knows, shown with no icon.
    if ((type & MB_ICONMASK) == 0)
        type |= (type & 0x4) ? MB_ICONQUESTION : MB_ICONINFORMATION;
    return qfu::Prompts().MessageBox(QApplication::activeWindow(), text, GetProductTitle(), type);
}

int MessageBoxById(UINT stringId, UINT type)
{
    return MessageBoxText(LoadLangString(stringId), type);
}

void SayWhyMusicNotPlayed(QWidget* parent, const QString& playerError)
{
    if (playerError.isEmpty())
        return;
    qfu::Prompts().MessageBox(parent,
                              FormatText(LoadLangString(IDS_MUSIC_NOT_PLAYED), qUtf8Printable(LookupDictionary(playerError))),
                              GetProductTitle(), MB_OK | MB_ICONEXCLAMATION);
}
