// The page template language: tokens, conditional sections, variables,
// expression tags and script blocks, and the expression evaluator.

#include "authoring/webalbum/ExpressionEvaluator.h"
#include "authoring/webalbum/WebTemplateEngine.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

using webalbum::CWebTemplateEngine;
using webalbum::EvaluateExpression;
using webalbum::WebTemplateToken;

namespace {

QString expand(CWebTemplateEngine& e, const QString& text)
{
    e.BeginTemplatePage(text);
    e.ExpandTemplate();
    return e.GetOutput();
}

QString tag(const QString& expression)
{
    return QStringLiteral("<img width=\"<%=") + expression + QStringLiteral(";%>\">");
}

} // namespace

TEST(ExpressionEvaluator, ArithmeticCastsAndMalformedInput)
{
    struct Case {
        const char* expression;
        int printed;
    } cases[] = {
        {"7 / 2", 3},          {"10 - 3 - 2", 5},  {"2 + 3 * 4", 14},  {"(2 + 3) * 4", 20},
        {"int 2.5 * 2", 4},    {"float 7 / 2", 3}, {"1.5.2 * 2", 3},   {"5 / 0", 0},
        {"(5 - 5) / 0", 0},    {"7 / (1 - 1)", 0}, {"3000000000", -1294967296},
        // Malformed: each ends and prints 0.
        {"", 0},               {"-3", 0},          {"2 +", 0},         {"(2 + 3", 0},
        {"2 + 3)", 5},         {"x / 0", 0},       {"2 $ 3", 0},       {"int", 0},
        {"((((((((", 0},       {"))))", 0},        {"2 2", 2},
    };
    for (const Case& c : cases) {
        const int printed = webalbum::LowBitsOfTruncated(EvaluateExpression(QString::fromLatin1(c.expression)));
        EXPECT_EQ(printed, c.printed) << c.expression;
    }
    EXPECT_DOUBLE_EQ(EvaluateExpression(QStringLiteral("7 / 2")), 3.5);
    EXPECT_EQ(webalbum::LowBitsOfTruncated(1e30), 0);
    EXPECT_EQ(webalbum::LowBitsOfTruncated(-2.9), -2);
}

TEST(ExpressionEvaluator, EndsOnLongAndHostileInput)
{
    QString deep(20000, QLatin1Char('('));
    deep += QStringLiteral("1");
    EXPECT_EQ(EvaluateExpression(deep), 0);
    QString chain;
    for (int i = 0; i < 5000; ++i)
        chain += QStringLiteral("1+");
    chain += QStringLiteral("1");
    EXPECT_EQ(EvaluateExpression(chain), 5001);
    EXPECT_EQ(EvaluateExpression(QStringLiteral("1 / 0 / 0 * 9")), 0);
}

TEST(TemplateEngine, ExpressionTagsInMarkup)
{
    CWebTemplateEngine e;
    e.SetVariable(QStringLiteral("ImageWidth"), QStringLiteral("640"));
    EXPECT_EQ(expand(e, tag(QStringLiteral("7 / 2"))), QStringLiteral("<img width=\"3\">"));
    EXPECT_EQ(expand(e, tag(QStringLiteral("2 + 3 * 4"))), QStringLiteral("<img width=\"14\">"));
    EXPECT_EQ(expand(e, tag(QStringLiteral("(2 + 3) * 4"))), QStringLiteral("<img width=\"20\">"));
    EXPECT_EQ(expand(e, tag(QStringLiteral("$ImageWidth / 0"))), QStringLiteral("<img width=\"0\">"));
    // The tag inside a quoted attribute stays one token.
    e.BeginTemplatePage(tag(QStringLiteral("$ImageWidth / 2")) + QStringLiteral("x"));
    WebTemplateToken t;
    ASSERT_TRUE(e.NextTemplateToken(t));
    EXPECT_EQ(t.kind, WebTemplateToken::Markup);
    EXPECT_EQ(e.ExpandToken(t), QStringLiteral("<img width=\"320\">"));
    // Bare names inside the tag, the longest first.
    e.SetVariable(QStringLiteral("ThumbnailWidth"), QStringLiteral("100"));
    e.SetVariable(QStringLiteral("MaximumThumbnailWidth"), QStringLiteral("160"));
    EXPECT_EQ(expand(e, tag(QStringLiteral("MaximumThumbnailWidth - ThumbnailWidth"))),
              QStringLiteral("<img width=\"60\">"));
    // Without its closing ";%>" the tag stays as written.
    EXPECT_EQ(expand(e, QStringLiteral("<b x=\"<%=1+1\">")), QStringLiteral("<b x=\"<%=1+1\">"));
    // Two tags in one token; (int) and (float) casts.
    EXPECT_EQ(expand(e, QStringLiteral("<p a=\"<%=(int)7/2;%>\" b=\"<%=(float)9;%>\">")),
              QStringLiteral("<p a=\"3\" b=\"9\">"));
    // A tag left open at the end of the template stays as written.
    EXPECT_EQ(expand(e, QStringLiteral("x <%=1;%")), QStringLiteral("x <%=1;%"));
}

TEST(TemplateEngine, IfElseWithEmptyAndSetFlagAndNestedFalseSections)
{
    CWebTemplateEngine e;
    const QString tpl =
        QStringLiteral("<ca:if \"$Flag\">A</ca:if><ca:else>B</ca:else>");
    e.SetVariable(QStringLiteral("Flag"), QString());
    EXPECT_EQ(expand(e, tpl), QStringLiteral("B"));
    e.SetVariable(QStringLiteral("Flag"), QStringLiteral("1"));
    EXPECT_EQ(expand(e, tpl), QStringLiteral("A"));
    e.SetVariable(QStringLiteral("Flag"), QStringLiteral("0")); // non-empty: true
    EXPECT_EQ(expand(e, tpl), QStringLiteral("A"));
    // A missing variable is false.
    EXPECT_EQ(expand(e, QStringLiteral("<ca:if \"$Nowhere\">A</ca:if><ca:else>B</ca:else>")), QStringLiteral("B"));

    // A section nested in a false one is false, whatever its own variable.
    e.SetVariable(QStringLiteral("Off"), QString());
    e.SetVariable(QStringLiteral("On"), QStringLiteral("yes"));
    EXPECT_EQ(expand(e, QStringLiteral("1<ca:if \"$Off\">2<ca:if \"$On\">3</ca:if>4</ca:if>5")), QStringLiteral("15"));
    EXPECT_EQ(expand(e, QStringLiteral("1<ca:if \"$On\">2<ca:if \"$On\">3</ca:if>4</ca:if>5")), QStringLiteral("12345"));
    // Unbalanced closing tags change nothing and do not end the output.
    EXPECT_EQ(expand(e, QStringLiteral("a</ca:if></ca:else>b")), QStringLiteral("ab"));
    // Iterator tags nobody drives are dropped.
    EXPECT_EQ(expand(e, QStringLiteral("a<ca:rowiterator>b</ca:rowiterator>")), QStringLiteral("ab"));
}

TEST(TemplateEngine, CommentsScriptsVariablesAndText)
{
    CWebTemplateEngine e;
    e.SetVariable(QStringLiteral("AlbumTitle"), QStringLiteral("Trip"));
    e.SetVariable(QStringLiteral("Creator"), QString());
    e.SetVariable(QStringLiteral("CreatorSite"), QStringLiteral("site"));
    // A comment keeps its text and gets its variables; a control tag in it
    // has no effect.
    EXPECT_EQ(expand(e, QStringLiteral("<!-- $AlbumTitle <ca:if \"$Creator\"> x --><p>y</p>")),
              QStringLiteral("<!-- Trip <ca:if \"\"> x --><p>y</p>"));
    // A script block becomes one blank.
    EXPECT_EQ(expand(e, QStringLiteral("a<% var x = 1 > 2; %>b")), QStringLiteral("a b"));
    // "<" inside parentheses in text starts no tag.
    e.BeginTemplatePage(QStringLiteral("if (a<b) c<i>"));
    WebTemplateToken t;
    ASSERT_TRUE(e.NextTemplateToken(t));
    EXPECT_EQ(t.text, QStringLiteral("if (a<b) c"));
    EXPECT_EQ(t.kind, WebTemplateToken::Text);
    // Longest name first; unknown names stay; a value is not scanned again.
    e.SetVariable(QStringLiteral("ImageLabel"), QStringLiteral("$AlbumTitle costs $5"));
    EXPECT_EQ(expand(e, QStringLiteral("$CreatorSite/$Creator/$Unknown $ImageLabel")),
              QStringLiteral("site//$Unknown $AlbumTitle costs $5"));
    // Quoted parts hide ">" and "<".
    e.BeginTemplatePage(QStringLiteral("<a title=\"x>y<z\" href=\"q\">"));
    ASSERT_TRUE(e.NextTemplateToken(t));
    EXPECT_EQ(t.text, QStringLiteral("<a title=\"x>y<z\" href=\"q\">"));
}

TEST(TemplateEngine, OpenTagsAndQuotesStopAtTheEndAndTheFirstZero)
{
    CWebTemplateEngine e;
    for (const QString& text : {QStringLiteral("<a href=\"never closed"), QStringLiteral("<!-- open"),
                                QStringLiteral("<% script"), QStringLiteral("(open group <b>"),
                                QStringLiteral("<ca:if \""), QStringLiteral("<")}) {
        e.BeginTemplatePage(text);
        int tokens = 0;
        WebTemplateToken t;
        while (e.NextTemplateToken(t))
            ASSERT_LT(++tokens, 10) << text.toStdString();
    }
    QString withZero = QStringLiteral("ab");
    withZero += QChar(0);
    withZero += QStringLiteral("cd");
    EXPECT_EQ(expand(e, withZero), QStringLiteral("ab"));
}

TEST(TemplateEngine, ProcessUntilAMarkerAndSaveAsUtf8WithoutBom)
{
    CWebTemplateEngine e;
    e.BeginTemplatePage(QStringLiteral("head<ca:fileiterator>body</ca:fileiterator>tail"));
    EXPECT_EQ(e.ProcessTemplateUntil(QStringLiteral("<ca:fileiterator>")), 0);
    const int body = e.GetCursor();
    for (int i = 0; i < 2; ++i) {
        e.SetCursor(body);
        EXPECT_EQ(e.ProcessTemplateUntil(QStringLiteral("</ca:fileiterator>")), 0);
    }
    EXPECT_EQ(e.ProcessTemplateUntil(QStringLiteral("<nothing>")), -1);
    EXPECT_EQ(e.GetOutput(), QStringLiteral("headbodybodytail"));

    e.SetVariable(QStringLiteral("T"), QStringLiteral("Ä ü ß €"));
    expand(e, QStringLiteral("$T"));
    const QString path = qfutest::freshDir() + QStringLiteral("/page.html");
    ASSERT_TRUE(e.SaveTemplateOutput(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, QStringLiteral("Ä ü ß €").toUtf8());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}
