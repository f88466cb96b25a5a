#pragma once
// The boxes of the timeline's two tracks: on the photo track the album title,
// a transition and a photo for every picture, and the credits; on the music
// track one box per background-music clip. An item knows its layout rectangle
// in its track, its duration, how to draw itself in its state (normal, hot,
// selected) and what a click or double click on it does. Photo and transition
// items carry small hot spots that open the Photo Options or the Transition
// Options dialog.

#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QRect>

class CDVDImage;
class CTimelineCtrl;
class QPainter;
struct _AUDIO_SOURCE;

class CTimelineItem {
public:
    explicit CTimelineItem(CTimelineCtrl* owner) : owner(owner) {}
    virtual ~CTimelineItem() = default;
    CTimelineItem(const CTimelineItem&) = delete;
    CTimelineItem& operator=(const CTimelineItem&) = delete;

    // startMs: the item's start in the show (sum of the durations before it).
    virtual void Draw(QPainter& dc, int startMs) = 0;
    virtual int GetDuration() const = 0;
    virtual int GetWidth() const { return 0; }
    // displayRect = rect moved by dx, then the kind's own inset.
    virtual void Offset(int dx);
    virtual BOOL HitTest(QPoint pt);
    virtual void Click(const QPoint&) {}
    virtual void DoubleClick() {}
    virtual void Select(BOOL select) { selected = select; }

    QRect rect;        // layout rectangle in the track (x from the track start)
    QRect displayRect; // where it is drawn (client coordinates)
    BOOL hot = FALSE;
    BOOL selected = FALSE;
    BOOL visible = FALSE;
    CTimelineCtrl* owner = nullptr;

protected:
    // The state cell (0 normal, 1 hot, 2 selected, 3 both).
    int StateCell() const { return (hot ? 1 : 0) + (selected ? 2 : 0); }
};

// Title and credits: a fixed number of seconds at the start or end of the show.
class CTLTitleItem : public CTimelineItem {
public:
    CTLTitleItem(CTimelineCtrl* owner, int seconds) : CTimelineItem(owner), durationMs(seconds * 1000) {}
    void Draw(QPainter& dc, int startMs) override;
    int GetDuration() const override { return durationMs; }
    int GetWidth() const override { return 80; }
    void Offset(int dx) override;
    void Select(BOOL select) override;
    int durationMs;

protected:
    virtual bool IsCredit() const { return false; }
};

class CTLCreditItem : public CTLTitleItem {
public:
    CTLCreditItem(CTimelineCtrl* owner, int seconds) : CTLTitleItem(owner, seconds) {}
    void Select(BOOL select) override;

protected:
    bool IsCredit() const override { return true; }
};

// The transition that leads into a picture.
class CTLTransitionItem : public CTimelineItem {
public:
    CTLTransitionItem(CDVDImage* picture, CTimelineCtrl* owner);
    void Draw(QPainter& dc, int startMs) override;
    int GetDuration() const override;
    int GetWidth() const override { return 60; }
    void Offset(int dx) override;
    BOOL HitTest(QPoint pt) override;
    void Click(const QPoint& pt) override;
    void DoubleClick() override;
    void Select(BOOL select) override;

    // The picture's transition becomes catalogue entry id with its full name.
    void SetTransition(int id, const QString& name);
    // The page's transition preview plays this transition.
    void PreviewInPage();
    // The duration spot, relative to displayRect's top left.
    static QRect SpotRect() { return {5, 34, 40, 12}; }

    CDVDImage* picture;
    BOOL spotHot = FALSE;
    int transId = 0;

private:
    void OpenOptions();
};

class CTLPhotoItem : public CTimelineItem {
public:
    CTLPhotoItem(CDVDImage* picture, CTimelineCtrl* owner) : CTimelineItem(owner), picture(picture) {}
    void Draw(QPainter& dc, int startMs) override;
    int GetDuration() const override;
    int GetWidth() const override { return 100; }
    BOOL HitTest(QPoint pt) override;
    void Click(const QPoint& pt) override;
    void DoubleClick() override;
    void Select(BOOL select) override;

    static QRect DurationSpotRect() { return {10, 76, 30, 15}; }
    static QRect SoundSpotRect() { return {60, 76, 30, 15}; }

    CDVDImage* picture;
    int number = 0; // position among the photo items, shown as number + 1
    BOOL soundSpotHot = FALSE;
    BOOL durationSpotHot = FALSE;

private:
    void OpenOptions();
};

// One background-music clip (the source is the album's, not owned).
class CTLMusicItem : public CTimelineItem {
public:
    CTLMusicItem(_AUDIO_SOURCE* source, CTimelineCtrl* owner) : CTimelineItem(owner), source(source) {}
    void Draw(QPainter& dc, int startMs) override;
    int GetDuration() const override;
    int GetWidth() const override { return 100; }
    void Offset(int dx) override;

    _AUDIO_SOURCE* source;
};
