#include "album/media/AlbumTools.h"

namespace {
ISoundTools* g_soundTools = nullptr;
IPhotoEditor* g_photoEditor = nullptr;
} // namespace

ISoundTools* SoundTools()
{
    return g_soundTools;
}

ISoundTools* SetSoundTools(ISoundTools* tools)
{
    ISoundTools* previous = g_soundTools;
    g_soundTools = tools;
    return previous;
}

IPhotoEditor* PhotoEditor()
{
    return g_photoEditor;
}

IPhotoEditor* SetPhotoEditor(IPhotoEditor* editor)
{
    IPhotoEditor* previous = g_photoEditor;
    g_photoEditor = editor;
    return previous;
}
