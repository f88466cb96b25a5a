#pragma once
// What a run says to the user, without speaking any language itself: a
// string id of the language files and the values of the format's
// conversions ("%d", "%s"), which the run's dialog translates; or, with no
// string id, a text to show as it stands (a tool's own error line). A run
// never loads a translated text: it may run without any window or language.

#include "platform/core/WinTypes.h"

#include <QMetaType>
#include <QString>
#include <QVariantList>

struct RunText {
    UINT stringId = 0;
    QVariantList args; // the conversions' values, in order
    QString literal;   // shown as it stands when stringId is 0
    // A question's window title: a string id, else a text as it stands;
    // neither: the product's title.
    UINT captionId = 0;
    QString captionText;

    static RunText id(UINT stringId, QVariantList args = {}) { return RunText{stringId, std::move(args), {}, 0, {}}; }
    static RunText text(const QString& literal) { return RunText{0, {}, literal, 0, {}}; }
    bool isEmpty() const { return stringId == 0 && literal.isEmpty(); }
};

// Why a run ended early. The message is what the user reads; detail is the
// cause in the log's words (a tool's exit, a file name), shown as well
// where the dialog has room for it. close: the run cannot go on at all and
// its window closes after the message; otherwise the window stays with a
// Close button.
struct RunFailure {
    RunText message;
    QString detail;
    bool close = false;
};

Q_DECLARE_METATYPE(RunText)
Q_DECLARE_METATYPE(RunFailure)
