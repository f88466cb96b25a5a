#include "app/lang/SystemLanguage.h"

namespace {

struct PrimaryLanguage {
    QLocale::Language language;
    WORD primary; // the primary language id; the default sub-language adds 0x0400
};

struct RegionalLanguage {
    QLocale::Language language;
    QLocale::Territory territory;
    WORD id;
};

constexpr PrimaryLanguage kPrimary[] = {
    {QLocale::Arabic, 0x01},     {QLocale::Bulgarian, 0x02},  {QLocale::Catalan, 0x03},
    {QLocale::Chinese, 0x04},    {QLocale::Czech, 0x05},      {QLocale::Danish, 0x06},
    {QLocale::German, 0x07},     {QLocale::Greek, 0x08},      {QLocale::English, 0x09},
    {QLocale::Spanish, 0x0A},    {QLocale::Finnish, 0x0B},    {QLocale::French, 0x0C},
    {QLocale::Hebrew, 0x0D},     {QLocale::Hungarian, 0x0E},  {QLocale::Icelandic, 0x0F},
    {QLocale::Italian, 0x10},    {QLocale::Japanese, 0x11},   {QLocale::Korean, 0x12},
    {QLocale::Dutch, 0x13},      {QLocale::NorwegianBokmal, 0x14}, {QLocale::Polish, 0x15},
    {QLocale::Portuguese, 0x16}, {QLocale::Romanian, 0x18},   {QLocale::Russian, 0x19},
    {QLocale::Croatian, 0x1A},   {QLocale::Slovak, 0x1B},     {QLocale::Albanian, 0x1C},
    {QLocale::Swedish, 0x1D},    {QLocale::Thai, 0x1E},       {QLocale::Turkish, 0x1F},
    {QLocale::Urdu, 0x20},       {QLocale::Indonesian, 0x21}, {QLocale::Ukrainian, 0x22},
    {QLocale::Belarusian, 0x23}, {QLocale::Slovenian, 0x24},  {QLocale::Estonian, 0x25},
    {QLocale::Latvian, 0x26},    {QLocale::Lithuanian, 0x27}, {QLocale::Persian, 0x29},
    {QLocale::Vietnamese, 0x2A}, {QLocale::Armenian, 0x2B},   {QLocale::Basque, 0x2D},
    {QLocale::Macedonian, 0x2F}, {QLocale::Afrikaans, 0x36},  {QLocale::Georgian, 0x37},
    {QLocale::Hindi, 0x39},      {QLocale::Malay, 0x3E},      {QLocale::Kazakh, 0x3F},
    {QLocale::Swahili, 0x41},    {QLocale::Bengali, 0x45},    {QLocale::Tamil, 0x49},
    {QLocale::Galician, 0x56},   {QLocale::Serbian, 0x1A},    {QLocale::NorwegianNynorsk, 0x14},
};

// Sub-languages other than the default one, and defaults that differ from
// 0x0400 | primary.
constexpr RegionalLanguage kRegional[] = {
    {QLocale::Arabic, QLocale::SaudiArabia, 0x0401},   {QLocale::Arabic, QLocale::Egypt, 0x0C01},
    {QLocale::Chinese, QLocale::Taiwan, 0x0404},       {QLocale::Chinese, QLocale::China, 0x0804},
    {QLocale::Chinese, QLocale::HongKong, 0x0C04},     {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Chinese, QLocale::Macau, 0x1404},
    {QLocale::German, QLocale::Germany, 0x0407},       {QLocale::German, QLocale::Switzerland, 0x0807},
    {QLocale::German, QLocale::Austria, 0x0C07},       {QLocale::German, QLocale::Luxembourg, 0x1007},
    {QLocale::German, QLocale::Liechtenstein, 0x1407},
    {QLocale::English, QLocale::UnitedStates, 0x0409}, {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::Australia, 0x0C09},    {QLocale::English, QLocale::Canada, 0x1009},
    {QLocale::English, QLocale::NewZealand, 0x1409},   {QLocale::English, QLocale::Ireland, 0x1809},
    {QLocale::English, QLocale::SouthAfrica, 0x1C09},  {QLocale::English, QLocale::India, 0x4009},
    {QLocale::English, QLocale::Singapore, 0x4809},
    {QLocale::Spanish, QLocale::Spain, 0x0C0A},        {QLocale::Spanish, QLocale::Mexico, 0x080A},
    {QLocale::Spanish, QLocale::Argentina, 0x2C0A},    {QLocale::Spanish, QLocale::Colombia, 0x240A},
    {QLocale::Spanish, QLocale::Chile, 0x340A},        {QLocale::Spanish, QLocale::UnitedStates, 0x540A},
    {QLocale::French, QLocale::France, 0x040C},        {QLocale::French, QLocale::Belgium, 0x080C},
    {QLocale::French, QLocale::Canada, 0x0C0C},        {QLocale::French, QLocale::Switzerland, 0x100C},
    {QLocale::French, QLocale::Luxembourg, 0x140C},
    {QLocale::Italian, QLocale::Italy, 0x0410},        {QLocale::Italian, QLocale::Switzerland, 0x0810},
    {QLocale::Dutch, QLocale::Netherlands, 0x0413},    {QLocale::Dutch, QLocale::Belgium, 0x0813},
    {QLocale::NorwegianNynorsk, QLocale::Norway, 0x0814},
    {QLocale::Portuguese, QLocale::Brazil, 0x0416},    {QLocale::Portuguese, QLocale::Portugal, 0x0816},
    {QLocale::Swedish, QLocale::Sweden, 0x041D},       {QLocale::Swedish, QLocale::Finland, 0x081D},
    {QLocale::Serbian, QLocale::Serbia, 0x241A},       {QLocale::Croatian, QLocale::Croatia, 0x041A},
};

} // namespace

WORD LanguageIdOfLocale(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    if (language == QLocale::C)
        return 0x0409;
    const QLocale::Territory territory = locale.territory();
    for (const RegionalLanguage& r : kRegional) {
        if (r.language == language && r.territory == territory)
            return r.id;
    }
    for (const RegionalLanguage& r : kRegional) {
        // A language whose default sub-language the table lists as a region:
        // its first entry is that default (Spanish of Spain, Chinese of Taiwan...).
        if (r.language == language && (r.id & 0xFC00) == 0x0400)
            return r.id;
    }
    for (const PrimaryLanguage& p : kPrimary) {
        if (p.language == language)
            return WORD(0x0400 | p.primary);
    }
    return 0;
}

WORD GetSystemDefaultLangID()
{
    return LanguageIdOfLocale(QLocale());
}

QLocale::Language LanguageOfId(WORD id)
{
    for (const RegionalLanguage& r : kRegional) {
        if (r.id == id)
            return r.language;
    }
    const WORD primary = id & 0x3FF;
    for (const PrimaryLanguage& p : kPrimary) {
        if (p.primary == primary)
            return p.language;
    }
    return QLocale::AnyLanguage;
}
