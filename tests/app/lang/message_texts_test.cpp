// The texts of the program's message boxes reach the user in the current
// language: a scan of the sources finds every message box whose text or caption
// is a fixed English text the language file is never asked for, and every
// fixed text looked up in the dictionary that the German file does not
// translate (or translates with other placeholders).

#include "app/lang/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A C++ string literal (raw ones too) or character literal starting at
// text[i]: the index just past it.
qsizetype skipQuoted(const QString& text, qsizetype i)
{
    const QChar quote = text[i];
    if (quote == QLatin1Char('"') && i > 0 && text[i - 1] == QLatin1Char('R')) {
        const qsizetype open = text.indexOf(QLatin1Char('('), i);
        if (open < 0)
            return text.size();
        const QString close = QLatin1Char(')') + text.mid(i + 1, open - i - 1) + QLatin1Char('"');
        const qsizetype end = text.indexOf(close, open);
        return end < 0 ? text.size() : end + close.size();
    }
    for (++i; i < text.size() && text[i] != quote; ++i)
        if (text[i] == QLatin1Char('\\'))
            ++i;
    return i + 1;
}

// The text with its comments blanked (a comment's apostrophe is no
// character literal, a message box a comment names is no call).
QString withoutComments(QString text)
{
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\'')) {
            i = skipQuoted(text, i);
            continue;
        }
        const QStringView pair = QStringView(text).mid(i, 2);
        qsizetype end = i;
        if (pair == u"//") {
            end = text.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? text.size() : end;
        } else if (pair == u"/*") {
            end = text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? text.size() : end + 2;
        }
        if (end == i) {
            ++i;
            continue;
        }
        for (; i < end; ++i)
            if (text[i] != QLatin1Char('\n'))
                text[i] = QLatin1Char(' ');
    }
    return text;
}

// The arguments of the call whose opening parenthesis is at text[open]:
// the text up to the matching parenthesis, literals skipped whole.
QString callArguments(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size();) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = skipQuoted(text, i);
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return text.mid(open + 1, i - open - 1);
        ++i;
    }
    return {};
}

// The value of the adjacent string literals starting at args[i] ("a" "b"
// joined), and the index past them.
QString joinedLiteral(const QString& args, qsizetype& i)
{
    QString value;
    while (i < args.size() && args[i] == QLatin1Char('"')) {
        const qsizetype end = skipQuoted(args, i);
        value += args.mid(i + 1, end - i - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
        i = end;
        while (i < args.size() && args[i].isSpace())
            ++i;
    }
    return value;
}

// Calls visit(start, value) for each run of adjacent string literals of
// text ("a" "b" joined), start being the index of its first quote;
// character literals are skipped.
template <typename Visit>
void forEachLiteral(const QString& text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == QLatin1Char('\'')) {
            i = skipQuoted(text, i);
            continue;
        }
        if (text[i] != QLatin1Char('"')) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        const QString value = joinedLiteral(text, i);
        visit(start, value);
    }
}

struct SourceFile {
    QString path; // relative to src
    QString text;
};

QList<SourceFile> sources()
{
    const QDir root(QStringLiteral(QFU_SOURCE_ROOT "/src"));
    QList<SourceFile> files;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files.append({root.relativeFilePath(f.fileName()), QString::fromUtf8(f.readAll())});
    }
    return files;
}

// Every fixed English text a message box shows without asking the language
// file, as "<file>: <argument text>".
QStringList untranslatedMessageBoxTexts(const QList<SourceFile>& files)
{
    static const QRegularExpression call(QStringLiteral(R"(\b(?:AfxMessageBox|MessageBox|NeroMessageBox)\s*\()"));
    // A declaration or definition: its first parameter is a type and a name.
    static const QRegularExpression parameters(QStringLiteral(R"(^\s*(?:const\s+)?[\w:]+\s*[&*]?\s+\w+\s*(?:,|=|$))"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2}"));
    static const QRegularExpression lookedUp(QStringLiteral(R"(LookupDictionary\(\s*QStringLiteral\(\s*$)"));
    QStringList found;
    for (const SourceFile& file : files) {
        const QString text = withoutComments(file.text);
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const QString args = callArguments(text, m.capturedEnd() - 1);
            if (parameters.match(args).hasMatch())
                continue;
            if (args.contains(QStringLiteral("LoadResString(")))
                found << file.path + QStringLiteral(": ") + args.simplified();
            forEachLiteral(args, [&](qsizetype start, const QString& value) {
                // A literal with a word in it; separators (", ") are no texts.
                if (value.contains(word) && !lookedUp.match(args.left(start)).hasMatch())
                    found << file.path + QStringLiteral(": \"") + value + QLatin1Char('"');
            });
        }
    }
    return found;
}

// Every fixed text the sources look up in the dictionary.
QStringList dictionaryKeys(const QList<SourceFile>& files)
{
    static const QRegularExpression lookup(QStringLiteral(R"(LookupDictionary\(\s*QStringLiteral\(\s*(?="))"));
    QStringList keys;
    for (const SourceFile& file : files) {
        const QString text = withoutComments(file.text);
        for (auto it = lookup.globalMatch(text); it.hasNext();) {
            qsizetype i = it.next().capturedEnd();
            keys << joinedLiteral(text, i);
        }
    }
    keys.removeDuplicates();
    return keys;
}

// The names of the file types the sources' fixed filter lists offer, as the
// file dialogs ask the dictionary for them: "Disc Image File (*.iso)|*.iso||"
// offers "Disc Image File" (the patterns in parentheses are not part of the
// name). Names that are only a placeholder are composed elsewhere.
QStringList fileTypeNames(const QList<SourceFile>& files)
{
    static const QRegularExpression patterns(QStringLiteral(R"(\s*\([^()]*\)?\s*$)"));
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2}"));
    QStringList names;
    for (const SourceFile& file : files) {
        const QString text = withoutComments(file.text);
        forEachLiteral(text, [&](qsizetype, const QString& list) {
            if (!list.contains(QStringLiteral("|*")) && !list.contains(QStringLiteral("|%s")))
                return;
            const QStringList parts = list.split(QLatin1Char('|'));
            for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
                QString name = parts[k];
                name.replace(QStringLiteral("\\t"), QString());
                name.remove(patterns);
                name = name.trimmed();
                if (name.contains(letters))
                    names << name;
            }
        });
    }
    names.removeDuplicates();
    return names;
}

// The dialog sections of a language file whose title is given, by title.
QHash<QString, QString> sectionsByTitle(const QString& path)
{
    QHash<QString, QString> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QString section;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']')))
            section = l.mid(1, l.size() - 2);
        else if (l.startsWith(QStringLiteral("title=")) && section.startsWith(QStringLiteral("DIALOG_IDD_")))
            out.insert(l.mid(6), section);
    }
    return out;
}

// Every fixed window title of the program's dialogs (the widget framework's
// own have their texts apart) whose dialog section in the English file does
// not name it, or whose German section has no title: "<file>: <title>".
QStringList untranslatedDialogTitles(const QList<SourceFile>& files)
{
    static const QRegularExpression title(QStringLiteral(R"(setWindowTitle\(\s*QStringLiteral\(\s*(?="))"));
    const QHash<QString, QString> english =
        sectionsByTitle(QStringLiteral(QFU_SOURCE_ROOT "/content/lang/lang_eng.ini"));
    const QString deu = QStringLiteral(QFU_SOURCE_ROOT "/content/lang/lang_deu.ini");
    QStringList found;
    for (const SourceFile& file : files) {
        if (file.path.startsWith(QStringLiteral("uiframework/")))
            continue;
        const QString text = withoutComments(file.text);
        for (auto it = title.globalMatch(text); it.hasNext();) {
            qsizetype i = it.next().capturedEnd();
            const QString value = joinedLiteral(text, i);
            const QString section = english.value(value);
            if (section.isEmpty() || ReadIniString(deu, section, QStringLiteral("title")).isEmpty())
                found << file.path + QStringLiteral(": ") + value;
        }
    }
    return found;
}

QStringList placeholders(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("%\\d+"));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(0);
    out.sort();
    return out;
}

} // namespace

TEST(MessageTexts, EveryMessageBoxAsksTheLanguageFileForItsTexts)
{
    const QList<SourceFile> files = sources();
    ASSERT_GT(files.size(), 100);
    const QStringList found = untranslatedMessageBoxTexts(files);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(QLatin1Char('\n')));
}

TEST(MessageTexts, TheScanFindsFixedEnglishTextsInEachForm)
{
    const QList<SourceFile> planted = {
        {"a.cpp", R"(AfxMessageBox(QStringLiteral("No Medium present!"));)"},
        {"b.cpp", "qfu::Prompts().MessageBox(this, text, QStringLiteral(\"Question?\"),\n MB_YESNO);"},
        {"c.cpp", R"(NeroMessageBox(QString::asprintf("DVD file : %s is missing!", n), caption, MB_OK);)"},
        {"d.cpp", R"(AfxMessageBox(ok ? LookupDictionary(QStringLiteral("Fine")) : LoadResString(IDS_X), MB_OK);)"},
        {"e.cpp", R"(AfxMessageBox(LookupDictionary(QStringLiteral("Hint")).arg(f(')')), MB_OK);)"},
        {"f.cpp", R"(AfxMessageBox(FormatText(LoadLangString(IDS_X), list.join(QStringLiteral(", "))));)"},
        {"g.cpp", "int AfxMessageBox(const QString& text, UINT type);\n"
                  "int IPromptService::MessageBox(QWidget* parent, const QString& text);"},
        {"h.cpp", "// Don't ask: AfxMessageBox(QStringLiteral(\"Hint\"));\n/* NeroMessageBox(\"Error\") */"},
        {"i.cpp", "auto s = R\"(a\"// )\"; AfxMessageBox(QStringLiteral(\"Error\"));"},
    };
    EXPECT_EQ(untranslatedMessageBoxTexts(planted).join(QLatin1Char('\n')).toStdString(),
              QStringList({R"(a.cpp: "No Medium present!")", R"(b.cpp: "Question?")",
                           R"(c.cpp: "DVD file : %s is missing!")",
                           R"(d.cpp: ok ? LookupDictionary(QStringLiteral("Fine")) : LoadResString(IDS_X), MB_OK)",
                           R"(i.cpp: "Error")"})
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

// A dialog's fixed title is the English file's title of its section, which
// the German file translates (five dialogs were titled in English in German).
TEST(MessageTexts, EveryDialogTitleHasItsGermanTitle)
{
    const QList<SourceFile> files = sources();
    const QStringList found = untranslatedDialogTitles(files);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(QLatin1Char('\n')));
    const QList<SourceFile> planted = {{"a.cpp", R"(setWindowTitle(QStringLiteral("Error Message"));)"},
                                       {"b.cpp", R"(setWindowTitle(QStringLiteral("No Such Dialog"));)"},
                                       {"uiframework/c.cpp", R"(setWindowTitle(QStringLiteral("Gallery"));)"}};
    EXPECT_EQ(untranslatedDialogTitles(planted), QStringList{"b.cpp: No Such Dialog"});
}

TEST(MessageTexts, GermanTranslatesEveryTextLookedUpInTheDictionary)
{
    const QList<SourceFile> files = sources();
    const QStringList keys = dictionaryKeys(files);
    EXPECT_TRUE(keys.contains(QStringLiteral("Question?")));
    EXPECT_TRUE(keys.contains(QStringLiteral("The subtitle of all photos will be replaced by new text. Would you like "
                                             "preform this action?")));
    const QString deu = QStringLiteral(QFU_SOURCE_ROOT "/content/lang/lang_deu.ini");
    for (const QString& key : keys) {
        const QString german = ReadIniString(deu, QStringLiteral("DICTIONARY"), key);
        EXPECT_FALSE(german.isEmpty()) << qPrintable(key);
        EXPECT_EQ(placeholders(german), placeholders(key)) << qPrintable(key);
    }
}

// The file dialogs show each file type's name in the program's language:
// every name made of common words ("Disc Image File", "Music Files") has its
// German name; a format's own name ("JPEG", "Windows Media Audio") stays.
TEST(MessageTexts, GermanNamesEveryFileTypeOfTheFileDialogs)
{
    const QList<SourceFile> files = sources();
    const QStringList names = fileTypeNames(files);
    EXPECT_TRUE(names.contains(QStringLiteral("Disc Image File")));
    EXPECT_TRUE(names.contains(QStringLiteral("All Supported Project File")));
    static const QRegularExpression commonWord(QStringLiteral(R"(\b(?:File|Files|Formats|Movies|Video|Image)\b)"));
    const QString deu = QStringLiteral(QFU_SOURCE_ROOT "/content/lang/lang_deu.ini");
    for (const QString& name : names) {
        if (name.contains(commonWord)) {
            EXPECT_FALSE(ReadIniString(deu, QStringLiteral("DICTIONARY"), name).isEmpty()) << qPrintable(name);
        }
    }
    const QList<SourceFile> planted = {
        {"a.cpp", "f(QStringLiteral(\"Text File(*.txt)|*.txt||\"));"},
        {"b.cpp", "const char k[] = \"JPEG (*.jpg)|*.jpg|\"\n    \"\\t\\tAll Files(*.*)|*.*||\";"},
        {"c.cpp", "g(\"%1 (*.%2)|*.%2||\"); h(\"a|b\"); // \"Comment (*.c)|*.c||\""},
    };
    EXPECT_EQ(fileTypeNames(planted), QStringList({"Text File", "JPEG", "All Files"}));
}
