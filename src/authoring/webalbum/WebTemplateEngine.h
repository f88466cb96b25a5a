#pragma once
// The template engine of the web album pages. A page template (".htt") is
// HTML with four additions:
//   - variables: "$" followed by the name ($AlbumTitle);
//   - conditional sections: <ca:if "$Name">...</ca:if><ca:else>...</ca:else>,
//     the if part emitted when the variable holds a non-empty value, the
//     else part when the if part was not;
//   - expression tags "<%= ... ;%>" inside markup, replaced by their integer
//     value (see ExpressionEvaluator.h);
//   - script blocks "<% ... %>", each replaced by one blank.
// The iterator tags (<ca:fileiterator>, <ca:rowiterator>, <ca:coliterator>)
// are driven by the page generator, which moves the cursor back to an
// iterator's body for every picture; a control tag nobody takes is dropped.
//
// Variables are replaced in one pass over a token: at each "$" the longest
// variable name found there is replaced, and the inserted value is not
// scanned again. A caption that contains "$ImageID" therefore shows as
// typed, and a name that is part of a longer one (ThumbnailWidth in
// MaximumThumbnailWidth) never takes the longer one's place. Values are
// inserted as they are: whoever sets a variable escapes it for where it goes.
//
// One engine produces one page at a time; the variable table and the last
// closed condition outlive a page (the generator sets what changes).

#include <QString>

#include <map>
#include <vector>

namespace webalbum {

struct WebTemplateToken {
    enum Kind { Control, Script, Comment, Markup, Text };
    Kind kind = Text;
    QString text;
};

class CWebTemplateEngine {
public:
    // --- variables ----------------------------------------------------------
    void SetVariable(const QString& name, const QString& value) { m_variables[name] = value; }
    // The value, or an empty text for a variable never set.
    QString GetVariable(const QString& name) const;
    bool HasVariable(const QString& name) const { return m_variables.count(name) != 0; }

    // --- a page -------------------------------------------------------------
    // Takes the template text (up to its first zero character), moves the
    // cursor to its start, empties the condition stack to one "true" and
    // empties the output.
    void BeginTemplatePage(const QString& templateText);
    // The same template again from its start (the generator's index pages).
    void RestartPage();
    // Reads the token at the cursor and moves past it; false at the end.
    bool NextTemplateToken(WebTemplateToken& token);
    // Applies a control tag to the condition stack, or emits any other token
    // when the top of the stack is true.
    void ProcessTemplateToken(const WebTemplateToken& token);
    // Processes tokens until one contains marker; that one is consumed but
    // not processed. 0 when found, -1 at the end of the text.
    int ProcessTemplateUntil(const QString& marker);
    // Processes every token up to the end of the text.
    void ExpandTemplate();
    // Writes the output as UTF-8 without a byte-order mark, through a
    // temporary file renamed into place. False (why in *error) on failure.
    bool SaveTemplateOutput(const QString& path, QString* error = nullptr) const;

    int GetCursor() const { return m_cursor; }
    void SetCursor(int position) { m_cursor = qBound(0, position, int(m_text.size())); }
    const QString& GetOutput() const { return m_output; }
    void ClearOutput() { m_output.clear(); }
    // Resets the condition stack to one "true" (the generator does it once
    // before its index pages).
    void ResetConditions();

    // The emitting step on its own (variables, expression tags, script
    // blocks), for the generator and the tests.
    QString ExpandToken(const WebTemplateToken& token) const;

private:
    // The variable whose name is the longest one text starts with, or null.
    const std::pair<const QString, QString>* longestNameAt(QStringView text) const;
    QString replaceVariables(const QString& text) const;
    QString replaceBareNames(const QString& text) const;
    QString evaluateExpressionTags(QString text) const;
    bool top() const { return m_conditions.empty() ? true : m_conditions.back(); }

    std::map<QString, QString> m_variables;
    QString m_text;
    int m_cursor = 0;
    QString m_output;
    std::vector<bool> m_conditions;
    bool m_lastClosed = false;
};

} // namespace webalbum
