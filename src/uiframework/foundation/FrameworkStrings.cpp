#include "uiframework/foundation/FrameworkStrings.h"

#include <array>

namespace {

struct Entry {
    const char* name;
    const char* english;
    const char* german;
};

constexpr std::array<Entry, size_t(UIFStringId::Count)> kTable{{
#define UIF_STRING_ENTRY(id, en, de) {#id, en, de},
    UIF_STRING_TABLE(UIF_STRING_ENTRY)
#undef UIF_STRING_ENTRY
}};

bool german = false;

bool IsGerman(const QString& language)
{
    return language == QLatin1String("de") || language.startsWith(QLatin1String("de_"))
        || language.startsWith(QLatin1String("de-"));
}

const Entry* Find(UIFStringId id)
{
    const auto index = size_t(id);
    return index < kTable.size() ? &kTable[index] : nullptr;
}

} // namespace

QString UIFString(UIFStringId id)
{
    const Entry* e = Find(id);
    return e ? QString::fromUtf8(german ? e->german : e->english) : QString();
}

QString UIFString(UIFStringId id, const QString& language)
{
    const Entry* e = Find(id);
    return e ? QString::fromUtf8(IsGerman(language) ? e->german : e->english) : QString();
}

bool UIFStringIdFromName(const QString& name, UIFStringId& id)
{
    for (size_t i = 0; i < kTable.size(); ++i)
        if (name == QLatin1String(kTable[i].name)) {
            id = UIFStringId(i);
            return true;
        }
    return false;
}

QString UIFStringName(UIFStringId id)
{
    const Entry* e = Find(id);
    return e ? QString::fromLatin1(e->name) : QString();
}

bool SetUIFLanguage(const QString& language)
{
    if (IsGerman(language)) {
        german = true;
        return true;
    }
    if (language == QLatin1String("en") || language.startsWith(QLatin1String("en_"))
        || language.startsWith(QLatin1String("en-"))) {
        german = false;
        return true;
    }
    return false;
}

QString GetUIFLanguage()
{
    return german ? QStringLiteral("de") : QStringLiteral("en");
}
