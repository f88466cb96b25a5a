#pragma once
// A video album: video clips (_DV_LIST_ITEM_DATA) in play order, each with an
// in and an out point. The album owns its clip records; RemoveVideoItemData
// hands records back to the caller, who frees them (FreeVideoItemData) or adds
// them to another album (AddVideoItemData).

#include "datamodel/DVDAlbumBase.h"

#include <QImage>
#include <QList>

class CTimelineProject;

// The in and out points of a clip, in milliseconds of the file.
struct _DV_TIMING {
    qint64 nInPoint = 0;
    qint64 nOutPoint = 0;
    bool operator==(const _DV_TIMING&) const = default;
};

// One clip of a video album.
struct _DV_LIST_ITEM_DATA {
    QString strPathName;       // the clip file
    QString strOrgPathName;    // the path as the user picked it (usually the same)
    qint64 llFileSize = 0;     // bytes at probing time
    int nVideoWidth = 0;
    int nVideoHeight = 0;
    int nFpsNum = 25;          // frame rate as a fraction
    int nFpsDen = 1;
    qint64 nDuration = 0;      // length of the whole file (ms)
    double dAspect = 0.0;      // display aspect ratio
    QString strCodec;          // video codec name
    BOOL bDV = FALSE;          // a DV clip (codec "dvvideo")
    BOOL bHasAudio = FALSE;
    _DV_TIMING timing;         // in and out point (ms)
    QImage thumbnail;          // a picture of the clip (null until made)

    qint64 ClipLength() const { return timing.nOutPoint > timing.nInPoint ? timing.nOutPoint - timing.nInPoint : 0; }
    // Makes the clip's picture when it has none (clips read from a project
    // file come without one): a second after the in point, or the middle of
    // a shorter clip, fitted in the video list's tile (decoding the file, so
    // on the caller's thread and at its cost). FALSE when the clip cannot be
    // decoded; the picture then stays null.
    BOOL MakeThumbnail();
};

class CDVDAlbumMovie : public CDVDAlbumBase {
public:
    explicit CDVDAlbumMovie(CDVDProject* project);
    // A deep copy of other (settings and clips) for project.
    CDVDAlbumMovie(const CDVDAlbumMovie& other, CDVDProject* project);
    ~CDVDAlbumMovie() override;

    BOOL IsMovieAlbum() const override { return TRUE; }

    int Get_nVideoItemCount() const { return int(m_items.size()); }
    _DV_LIST_ITEM_DATA* Get_pVideoItemData(int index) const;
    int IndexOfVideoItem(const _DV_LIST_ITEM_DATA* item) const;

    // Probes path and inserts a clip before `before` (appends when null or
    // not in the album): in point 0, out point the clip's length, a thumbnail
    // from its first second. orgPath is kept as given; the flag is unused
    // (0). Null (nothing added) when the file is not a decodable video.
    _DV_LIST_ITEM_DATA* InsertVideoFile(const QString& path, const QString& orgPath,
                                        _DV_LIST_ITEM_DATA* before, int flag = 0);
    // Appends records: the records themselves (bCopy 0; ownership passes to
    // the album) or copies (bCopy 1). Returns the number added.
    int AddVideoItemData(const QList<_DV_LIST_ITEM_DATA*>& items, int bCopy = 0);
    // Appends a ready record (as the project file stores it); takes ownership.
    BOOL AddVideoItemData(_DV_LIST_ITEM_DATA* item);
    // Takes records out and hands them to the caller (not freed). FALSE /
    // 0 when not held.
    BOOL RemoveVideoItemData(_DV_LIST_ITEM_DATA* item);
    int RemoveVideoItemData(const QList<_DV_LIST_ITEM_DATA*>& items);
    // Frees a record that no album holds (flag unused, 1).
    static void FreeVideoItemData(_DV_LIST_ITEM_DATA* item, int flag = 1);
    // Moves records of this album just before `before` (end when null).
    BOOL MoveVideoItemPos(_DV_LIST_ITEM_DATA* before, const QList<_DV_LIST_ITEM_DATA*>& items);
    // Inserts copies of items before `before` (end when null); the copies are
    // appended to newItems when given. Returns the number of copies.
    int DuplicateVideoItemToPos(const QList<_DV_LIST_ITEM_DATA*>& items,
                                _DV_LIST_ITEM_DATA* before,
                                QList<_DV_LIST_ITEM_DATA*>* newItems);
    // Sets a clip's in and out point (clamped into the file, out > in).
    BOOL SetVideoItemInOut(_DV_LIST_ITEM_DATA* item, qint64 inMs, qint64 outMs);

    // Milliseconds of all clips (out - in summed).
    qint64 GetAlbumDuration() const;
    // isDV: every clip is DV (and there is at least one); isPAL: the first
    // clip has 576 lines or 25 frames per second.
    void GetIsDVVideoAndPALFlag(BOOL& isDV, BOOL& isPAL) const;
    // The album's interlaced switch (field order for the encoders).
    BOOL Get_bInterlaced() const { return m_interlaced; }
    void Set_bInterlaced(BOOL on);

    // Puts the album's clips and music on a timeline for playback or
    // encoding. Implemented with video album encoding (see
    // docs/project-format.md).
    BOOL AddStaffToTimeline(CTimelineProject* timeline, int video, int audio, int flag);

    // The program's routine that inserts video files into an album with its
    // user messages (registered at start-up) and its caller.
    using InsertVideoFilesProc = _DV_LIST_ITEM_DATA* (*)(CDVDAlbumBase* album,
                                                          _DV_LIST_ITEM_DATA* before,
                                                          const QString& path, int flag);
    static void SetProcInsertVideoFilesFuncPtr(InsertVideoFilesProc proc);
    static InsertVideoFilesProc GetProcInsertVideoFilesFuncPtr();

    CStringArray GetReferencedFiles() const override;

private:
    QList<_DV_LIST_ITEM_DATA*> m_items; // owned
    BOOL m_interlaced = FALSE;
};
