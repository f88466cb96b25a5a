#pragma once
// The recent-file list: at most a fixed number of project paths, the latest
// first, kept in the settings section "Recent File List" as "File1",
// "File2", ... and shown as the items of the File menu's "Recent Files"
// popup (commands from the first id upwards). Paths are identities: they
// are compared exactly and stored as given.

#include "platform/core/WinTypes.h"

#include <QString>
#include <QStringList>

class QMenu;

class CRecentFileList {
public:
    CRecentFileList(UINT firstCommand, const QString& section, const QString& entryFormat, int maxSize);

    int GetSize() const { return int(m_paths.size()); }
    int GetMaxSize() const { return m_maxSize; }
    QString operator[](int index) const { return m_paths.value(index); }
    const QStringList& Paths() const { return m_paths; }

    // Puts path first (taking it out where it was); the last one drops out
    // when the list is full. An empty path is ignored.
    void Add(const QString& path);
    void Remove(int index);

    // The section's "File1" .. values (empty ones end the list).
    void ReadList();
    // Writes the list and deletes the values past its end.
    void WriteList() const;

    // Fills a popup: one item per path ("&1 path" ...) with the commands
    // from the first one; an empty list keeps one disabled item.
    void UpdateMenu(QMenu* popup) const;

private:
    UINT m_firstCommand;
    QString m_section;
    QString m_entryFormat;
    int m_maxSize;
    QStringList m_paths;
};
