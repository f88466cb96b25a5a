#include "datamodel/DVDAlbumImage.h"

#include "datamodel/AlbumPicture.h"

#include "datamodel/DVDProject.h"
#include "datamodel/ListEdit.h"
#include "platform/media/MediaProbe.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <random>

CDVDAlbumImage::CDVDAlbumImage(CDVDProject* project) : CDVDAlbumBase(project)
{
    m_sprites.SetChangeHandler([this] { MarkChanged(); });
}

CDVDAlbumImage::CDVDAlbumImage(const CDVDAlbumImage& other, CDVDProject* project)
    : CDVDAlbumBase(other, project), m_one(other.m_one), m_two(other.m_two),
      m_transDurationType(other.m_transDurationType), m_clrBackground(other.m_clrBackground),
      m_autoPanZoom(other.m_autoPanZoom), m_musicFade(other.m_musicFade)
{
    for (const CDVDImage* s : other.m_slides) {
        auto* copy = new CDVDImage(*s, this);
        m_slides.append(copy);
    }
    m_current = m_slides.GetAt(other.IndexOf(other.m_current));
    m_thumb = m_slides.GetAt(other.IndexOf(other.m_thumb));
    m_sprites.CopyFrom(other.m_sprites, nullptr);
    for (const _AUDIO_SOURCE* clip : other.m_music)
        m_music.append(new _AUDIO_SOURCE(*clip));
    m_sprites.SetChangeHandler([this] { MarkChanged(); });
}

CDVDAlbumImage::~CDVDAlbumImage()
{
    m_sprites.SetChangeHandler({});
    for (CDVDImage* s : m_slides) {
        s->Set_pAlbum(nullptr);
        delete s;
    }
    qDeleteAll(m_music);
}

// --- slides ---------------------------------------------------------------

void CDVDAlbumImage::takeOwnership(CDVDImage* slide)
{
    slide->Set_pAlbum(this);
    if (slide->Get_strTransName().isEmpty()) {
        const QString name = CDVDImage::PickRandomTransitionName(true);
        if (!name.isEmpty())
            slide->Set_strTransName(name);
    }
}

BOOL CDVDAlbumImage::AddDVDImage(CDVDImage* slide, int pos)
{
    if (!slide || IndexOf(slide) >= 0)
        return FALSE;
    // A slide still held by another album leaves it first, so that no two
    // albums ever own the same slide.
    if (CDVDAlbumImage* owner = slide->Get_pAlbum(); owner && owner != this && owner->IndexOf(slide) >= 0)
        owner->RemoveDVDImage(slide);
    if (pos < 0 || pos > m_slides.size())
        pos = int(m_slides.size());
    m_slides.insert(pos, slide);
    takeOwnership(slide);
    MarkChanged();
    return TRUE;
}

BOOL CDVDAlbumImage::AddDVDImage(const CDVDImageArray& slides)
{
    BOOL any = FALSE;
    for (CDVDImage* s : slides)
        if (AddDVDImage(s))
            any = TRUE;
    return any;
}

void CDVDAlbumImage::forgetSlide(CDVDImage* slide, int formerIndex)
{
    if (m_current == slide) {
        m_current = m_slides.GetAt(formerIndex);
        if (!m_current)
            m_current = m_slides.GetAt(formerIndex - 1);
    }
    if (m_thumb == slide)
        m_thumb = m_slides.GetAt(0);
    if (m_saved) {
        auto& list = m_saved->slides;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [slide](const auto& e) { return e.first == slide; }),
                   list.end());
    }
    slide->Set_pAlbum(nullptr);
}

BOOL CDVDAlbumImage::RemoveDVDImage(CDVDImage* slide)
{
    const int i = IndexOf(slide);
    if (i < 0)
        return FALSE;
    m_slides.removeAt(i);
    forgetSlide(slide, i);
    MarkChanged();
    return TRUE;
}

int CDVDAlbumImage::RemoveDVDImage(const CDVDImageArray& slides)
{
    int n = 0;
    for (CDVDImage* s : slides)
        if (RemoveDVDImage(s))
            ++n;
    return n;
}

BOOL CDVDAlbumImage::DeleteDVDImage(CDVDImage* slide)
{
    if (!RemoveDVDImage(slide))
        return FALSE;
    delete slide;
    return TRUE;
}

BOOL CDVDAlbumImage::MoveDVDImagePos(CDVDImage* target, const CDVDImageArray& slides)
{
    if (!qfu::listedit::moveBefore<CDVDImage>(m_slides, target, slides))
        return FALSE;
    MarkChanged();
    return TRUE;
}

int CDVDAlbumImage::DuplicateDVDImage(const CDVDImageArray& slides, CDVDImageArray* newSlides)
{
    return DuplicateDVDImageToPos(slides, nullptr, newSlides);
}

int CDVDAlbumImage::DuplicateDVDImageToPos(const CDVDImageArray& slides, CDVDImage* target,
                                           CDVDImageArray* copies)
{
    // Copy first: the list may hold slides of this album whose positions
    // change as copies go in.
    QList<CDVDImage*> made;
    for (const CDVDImage* s : slides)
        if (s)
            made.append(new CDVDImage(*s, this));
    qfu::listedit::insertBefore<CDVDImage>(m_slides, IndexOf(target) >= 0 ? target : nullptr, made,
                                           [this, copies](CDVDImage* c) {
                                               takeOwnership(c);
                                               if (copies)
                                                   copies->append(c);
                                           });
    if (!made.isEmpty())
        MarkChanged();
    return int(made.size());
}

CDVDImage* CDVDAlbumImage::DuplicateDVDImageToPos(const CDVDImage& slide, CDVDImage* after,
                                                  CDVDImageArray* newSlides)
{
    auto* copy = new CDVDImage(slide, this);
    const int i = IndexOf(after);
    const int pos = i >= 0 ? i + 1 : int(m_slides.size());
    m_slides.insert(pos, copy);
    takeOwnership(copy);
    if (newSlides)
        newSlides->append(copy);
    MarkChanged();
    return copy;
}

void CDVDAlbumImage::ReArrangeImageOrder()
{
    if (m_slides.size() < 2)
        return;
    std::mt19937 gen(QRandomGenerator::global()->generate());
    std::shuffle(m_slides.begin(), m_slides.end(), gen);
    MarkChanged();
}

void CDVDAlbumImage::ReArrangeImageOrder(const CDVDImageArray& order)
{
    CDVDImageArray result;
    QSet<const CDVDImage*> seen;
    for (CDVDImage* s : order) {
        if (IndexOf(s) >= 0 && !seen.contains(s)) {
            result.append(s);
            seen.insert(s);
        }
    }
    for (CDVDImage* s : m_slides)
        if (!seen.contains(s))
            result.append(s);
    if (result == m_slides)
        return;
    m_slides = result;
    MarkChanged();
}

BOOL CDVDAlbumImage::Set_pCurrentImage(CDVDImage* slide)
{
    if (slide && IndexOf(slide) < 0)
        return FALSE;
    m_current = slide;
    return TRUE;
}

BOOL CDVDAlbumImage::Set_pAlbumImage(CDVDImage* slide)
{
    if (slide && IndexOf(slide) < 0)
        return FALSE;
    if (m_thumb != slide) {
        m_thumb = slide;
        Put_bDirty(TRUE);
    }
    return TRUE;
}

BOOL CDVDAlbumImage::DrawAlbumThumbnail(QPainter& dc, const QRect& rect)
{
    // An album without a chosen picture shows its first slide.
    CDVDImage* shown = ::ShownAlbumImage(*this);
    return shown ? shown->DrawThumbnail(dc, rect, QPoint(0, 0), rect.size(), 0, 0) : FALSE;
}

// --- durations ------------------------------------------------------------

int CDVDAlbumImage::Get_nOneDuration(int index) const
{
    const CDVDImage* s = (index >= 0) ? m_slides.GetAt(index) : nullptr;
    return s ? s->Get_nOneDuration() : m_one;
}

int CDVDAlbumImage::Get_nTwoDuration(int index) const
{
    const CDVDImage* s = (index >= 0) ? m_slides.GetAt(index) : nullptr;
    return s ? s->Get_nTwoDuration() : m_two;
}

void CDVDAlbumImage::setDuration(int index, int seconds, int CDVDAlbumImage::*albumDefault,
                                 void (CDVDImage::*putOwn)(int))
{
    if (index < 0)
        assign(this->*albumDefault, std::max(0, seconds));
    else if (CDVDImage* s = m_slides.GetAt(index))
        (s->*putOwn)(seconds);
}

void CDVDAlbumImage::Set_nOneDuration(int index, int seconds)
{
    setDuration(index, seconds, &CDVDAlbumImage::m_one, &CDVDImage::Put_nOneDuration);
}

void CDVDAlbumImage::Set_nTwoDuration(int index, int seconds)
{
    setDuration(index, seconds, &CDVDAlbumImage::m_two, &CDVDImage::Put_nTwoDuration);
}

int CDVDAlbumImage::Get_nSlideshowLen(int index) const
{
    const int n = (index < 0 || index >= m_slides.size()) ? int(m_slides.size()) : index + 1;
    int total = 0;
    for (int k = 0; k < n; ++k)
        total += m_slides.at(k)->Get_nOneDuration() + m_slides.at(k)->Get_nTwoDuration();
    return total;
}

int CDVDAlbumImage::Get_nSlideshowTimePos(int index) const
{
    return index <= 0 ? 0 : Get_nSlideshowLen(index - 1);
}

void CDVDAlbumImage::Set_dwTransDurationType(DWORD type)
{
    assign(m_transDurationType, type);
}

void CDVDAlbumImage::CopyDVDImageDuration()
{
    SavedDurations saved;
    saved.one = m_one;
    saved.two = m_two;
    for (CDVDImage* s : m_slides)
        saved.slides.append({s, {s->Get_nOneDurationOwn(), s->Get_nTwoDurationOwn()}});
    m_saved = saved;
}

BOOL CDVDAlbumImage::UndoDVDImageDuration()
{
    if (!m_saved)
        return FALSE;
    const SavedDurations saved = *m_saved;
    m_saved.reset();
    m_one = saved.one;
    m_two = saved.two;
    for (const auto& e : saved.slides) {
        if (IndexOf(e.first) < 0)
            continue;
        e.first->Put_nOneDuration(e.second.first);
        e.first->Put_nTwoDuration(e.second.second);
    }
    MarkChanged();
    return TRUE;
}

void CDVDAlbumImage::ResetDVDImageDuration()
{
    for (CDVDImage* s : m_slides) {
        s->Put_nOneDuration(-1);
        s->Put_nTwoDuration(-1);
    }
}

BOOL CDVDAlbumImage::MatchSlideshowToAudioDuration(int transitionSeconds)
{
    const int n = int(m_slides.size());
    if (n == 0)
        return FALSE;
    const int trans = std::max(0, transitionSeconds);
    const int available = GetMusicTimeLen() - Get_nTitleDuration() - Get_nCreditDuration() - trans * n;
    if (available < 0)
        return FALSE;
    int base = available / n;
    int remainder = available % n;
    if (trans == 0 && base == 0) {
        // A slide must last at least a second.
        base = 1;
        remainder = 0;
    }
    m_one = trans;
    m_two = base;
    for (int k = 0; k < n; ++k) {
        m_slides.at(k)->Put_nOneDuration(-1);
        m_slides.at(k)->Put_nTwoDuration(k < remainder ? base + 1 : -1);
    }
    MarkChanged();
    return TRUE;
}

void CDVDAlbumImage::ClearDurationData()
{
    m_saved.reset();
}

// --- look and switches ------------------------------------------------------

void CDVDAlbumImage::Set_clrBackground(COLORREF colour)
{
    assign(m_clrBackground, colour);
}

void CDVDAlbumImage::Set_bAutoPanZoom(BOOL on)
{
    assign(m_autoPanZoom, BOOL(on ? TRUE : FALSE));
}

void CDVDAlbumImage::Set_bMusicFadeInOut(BOOL on)
{
    assign(m_musicFade, BOOL(on ? TRUE : FALSE));
}

int CDVDAlbumImage::Get_nPanZoom(int index) const
{
    const CDVDImage* s = m_slides.GetAt(index);
    return s ? s->Get_nPanZoom() : -1;
}

const _tagPhotoPanZoomSaveParam* CDVDAlbumImage::GetpPhotoPanZoomSaveParam(int index) const
{
    const CDVDImage* s = m_slides.GetAt(index);
    return s ? s->GetpPhotoPanZoomSaveParam() : nullptr;
}

QString CDVDAlbumImage::Get_strTransName(int index) const
{
    const CDVDImage* s = m_slides.GetAt(index);
    return s ? s->Get_strTransName() : QString();
}

void CDVDAlbumImage::RandomizeTransEffect()
{
    for (CDVDImage* s : m_slides)
        s->Set_strTransName(CDVDImage::PickRandomTransitionName(false));
}

void CDVDAlbumImage::RandomizeTransEffectFromSubset()
{
    for (CDVDImage* s : m_slides)
        s->Set_strTransName(CDVDImage::PickRandomTransitionName(true));
}

void CDVDAlbumImage::NoTransEffect()
{
    const QString none = CDVDImage::GetNoTransitionName();
    for (CDVDImage* s : m_slides)
        s->Set_strTransName(none);
}

// --- background music ---------------------------------------------------------

_AUDIO_SOURCE* CDVDAlbumImage::GetBackgroundMusic(int index) const
{
    return (index >= 0 && index < m_music.size()) ? m_music.at(index) : nullptr;
}

int CDVDAlbumImage::IndexOfBackgroundMusic(const _AUDIO_SOURCE* source) const
{
    return int(m_music.indexOf(const_cast<_AUDIO_SOURCE*>(source)));
}

BOOL CDVDAlbumImage::AddBackgroundMusic(const QString& path)
{
    if (!CDVDProject::IsMusicFileSizeAccepted(path))
        return FALSE;
    const qint64 length = GetMusicDurationMs(path);
    if (length <= 0 || length > std::numeric_limits<int>::max())
        return FALSE;
    _AUDIO_SOURCE clip;
    clip.strPathName = path;
    clip.nLength = int(length);
    clip.nStart = 0;
    clip.nEnd = int(length);
    if (!m_music.isEmpty())
        clip.nTimeInTrack = m_music.last()->nTimeInTrack + m_music.last()->TrimmedLength();
    return AddBackgroundMusic(clip);
}

BOOL CDVDAlbumImage::AddBackgroundMusic(const _AUDIO_SOURCE& source)
{
    m_music.append(new _AUDIO_SOURCE(source));
    MarkChanged();
    return TRUE;
}

BOOL CDVDAlbumImage::RemoveBackgroundMusic(_AUDIO_SOURCE* source)
{
    const int i = IndexOfBackgroundMusic(source);
    if (i < 0)
        return FALSE;
    ShiftBackgroundMusicAfter(source, -source->TrimmedLength());
    m_music.removeAt(i);
    delete source;
    MarkChanged();
    return TRUE;
}

BOOL CDVDAlbumImage::TrimBackgroundMusic(_AUDIO_SOURCE* source, int startMs, int endMs)
{
    if (IndexOfBackgroundMusic(source) < 0)
        return FALSE;
    const int limit = source->nLength > 0 ? source->nLength : std::max(startMs, endMs);
    const int start = std::clamp(startMs, 0, limit);
    const int end = std::clamp(endMs, start, limit);
    const int before = source->TrimmedLength();
    source->nStart = start;
    source->nEnd = end;
    ShiftBackgroundMusicAfter(source, source->TrimmedLength() - before);
    MarkChanged();
    return TRUE;
}

BOOL CDVDAlbumImage::ShiftBackgroundMusicAfter(const _AUDIO_SOURCE* source, int deltaMs)
{
    const int i = IndexOfBackgroundMusic(source);
    if (i < 0)
        return FALSE;
    if (deltaMs == 0)
        return TRUE;
    for (int k = i + 1; k < m_music.size(); ++k)
        m_music[k]->nTimeInTrack = std::max(0, m_music[k]->nTimeInTrack + deltaMs);
    MarkChanged();
    return TRUE;
}

BOOL CDVDAlbumImage::MoveBackgroundMusicUp(_AUDIO_SOURCE* source)
{
    const int r = IndexOfBackgroundMusic(source);
    if (r <= 0)
        return FALSE;
    _AUDIO_SOURCE* previous = m_music[r - 1];
    const int t = previous->nTimeInTrack;
    source->nTimeInTrack = t;
    previous->nTimeInTrack = t + source->TrimmedLength();
    m_music.swapItemsAt(r - 1, r);
    MarkChanged();
    return TRUE;
}

BOOL CDVDAlbumImage::MoveBackgroundMusicDown(_AUDIO_SOURCE* source)
{
    const int r = IndexOfBackgroundMusic(source);
    if (r < 0 || r + 1 >= m_music.size())
        return FALSE;
    _AUDIO_SOURCE* next = m_music[r + 1];
    const int t = source->nTimeInTrack;
    next->nTimeInTrack = t;
    source->nTimeInTrack = t + next->TrimmedLength();
    m_music.swapItemsAt(r, r + 1);
    MarkChanged();
    return TRUE;
}

void CDVDAlbumImage::SetBackgroundMusicList(const QList<_AUDIO_SOURCE>& clips)
{
    qDeleteAll(m_music);
    m_music.clear();
    for (const _AUDIO_SOURCE& c : clips)
        m_music.append(new _AUDIO_SOURCE(c));
    MarkChanged();
}

int CDVDAlbumImage::GetMusicTimeLen() const
{
    qint64 endMs = 0;
    for (const _AUDIO_SOURCE* c : m_music)
        endMs = std::max<qint64>(endMs, qint64(c->nTimeInTrack) + c->TrimmedLength());
    return int(endMs / 1000);
}

int CDVDAlbumImage::GetEncodeMusicLength() const
{
    return Get_nTitleDuration() + Get_nSlideshowLen(-1) + Get_nCreditDuration();
}

CDVDImage* CDVDAlbumImage::GetDVDImageForAudio(const _AUDIO_SOURCE* source) const
{
    if (!source)
        return nullptr;
    const qint64 t = qint64(source->nTimeInTrack) - qint64(Get_nTitleDuration()) * 1000;
    if (t < 0)
        return nullptr;
    qint64 start = 0;
    for (CDVDImage* s : m_slides) {
        start += qint64(s->Get_nOneDuration() + s->Get_nTwoDuration()) * 1000;
        if (t < start)
            return s;
    }
    return nullptr;
}

// --- files ----------------------------------------------------------------

CStringArray CDVDAlbumImage::GetReferencedFiles() const
{
    CStringArray files;
    auto addProps = [&files](const CDVDImageSpriteArray& sprites) {
        for (int i = 0; i < sprites.GetSize(); ++i)
            if (const auto* p = dynamic_cast<const CDVDImageProps*>(sprites.GetAt(i)))
                if (!p->Get_strPathName().isEmpty())
                    files.append(p->Get_strPathName());
    };
    for (const CDVDImage* s : m_slides) {
        if (s->Get_nImageType() != CDVDImage::TypeColor && !s->Get_strPathName().isEmpty())
            files.append(s->Get_strPathName());
        if (const _AUDIO_SOURCE* a = s->Get_pAnnotation(); a && !a->strPathName.isEmpty())
            files.append(a->strPathName);
        addProps(s->GetImageSpriteArray());
    }
    addProps(m_sprites);
    for (const _AUDIO_SOURCE* c : m_music)
        if (!c->strPathName.isEmpty())
            files.append(c->strPathName);
    return files;
}
