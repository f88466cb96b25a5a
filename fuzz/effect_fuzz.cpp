// The effect format reader over arbitrary bytes, with the variables a title
// effect gets.

#include "FuzzSupport.h"

#include "mediaplatform/effects/EffectDocument.h"

#include <QHash>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureGuiApplication(); // image layers load pictures
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    const QHash<QString, QString> variables{{QStringLiteral("title"), QStringLiteral("My Slideshow")},
                                            {QStringLiteral("subtitle"), QStringLiteral("2026")}};
    QString error;
    const auto document = effects::EffectDocument::parse(xml, fuzz::workFolder(), variables, &error);
    if (document) {
        for (const effects::Layer& layer : document->layers())
            (void)layer.text.size();
    }
    return 0;
}
