#pragma once
// The timeline's bands. CTimelineTrack lays its items out left to right and
// draws and hit-tests them; CTLPhotoTrack holds the show (title, transition and
// photo per picture, credits) and knows every item's start time; CMusicTrack
// holds the album's background-music clips, places them in time under the
// photo track and moves them (PlaceClip, ShiftClip).
//
// Times are milliseconds. A music item stands for one clip of the album's music
// list: it plays [nStart, nEnd) of its file from nTimeInTrack in the show.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QPoint>

class CDVDImage;
class CTimelineCtrl;
class CTimelineItem;
class QPainter;
struct _AUDIO_SOURCE;

class CTimelineTrack {
public:
    explicit CTimelineTrack(CTimelineCtrl* owner) : owner(owner) {}
    virtual ~CTimelineTrack();
    CTimelineTrack(const CTimelineTrack&) = delete;
    CTimelineTrack& operator=(const CTimelineTrack&) = delete;

    // Appends item (owned) with width (0: its own) after the last item.
    virtual int AddItem(CTimelineItem* item, int width);
    virtual void Draw(QPainter& dc);
    // The last item under pt (client coordinates), or null.
    virtual CTimelineItem* HitTest(QPoint pt);
    virtual int GetTotalDuration() const = 0;
    virtual int SelectItemAt(int index);
    // Selects item and clears the others; its position, -1 when not held.
    virtual int SelectItem(CTimelineItem* item);

    void RemoveAllItems();
    const QList<CTimelineItem*>& Items() const { return items; }
    int ItemCount() const { return int(items.size()); }
    CTimelineItem* ItemAt(int i) const { return i >= 0 && i < items.size() ? items[i] : nullptr; }

    int bandTop = 0;
    int bandHeight = 0;
    int totalWidth = 0;

protected:
    // The items whose layout meets the visible band get their display
    // rectangle and visible flag.
    bool PrepareItem(CTimelineItem* item);
    // The frame and centred text of an empty band.
    void DrawEmptyHint(QPainter& dc, const QString& text) const;

    CTimelineCtrl* owner;
    QList<CTimelineItem*> items; // owned
};

class CTLPhotoTrack : public CTimelineTrack {
public:
    using CTimelineTrack::CTimelineTrack;
    void Draw(QPainter& dc) override;
    int GetTotalDuration() const override;

    // *startMs = the durations of the items before item; FALSE (and the sum of
    // all) when item is not in the track.
    BOOL GetItemStartTime(const CTimelineItem* item, int* startMs) const;
    CTimelineItem* GetSelectedItem() const;
    // Selects the item of picture (its transition when the album's first
    // transition is active) and returns the photo item of it (the first photo
    // item when none matches; null without photos).
    CTimelineItem* SelectItemForImage(CDVDImage* picture);
    // A photo's transition (the item in front of it) or a transition item gets
    // catalogue entry n; with preview the page's preview plays it.
    void SetItemTransition(CTimelineItem* item, int n, const QString& name, BOOL preview);
    void SetAllTransitions(int n, const QString& name);
    // The photo items renumbered 0, 1, 2, ... in track order.
    void NumberPhotos();
};

class CMusicTrack : public CTimelineTrack {
public:
    using CTimelineTrack::CTimelineTrack;
    void Draw(QPainter& dc) override;
    int GetTotalDuration() const override { return 0; }
    int SelectItem(CTimelineItem* item) override;

    // Loop shows the repeated music after the last clip.
    void SetLoop(BOOL on);
    BOOL GetLoop() const { return loop; }
    // A clip dropped on target (a photo-track item) starts where target starts.
    // FALSE when target is not on the photo track or the user cancelled.
    BOOL MoveClipToPosition(CTimelineItem* clip, CTimelineItem* target);
    // Moves source's clip by seconds, kept between 0 and the show's end.
    void ShiftClip(_AUDIO_SOURCE* source, int seconds);
    // The clips' sources in track order.
    QList<_AUDIO_SOURCE*> GetAudioSourceList() const;
    CTimelineItem* FindItemOf(const _AUDIO_SOURCE* source) const;

    // Puts clip at startMs; the clip under that point is cut short when the
    // user agrees ("Truncate the current audio clip?"), later clips are packed
    // behind the moved one. FALSE when the user cancelled.
    BOOL PlaceClip(CTimelineItem* clip, unsigned startMs);
    CTimelineItem* FindClipAt(unsigned ms) const;
    void SortClips();
    // The x of a show time under the photo track (proportional inside items).
    int TimeToX(unsigned ms) const;
    // Places every clip under the photo track; the last clip's right edge.
    int LayoutClips();

private:
    BOOL loop = TRUE;
};
