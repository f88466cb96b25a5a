#pragma once
// The file form of one root of the settings store (a JSON document, described
// in docs/settings-store.md) and the stamp that tells whether another process
// replaced the file since it was last read.

#include "platform/registry/RegistryTree.h"

#include <QString>

namespace qfu::reg {

// Identity of a file version. Every write replaces the file by renaming a new
// one over it, so a different inode, change time or size means "re-read".
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 changeNs = 0;
    qint64 modifyNs = 0;
    qint64 size = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path);

// Reads the tree of a root from path into *root. A missing file is an empty
// tree. False (with *error) when the file cannot be read or is not a store file;
// *root is then empty.
bool readTreeFile(const QString& path, Key* root, QString* error);

// Writes the tree atomically (a temporary file renamed over path). False (with
// *error) when the file could not be written; the old file is then untouched.
bool writeTreeFile(const QString& path, const QString& rootName, const Key& root, QString* error);

// The bytes of the document writeTreeFile writes; used by it and by tests.
QByteArray encodeTree(const QString& rootName, const Key& root);
bool decodeTree(const QByteArray& bytes, Key* root, QString* error);

} // namespace qfu::reg
