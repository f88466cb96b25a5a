#pragma once
// The effects of a photo album as players: its title, its credits and its
// theme overlay, made from the album's effect records (CAlbumEffect). The
// slideshow renderers draw through these; CAlbumEffect's own frame calls are
// a frame-by-frame front end over them.

#include "mediaplatform/effects/EffectPlayer.h"

#include "datamodel/AlbumEffect.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <memory>

namespace effects {

enum class Sequence { Title, Credit };

// The effect variables of a record: "mytitle" (the record's text, or
// defaultText when it has none), "font_size" (only for sizes above 20 and below
// 150), "backgroundColor" and "font_color" ("0xRRGGBB").
QHash<QString, QString> recordVariables(const TITLE_EFFECT_RECORD& record, const QString& defaultText);

// The effect file a record names. A stored path that no longer exists (a
// project from another installation) is looked up by its file name in the
// content folder's "title/effects" or "credit/effects". Empty when not found.
QString resolveEffectFile(const QString& stored, Sequence sequence);

// The same for a theme's effect file, looked up in "theme/effects".
QString resolveThemeEffectFile(const QString& stored);

// The player of the album's title or credits at size and fps, lasting the
// record's duration; null when the album has none. A missing or broken effect
// file falls back to the plain built-in effect, so the frames announced for
// the sequence are always drawn.
std::unique_ptr<EffectPlayer> makeSequencePlayer(const CAlbumEffect& album, Sequence sequence, QSize size,
                                                 int fps);

// The player of the album's theme overlay; null without a theme or when its
// effect file (resolved as above) cannot be read.
std::unique_ptr<EffectPlayer> makeThemePlayer(const CAlbumEffect& album, QSize size, int fps);

} // namespace effects
