#pragma once
// The integer arithmetic of the web album page templates: the text of an
// expression tag ("<%= $ImageWidth / 2 ;%>") once its variables have been
// replaced. Numbers, + - * /, parentheses and the two casts "int" (truncate
// toward zero, keep the low 32 bits) and "float" (no change). Operators of
// equal precedence group from the left; the casts bind tighter than * and /,
// so "int 2.5 * 2" is 4.
//
// The evaluator always ends: a character outside the grammar, an unknown
// word, unbalanced parentheses, an operator without its operands or a
// leading minus sign (there is no unary minus) all give 0. A division by
// zero gives 0 as well; nothing is ever divided by zero.

#include <QString>

#include <cstdint>

namespace webalbum {

// The value of expression; 0 for anything malformed.
double EvaluateExpression(const QString& expression);

// value truncated toward zero to a 64-bit integer, of which the low 32 bits
// are kept as a signed number; 0 for values without a 64-bit integer
// (infinities, not-a-number, beyond the 64-bit range).
int32_t LowBitsOfTruncated(double value);

} // namespace webalbum
