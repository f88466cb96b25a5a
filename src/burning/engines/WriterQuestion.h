#pragma once
// The question "No DVD writer was found ... open the support website?" is
// asked once: the answer is remembered in the settings ("General" /
// "NoWriterAskedFor", the engine it was asked for), so a machine without a
// writer (most laptops) is not asked at every start. It is asked again when
// the engine changes, or after a writer was found (which forgets the answer).

#include <QString>

class QWidget;

namespace writerquestion {

// The engines the question can be about; the names are what is stored.
inline const QString kNeroApi = QStringLiteral("NeroAPI");
inline const QString kOwnEngine = QStringLiteral("libburn");
inline const QString kIntegrated = QStringLiteral("integrated");

// TRUE when the question is due for engine: it was not answered for it yet.
bool IsDue(const QString& engine);
// The question was answered for engine.
void Remember(const QString& engine);
// A writer was found: the next missing writer is asked about again.
void Forget();

} // namespace writerquestion
