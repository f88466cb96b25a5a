#include "album/media/VideoNotSupported.h"

#include "app/lang/LangText.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/PromptService.h"

#include <QFileInfo>

namespace {

constexpr UINT IDS_VIDEO_NOT_SUPPORTED = 278;
constexpr UINT IDS_ERROR_CAPTION = 279;
constexpr UINT IDS_CODEC_HELP_URL = 280;

} // namespace

void SayVideoNotSupported(QWidget* parent, const QString& path)
{
    QString text = LoadLangString(IDS_VIDEO_NOT_SUPPORTED);
    text.replace(QStringLiteral("%s"), QFileInfo(path).fileName());
    if (qfu::Prompts().MessageBox(parent, text, LoadLangString(IDS_ERROR_CAPTION), MB_YESNO | MB_ICONERROR) == IDYES)
        qfu::OpenWithDesktop(LoadLangString(IDS_CODEC_HELP_URL));
}
