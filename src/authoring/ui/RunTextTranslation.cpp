#include "authoring/ui/RunTextTranslation.h"

#include "app/core/TextFormat.h"
#include "app/lang/LangText.h"

QString TranslateRunText(const RunText& text)
{
    if (text.stringId == 0)
        return text.literal;
    return FormatTextArgs(LoadLangString(text.stringId), text.args);
}
