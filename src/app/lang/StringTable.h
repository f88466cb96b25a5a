#pragma once
// The program's own string table: the English text of every string id the
// program loads, compiled into the program. The language files translate
// these texts (LoadLangString); a few texts are always shown from here, as
// their callers say.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>

// The English text of a string id; empty when the table has none.
QString LoadResString(UINT id);

// Every id the table holds, ascending.
QList<UINT> ResStringIds();
