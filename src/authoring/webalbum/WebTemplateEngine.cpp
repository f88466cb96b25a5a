#include "authoring/webalbum/WebTemplateEngine.h"

#include "authoring/webalbum/ExpressionEvaluator.h"
#include "platform/core/AtomicFile.h"

namespace webalbum {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The condition name of an if tag: after its first double quote, one
// character (the "$" templates write) is skipped, then the run of letters.
QString conditionName(const QString& tag)
{
    const int quote = int(tag.indexOf(QLatin1Char('"')));
    if (quote < 0)
        return {};
    int i = quote + 2;
    const int start = i;
    while (i < tag.size() && isAsciiLetter(tag[i]))
        ++i;
    return start < tag.size() ? tag.mid(start, i - start) : QString();
}

} // namespace

QString CWebTemplateEngine::GetVariable(const QString& name) const
{
    const auto it = m_variables.find(name);
    return it == m_variables.end() ? QString() : it->second;
}

void CWebTemplateEngine::BeginTemplatePage(const QString& templateText)
{
    const int zero = int(templateText.indexOf(QChar(0)));
    m_text = zero < 0 ? templateText : templateText.left(zero);
    RestartPage();
    ResetConditions();
}

void CWebTemplateEngine::RestartPage()
{
    m_cursor = 0;
    m_output.clear();
}

void CWebTemplateEngine::ResetConditions()
{
    m_conditions.assign(1, true);
}

bool CWebTemplateEngine::NextTemplateToken(WebTemplateToken& token)
{
    const int n = int(m_text.size());
    int i = m_cursor;
    if (i >= n)
        return false;
    const int start = i;
    const QChar c = m_text[i];
    if (isBlank(c)) {
        while (i < n && isBlank(m_text[i]))
            ++i;
        token.kind = WebTemplateToken::Text;
    } else if (c == QLatin1Char('<')) {
        const QStringView after = QStringView(m_text).mid(i + 1);
        if (after.startsWith(QLatin1String("ca:")) || after.startsWith(QLatin1String("/ca")))
            token.kind = WebTemplateToken::Control;
        else if (after.startsWith(QLatin1Char('%')) && !after.mid(1).startsWith(QLatin1Char('=')))
            token.kind = WebTemplateToken::Script;
        else
            token.kind = WebTemplateToken::Markup;
        ++i;
        if (after.startsWith(QLatin1String("!--"))) {
            // A comment runs to the ">" of its "-->".
            token.kind = WebTemplateToken::Comment;
            i = start + 4;
            while (i < n && !(m_text[i] == QLatin1Char('>') && m_text[i - 1] == QLatin1Char('-')
                              && m_text[i - 2] == QLatin1Char('-')))
                ++i;
        }
        const bool script = token.kind == WebTemplateToken::Script;
        while (i < n) {
            const QChar d = m_text[i];
            if (d == QLatin1Char('"')) {
                // A quoted part runs to the next quote, whatever it holds.
                ++i;
                while (i < n && m_text[i] != QLatin1Char('"'))
                    ++i;
                if (i < n)
                    ++i;
                continue;
            }
            if (d == QLatin1Char('>') && (!script || m_text[i - 1] == QLatin1Char('%'))) {
                ++i;
                break;
            }
            ++i;
        }
    } else {
        // Text runs to the next "<"; a parenthesis group is copied whole, so
        // the "<" of "if (a<b)" starts no tag.
        while (i < n && m_text[i] != QLatin1Char('<')) {
            if (m_text[i] == QLatin1Char('(')) {
                while (i < n && m_text[i] != QLatin1Char(')'))
                    ++i;
                if (i < n)
                    ++i;
                continue;
            }
            ++i;
        }
        token.kind = WebTemplateToken::Text;
    }
    token.text = m_text.mid(start, i - start);
    m_cursor = i;
    return true;
}

void CWebTemplateEngine::ProcessTemplateToken(const WebTemplateToken& token)
{
    if (token.kind == WebTemplateToken::Control) {
        const QString& tag = token.text;
        if (tag.contains(QLatin1String("<ca:if"))) {
            const auto it = m_variables.find(conditionName(tag));
            const bool set = it != m_variables.end() && !it->second.isEmpty();
            m_conditions.push_back(set ? top() : false);
        } else if (tag.contains(QLatin1String("<ca:else>"))) {
            m_conditions.push_back(m_lastClosed ? false : top());
        } else if (tag.contains(QLatin1String("</ca:else>"))) {
            // The first entry stays: an unbalanced close changes nothing.
            if (m_conditions.size() > 1)
                m_conditions.pop_back();
        } else if (tag.contains(QLatin1String("</ca:if>"))) {
            if (m_conditions.size() > 1) {
                m_lastClosed = m_conditions.back();
                m_conditions.pop_back();
            }
        }
        return;
    }
    if (top())
        m_output += ExpandToken(token);
}

int CWebTemplateEngine::ProcessTemplateUntil(const QString& marker)
{
    WebTemplateToken token;
    while (NextTemplateToken(token)) {
        if (token.text.contains(marker))
            return 0;
        ProcessTemplateToken(token);
    }
    return -1;
}

void CWebTemplateEngine::ExpandTemplate()
{
    WebTemplateToken token;
    while (NextTemplateToken(token))
        ProcessTemplateToken(token);
}

QString CWebTemplateEngine::ExpandToken(const WebTemplateToken& token) const
{
    if (token.kind == WebTemplateToken::Script)
        return QStringLiteral(" ");
    QString text = token.text.contains(QLatin1Char('$')) ? replaceVariables(token.text) : token.text;
    if (token.kind == WebTemplateToken::Markup)
        text = evaluateExpressionTags(text);
    return text;
}

const std::pair<const QString, QString>* CWebTemplateEngine::longestNameAt(QStringView text) const
{
    const std::pair<const QString, QString>* best = nullptr;
    for (const auto& v : m_variables)
        if (!v.first.isEmpty() && text.startsWith(v.first) && (!best || v.first.size() > best->first.size()))
            best = &v;
    return best;
}

QString CWebTemplateEngine::replaceVariables(const QString& text) const
{
    QString out;
    out.reserve(text.size());
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const int dollar = int(text.indexOf(QLatin1Char('$'), i));
        if (dollar < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, dollar - i);
        const auto* best = longestNameAt(QStringView(text).mid(dollar + 1));
        if (best) {
            out += best->second;
            i = dollar + 1 + int(best->first.size());
        } else {
            out += QLatin1Char('$');
            i = dollar + 1;
        }
    }
    return out;
}

QString CWebTemplateEngine::replaceBareNames(const QString& text) const
{
    QString out;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const auto* best = longestNameAt(QStringView(text).mid(i));
        if (best) {
            out += best->second;
            i += int(best->first.size());
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

QString CWebTemplateEngine::evaluateExpressionTags(QString text) const
{
    for (;;) {
        const int open = int(text.indexOf(QLatin1String("<%=")));
        if (open < 0)
            break;
        const int close = int(text.indexOf(QLatin1String(";%>"), open));
        if (close < 0)
            break;
        const QString tag = text.mid(open, close + 3 - open);
        QString expression = replaceBareNames(tag);
        int a = 0;
        int b = int(expression.size());
        while (a < b && QStringView(u"<%=").contains(expression[a]))
            ++a;
        while (b > a && QStringView(u";%>").contains(expression[b - 1]))
            --b;
        expression = expression.mid(a, b - a);
        expression.replace(QLatin1String("(int)"), QLatin1String("int"));
        expression.replace(QLatin1String("(float)"), QLatin1String("float"));
        const int32_t value = LowBitsOfTruncated(EvaluateExpression(expression));
        // The number holds no "<%=", so every round removes one tag at least.
        text.replace(tag, QString::number(value));
    }
    return text;
}

bool CWebTemplateEngine::SaveTemplateOutput(const QString& path, QString* error) const
{
    return qfu::writeFileAtomically(path, m_output.toUtf8(), error);
}

} // namespace webalbum
