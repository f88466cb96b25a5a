// The web album's template engine over an arbitrary page template, with the
// variables a picture page gets, and its expression evaluator over the same
// text taken as one expression.

#include "FuzzSupport.h"

#include "authoring/webalbum/ExpressionEvaluator.h"
#include "authoring/webalbum/WebTemplateEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    webalbum::LowBitsOfTruncated(webalbum::EvaluateExpression(text));

    webalbum::CWebTemplateEngine engine;
    engine.SetVariable(QStringLiteral("AlbumTitle"), QStringLiteral("Holidays"));
    engine.SetVariable(QStringLiteral("ImageWidth"), QStringLiteral("640"));
    engine.SetVariable(QStringLiteral("ImageHeight"), QStringLiteral("480"));
    engine.SetVariable(QStringLiteral("ThumbnailWidth"), QStringLiteral("160"));
    engine.SetVariable(QStringLiteral("MaximumThumbnailWidth"), QStringLiteral("200"));
    engine.SetVariable(QStringLiteral("ImageCaption"), QStringLiteral("a $ImageID caption"));
    engine.SetVariable(QStringLiteral("Empty"), QString());
    engine.BeginTemplatePage(text);
    engine.ExpandTemplate();
    // The generator's index pages: the same template again, stopping at an
    // iterator and going back to its body.
    engine.RestartPage();
    if (engine.ProcessTemplateUntil(QStringLiteral("<ca:fileiterator")) == 0) {
        const int body = engine.GetCursor();
        for (int picture = 0; picture < 3; ++picture) {
            engine.SetCursor(body);
            if (engine.ProcessTemplateUntil(QStringLiteral("</ca:fileiterator")) != 0)
                break;
        }
    }
    engine.ExpandTemplate();
    return 0;
}
