#include "authoring/webalbum/ExpressionEvaluator.h"

#include <cmath>
#include <optional>
#include <vector>

namespace webalbum {

namespace {

enum class Kind { Number, Plus, Minus, Times, Divide, Open, Close, Int, Float };

struct Token {
    Kind kind;
    double value = 0;
};

int precedence(Kind k)
{
    switch (k) {
    case Kind::Plus:
    case Kind::Minus:
        return 1;
    case Kind::Times:
    case Kind::Divide:
        return 2;
    case Kind::Int:
    case Kind::Float:
        return 3;
    default:
        return 4;
    }
}

// Reads the tokens; nothing on a character outside the grammar.
std::optional<std::vector<Token>> tokenise(const QString& text)
{
    std::vector<Token> out;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        switch (c.unicode()) {
        case '+': out.push_back({Kind::Plus}); ++i; continue;
        case '-': out.push_back({Kind::Minus}); ++i; continue;
        case '*': out.push_back({Kind::Times}); ++i; continue;
        case '/': out.push_back({Kind::Divide}); ++i; continue;
        case '(': out.push_back({Kind::Open}); ++i; continue;
        case ')': out.push_back({Kind::Close}); ++i; continue;
        case 'i':
        case 'I':
            // The word "int": three characters, whatever they are.
            out.push_back({Kind::Int});
            i += 3;
            continue;
        case 'f':
        case 'F':
            out.push_back({Kind::Float});
            i += 5;
            continue;
        default:
            break;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // A digit and then any run of digits and points; the value is
            // the longest prefix with at most one point ("1.5.2" is 1.5).
            int end = i + 1;
            while (end < n && ((text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9'))
                               || text[end] == QLatin1Char('.')))
                ++end;
            int valueEnd = i;
            bool point = false;
            while (valueEnd < end) {
                if (text[valueEnd] == QLatin1Char('.')) {
                    if (point)
                        break;
                    point = true;
                }
                ++valueEnd;
            }
            out.push_back({Kind::Number, text.mid(i, valueEnd - i).toDouble()});
            i = end;
            continue;
        }
        return std::nullopt;
    }
    return out;
}

// Operators to postfix order with an operator stack.
std::vector<Token> toPostfix(const std::vector<Token>& tokens)
{
    std::vector<Token> out;
    std::vector<Token> stack;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Kind::Number:
            out.push_back(t);
            break;
        case Kind::Open:
            stack.push_back(t);
            break;
        case Kind::Close:
            while (!stack.empty() && stack.back().kind != Kind::Open) {
                out.push_back(stack.back());
                stack.pop_back();
            }
            if (!stack.empty())
                stack.pop_back(); // the "(" goes, and so does the ")"
            break;
        default:
            while (!stack.empty() && stack.back().kind != Kind::Open
                   && precedence(stack.back().kind) >= precedence(t.kind)) {
                out.push_back(stack.back());
                stack.pop_back();
            }
            stack.push_back(t);
            break;
        }
    }
    while (!stack.empty()) {
        out.push_back(stack.back());
        stack.pop_back();
    }
    return out;
}

std::optional<double> evaluatePostfix(const std::vector<Token>& postfix)
{
    std::vector<double> stack;
    for (const Token& t : postfix) {
        switch (t.kind) {
        case Kind::Number:
            stack.push_back(t.value);
            break;
        case Kind::Int:
            if (stack.empty())
                return std::nullopt;
            stack.back() = double(LowBitsOfTruncated(stack.back()));
            break;
        case Kind::Float:
            if (stack.empty())
                return std::nullopt;
            break;
        case Kind::Plus:
        case Kind::Minus:
        case Kind::Times:
        case Kind::Divide: {
            if (stack.size() < 2)
                return std::nullopt;
            const double right = stack.back();
            stack.pop_back();
            const double left = stack.back();
            double r = 0;
            if (t.kind == Kind::Plus)
                r = left + right;
            else if (t.kind == Kind::Minus)
                r = left - right;
            else if (t.kind == Kind::Times)
                r = left * right;
            else
                r = right == 0 ? 0.0 : left / right;
            stack.back() = r;
            break;
        }
        default:
            // A "(" left over from unbalanced parentheses.
            return std::nullopt;
        }
    }
    if (stack.empty())
        return std::nullopt;
    return stack.back();
}

} // namespace

int32_t LowBitsOfTruncated(double value)
{
    // 2^63: beyond it (and for infinities and not-a-number) there is no
    // 64-bit integer to take the low bits of.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return 0;
    const auto whole = static_cast<int64_t>(value); // truncates toward zero
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(whole)));
}

double EvaluateExpression(const QString& expression)
{
    const std::optional<std::vector<Token>> tokens = tokenise(expression);
    if (!tokens)
        return 0;
    const std::optional<double> value = evaluatePostfix(toPostfix(*tokens));
    if (!value || !std::isfinite(*value))
        return 0;
    return *value;
}

} // namespace webalbum
