#pragma once
// The project file's value codecs and record readers and writers in XML,
// shared by the writer and the reader of the project file
// (ProjectFile.cpp). A missing or damaged value reads as its default; an
// out-of-range number is held to its range, said in the log.

#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DataModelTypes.h"
#include "datamodel/ProjectOptions.h"
#include "platform/core/Utf8Cut.h"
#include "platform/log/Log.h"

#include <QString>

#include <pugixml.hpp>

namespace projectfile {

QString qtext(const char* s);
COLORREF parseColour(const char* s, COLORREF def);
double parseDouble(const char* s, double def);

void put(pugi::xml_node n, const char* name, const QString& v);
void put(pugi::xml_node n, const char* name, const char* v);
void put(pugi::xml_node n, const char* name, long long v);
void putColour(pugi::xml_node n, const char* name, COLORREF c);
void putDouble(pugi::xml_node n, const char* name, double v);
void putText(pugi::xml_node parent, const char* name, const QString& text);

QString getText(pugi::xml_node n, const char* name);
// The folder a relative media path of the file being read is taken from;
// empty outside a read.
void SetProjectFolder(const QString& folder);
QString getPath(pugi::xml_node n, const char* name);
qint64 bounded(pugi::xml_node n, const char* name, qint64 v, qint64 lo, qint64 hi);
qint64 parseWhole(pugi::xml_node n, const char* name, qint64 def);
int getInt(pugi::xml_node n, const char* name, int def, int lo, int hi);
qint64 getInt64(pugi::xml_node n, const char* name, qint64 def, qint64 lo, qint64 hi);
BOOL getFlag(pugi::xml_node n, const char* name, BOOL def);
COLORREF getColour(pugi::xml_node n, const char* name, COLORREF def);
double getDouble(pugi::xml_node n, const char* name, double def, double lo, double hi);
QString childText(pugi::xml_node parent, const char* name);

template <std::size_t N>
void cutOptionText(char (&field)[N], int bytes, const char* name)
{
    const QString text = GetOptionsText(field);
    const QString cut = qfu::CutToUtf8Bytes(text, bytes);
    if (cut == text)
        return;
    LogPrintf("Project file: %s is longer than %d bytes and is cut", name, bytes);
    SetOptionsText(field, cut);
}

void writeFileList(pugi::xml_node parent, const char* name, const CStringArray& files);
CStringArray readFileList(pugi::xml_node parent, const char* name);

void writeMenuFont(pugi::xml_node n, const _DiscMenuFont& f);
void readMenuFont(pugi::xml_node n, _DiscMenuFont& f);
void writeTextFont(pugi::xml_node n, const _DVDImageTextFont& f);
void readTextFont(pugi::xml_node n, _DVDImageTextFont& f);
void writeEffectRecord(pugi::xml_node n, const TITLE_EFFECT_RECORD& r);
void readEffectRecord(pugi::xml_node n, TITLE_EFFECT_RECORD& r);
void writeIntensity(pugi::xml_node n, const _tagPhotoIntensityParam& i);
void readIntensity(pugi::xml_node n, _tagPhotoIntensityParam& i);
void writeClip(pugi::xml_node n, const _AUDIO_SOURCE& a);
_AUDIO_SOURCE readClip(pugi::xml_node n);
void writeSprites(pugi::xml_node parent, const CDVDImageSpriteArray& sprites);
void readSprites(pugi::xml_node parent, CDVDImageSpriteArray& sprites, CDVDImage* photo);
void writePosition(pugi::xml_node n, const char* prefix, const PanZoomPosition& p);
PanZoomPosition readPosition(pugi::xml_node n, const char* prefix);
void writeAlbumCommon(pugi::xml_node n, const CDVDAlbumBase& a);
void readAlbumCommon(pugi::xml_node n, CDVDAlbumBase& a);

} // namespace projectfile
