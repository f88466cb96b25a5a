#pragma once
// The transition catalogue: the process-wide, ordered list of every transition
// slides can use, built once at start-up from the transition library's
// built-ins and the plug-in libraries of the content folder "Transition", and
// read-only afterwards. An entry's position is its transition number.
//
// Names are "<own name>[<source>]": the source is "Pellary" for built-ins and
// the plug-in library's file name without extension (Sparkle.so offering
// "Stars" gives "Stars[Sparkle]"). That full name is how projects store a
// transition.

#include "platform/core/WinTypes.h"
#include "mediaplatform/pellary/Transition.h"

#include <QImage>
#include <QList>
#include <QString>

class CDVDAlbumImage;

struct TransitionEntry {
    QString name;                        // "name[source]", trimmed
    QImage icon;                         // 40 x 30, null without an icon strip
    TransitionFactory factory = nullptr;
};

// The catalogue, in registration order.
const QList<TransitionEntry*>& GetTransitionList();

// The name without its source label: the text before the last "[" (all of it
// when there is none), trimmed. "A[b][c]" gives "A[b]".
QString GetTransitionDisplayName(const QString& name);

// Empties factories and appends every entry's factory in catalogue order. The
// album is not consulted. TRUE.
BOOL GetTransitionFactories(const CDVDAlbumImage* album, QList<TransitionFactory>& factories);

// The factory of the first entry whose trimmed name equals the trimmed name,
// ignoring letter case; null for an empty name or when nothing matches.
TransitionFactory FindTransitionByName(const QString& name);

// Registers the transition library's built-ins. TRUE.
BOOL LoadBuiltinTransitions();

// Registers the transitions of every plug-in library "Transition/*.so" of the
// content folder, in file-name order. A library that does not load is logged
// ("Load DLL %s Error! ErrNo=%u") and skipped; one without the entry point is
// unloaded and skipped. FALSE when the content folder is unknown.
BOOL LoadPluginTransitions();

// Deletes every entry and unloads every plug-in library.
void UnloadTransitions();

// Loads "images/trans_icon.bmp" of the content folder into strip. FALSE when
// it cannot be loaded (strip is then null).
BOOL LoadTransitionIconStrip(QImage& strip);

// Cell n (40 x 30, numbered row by row from the top left) of the strip; a
// number past the last cell takes cell 0. Null when the strip is narrower than
// one cell.
QImage CutTransitionIcon(const QImage& strip, int n);

// The file name of the icon strip inside the content folder.
inline constexpr const char* kTransitionIconStrip = "images/trans_icon.bmp";
