#include "burning/view/options/Utf8RoomValidator.h"

#include "platform/core/Utf8Cut.h"

CUtf8RoomValidator::CUtf8RoomValidator(int maxBytes, QObject* parent)
    : QValidator(parent)
    , m_maxBytes(maxBytes)
{
}

QValidator::State CUtf8RoomValidator::validate(QString& input, int& pos) const
{
    if (qfu::Utf8Bytes(input) <= m_maxBytes)
        return Acceptable;
    // The new characters end at the cursor, and the text before the edit
    // fitted: cutting the part before the cursor to what the part after it
    // leaves takes off only new characters.
    const QString after = input.mid(pos);
    const int room = m_maxBytes - qfu::Utf8Bytes(after);
    if (room < 0)
        return Invalid;
    const QString before = qfu::CutToUtf8Bytes(input.left(pos), room);
    input = before + after;
    pos = int(before.size());
    return Acceptable;
}
