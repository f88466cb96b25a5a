#pragma once
// The caption (subtitle) font of a photo album: a TrueType font file, the
// character set of the subtitle files and a size. Subtitle files are written
// in UTF-8, so "UTF-8" is the one character set offered.

#include "platform/core/WinTypes.h"
#include "datamodel/DataModelTypes.h"

#include <QString>

class CDVDSubtitleFont {
public:
    // The default font: the system's DejaVu Sans (or the first TrueType file
    // of the system font folder), "UTF-8", size 28.
    CDVDSubtitleFont();

    QString Get_strCharset() const { return m_charset; }
    void Set_strCharset(const QString& charset) { m_charset = charset; }
    // Full path of the TrueType file.
    QString Get_strFontFileName() const { return m_fontFile; }
    void Set_strFontFileName(const QString& path) { m_fontFile = path; }
    int Get_nFontSize() const { return m_size; }
    void Set_nFontSize(int size) { m_size = size; }

    bool operator==(const CDVDSubtitleFont&) const = default;

    // The character set names offered, in list order.
    static CStringArray GetCharsetInfoArray();
    // The list position of a name (letter case ignored), -1 when unknown.
    static int GetCharsetIndex(const QString& name);
    // The name at a list position, empty when out of range.
    static QString GetCharsetNameFromIndex(int index);
    // The folder whose "*.ttf" files the font lists show: the first existing
    // of the system's DejaVu, Liberation and FreeFont folders, else
    // "/usr/share/fonts/truetype". Without a trailing slash.
    static QString GetSystemFontDirectory();

private:
    QString m_charset;
    QString m_fontFile;
    int m_size = 28;
};
