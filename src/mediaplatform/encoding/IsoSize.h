#pragma once
// The size of the ISO image of a DVD-Video folder, asked of genisoimage
// before the image is made (the image itself streams from genisoimage into
// the burning library's disc image writer or burn engine).

#include "mediaplatform/encoding/DvdToolOptions.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

// The image size of dvdFolder in 2048-byte sectors (genisoimage -print-size,
// run in the folder); -1 on failure with the reason in why.
long long QueryIsoSize(const QString& dvdFolder, const dvdenc::IsoImageOptions& options,
                       qfu::ManualResetEvent* cancelEvent, QString* why = nullptr);
