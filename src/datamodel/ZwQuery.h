#pragma once
// File helpers that encode and burn runs use on files the program itself may
// still hold open: delete a file by name, and release the program's own
// handles on it first. On this platform an open file never blocks deleting or
// replacing it, and the data model keeps no file open between calls, so
// releasing has nothing to do; deleting is real.

#include "platform/core/WinTypes.h"

#include <QString>

class CZwQuery {
public:
    // Deletes the file. TRUE when it is gone afterwards (also when it was not
    // there). The flag is unused (1).
    static BOOL DeleteFileFromFileName(const QString& path, int flag = 1);
    // Releases the data model's own handles on the file: TRUE (none are kept
    // open between calls). The flag is unused (1).
    static BOOL CloseFileHandleFromFileName(const QString& path, int flag = 1);
};
