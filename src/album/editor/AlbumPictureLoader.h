#pragma once
// The album list's pictures that are not made yet. A photo album's picture is
// the thumbnail of the slide it shows, and a video album's that of its first
// clip; the photo and video lists make them only for the album they show, so
// the other albums of an opened project, or the albums a batch collect made,
// would keep the tile's placeholder until each was visited. The list asks for
// a missing picture as it draws its row, and redraws the row once it is made:
// photos load in the background; a clip's picture is decoded once the
// drawing is done, as the video list makes its clips' pictures.

#include "platform/media/ImageLoadManager.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class CDVDImage;
class CMyListBoxA;

class AlbumPictureLoader : public QObject {
public:
    explicit AlbumPictureLoader(CMyListBoxA* list);

    // The list drew row without its picture: slide has no thumbnail yet. The
    // load starts once the drawing is done; a picture that could not be read
    // is not asked for again until Forget.
    void Want(int row, const CDVDImage& slide);
    // The list drew a video album without the picture of its first clip.
    void WantClipPictures();
    // Forgets the pictures that could not be read (a new project).
    void Forget();
    // Pictures asked for and not delivered yet.
    int PendingCount() const { return int(m_pending.size()); }

private:
    void queueStart();
    void start();
    void makeClipPictures();
    void onLoaded(const ImageLoadResult& result);

    CMyListBoxA* m_list;
    CImageLoadManager m_loader{1};
    // Asked and not delivered: path -> (row when asked, rotation asked for).
    QHash<QString, ImageLoadItem> m_pending;
    QSet<QString> m_unreadable;
    bool m_startQueued = false;
    bool m_clipsWanted = false;
};
