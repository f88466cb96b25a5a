#pragma once
// The application's bitmaps from its resource library. The library is a
// folder of the installation content, res/<library name without ".dll">,
// holding one picture per bitmap id: "<id>.png" (or "<id>.bmp"). The library
// name is the application object's ("kzrres_en.dll" unless it sets another).

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QString>

inline constexpr const char* kDefaultResourceLibraryName = "kzrres_en.dll";

void SetResourceLibraryName(const QString& name);
QString GetResourceLibraryName();
// <content>/res/<library name without its ".dll" extension>.
QString GetResourceLibraryFolder();

// Loads bitmap id of the resource library into *bitmap. A missing library
// shows the box "Couldn't load kzrres.dll" (caption "Error", error icon) and
// gives FALSE; a missing bitmap gives FALSE quietly. *bitmap is unchanged on
// failure.
BOOL LoadResourceBitmap(QImage* bitmap, UINT id);
