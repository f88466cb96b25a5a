#include "album/media/MusicRefusal.h"

#include "app/core/Helpers.h"
#include "app/core/SystemChecks.h"
#include "app/lang/LangText.h"
#include "platform/ui/PromptService.h"

namespace {
constexpr UINT kCorruptFileId = 57547;  // "The file %s is corrupt or the size is too small."
constexpr UINT kCorruptCaptionId = 57548; // "Invalid File"
} // namespace

void SayMusicCannotBeUsed(QWidget* parent, const QString& path)
{
    if (WarnMissingServicePack())
        return;
    qfu::Prompts().MessageBox(parent, FormatText(LoadLangString(kCorruptFileId), qUtf8Printable(path)),
                              LoadLangString(kCorruptCaptionId), MB_OK | MB_ICONEXCLAMATION);
}
