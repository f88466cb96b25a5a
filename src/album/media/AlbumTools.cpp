#include "album/media/AlbumTools.h"

namespace {

ISoundTools* g_soundTools = nullptr;
IPhotoEditor* g_photoEditor = nullptr;

// Puts value in slot; returns what was there.
template <class T>
T* exchange(T*& slot, T* value)
{
    T* previous = slot;
    slot = value;
    return previous;
}

} // namespace

ISoundTools* SoundTools()
{
    return g_soundTools;
}

ISoundTools* SetSoundTools(ISoundTools* tools)
{
    return exchange(g_soundTools, tools);
}

IPhotoEditor* PhotoEditor()
{
    return g_photoEditor;
}

IPhotoEditor* SetPhotoEditor(IPhotoEditor* editor)
{
    return exchange(g_photoEditor, editor);
}
