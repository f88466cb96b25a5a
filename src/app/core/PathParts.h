#pragma once
// A file path split into its parts (folder, name, extension), with small
// questions about the file: its folder, its type name, whether it exists.
// There are no drive letters here: the drive part is always empty.

#include "platform/core/WinTypes.h"

#include <QString>

class CPathParts {
public:
    explicit CPathParts(const QString& path);
    virtual ~CPathParts() = default;

    const QString& GetPath() const { return m_path; }
    const QString& GetDrive() const { return m_drive; }
    // The folder with its trailing '/' ("/a/b/" for "/a/b/c.jpg"; "" for "c.jpg").
    const QString& GetFolder() const { return m_folder; }
    // The name without its extension ("archive.tar" for "archive.tar.gz").
    const QString& GetName() const { return m_name; }
    // The extension with its leading dot (".gz"), empty when there is none.
    const QString& GetExtension() const { return m_ext; }

    // Drive and folder: the folder that holds the file.
    QString GetFolderPath() const;
    // The type name a file manager shows (from the MIME database).
    QString GetTypeName() const;
    // TRUE when the path names an existing file or folder; the root always exists.
    BOOL Exists() const;

private:
    QString m_path;
    QString m_drive;
    QString m_folder;
    QString m_name;
    QString m_ext;
};
