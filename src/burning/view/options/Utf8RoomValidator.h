#pragma once
// Holds a line edit's text to a room counted in bytes of UTF-8, the way a
// disc image counts its volume texts ("Ä" takes two). Typed or pasted text
// that would overflow the room loses its end at the cursor, as a maximum
// length in characters cuts an insertion; the text already there stays. No
// character is cut in half.

#include <QValidator>

class CUtf8RoomValidator : public QValidator {
    Q_OBJECT
public:
    CUtf8RoomValidator(int maxBytes, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    int m_maxBytes;
};
