#include "platform/bluray/BdmvFiles.h"

#include <algorithm>
#include <cmath>

namespace bdmv {

namespace {

// Appends big-endian numbers and raw bytes.
class Bytes {
public:
    Bytes& u8(unsigned v)
    {
        m_data.append(char(v & 0xff));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v >> 8).u8(v); }
    Bytes& u32(uint32_t v) { return u16(v >> 16).u16(v); }
    Bytes& u48(uint64_t v) { return u16(unsigned(v >> 32)).u32(uint32_t(v)); }
    Bytes& raw(const QByteArray& b)
    {
        m_data.append(b);
        return *this;
    }
    Bytes& zeros(int n)
    {
        m_data.append(QByteArray(n, '\0'));
        return *this;
    }
    // A block preceded by its length as a 32-bit (or 16-bit, 8-bit) number.
    Bytes& block32(const Bytes& b) { return u32(uint32_t(b.size())).raw(b.data()); }
    Bytes& block16(const Bytes& b) { return u16(unsigned(b.size())).raw(b.data()); }
    Bytes& block8(const Bytes& b) { return u8(unsigned(b.size())).raw(b.data()); }
    int size() const { return int(m_data.size()); }
    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
};

constexpr int kHeaderSize = 40; // type, version, start addresses, reserved

// An HDMV object reference of the index: object type HDMV, movie playback,
// the movie object's id.
void hdmvObject(Bytes& b, uint32_t firstWordExtra, unsigned movieObject)
{
    b.u32(uint32_t(1) << 30 | firstWordExtra).u16(0).u16(movieObject).u32(0);
}

uint32_t to45k(uint64_t t90k)
{
    return uint32_t(t90k / 2);
}

// How far the I picture reaches beyond its entry point, as a size class.
unsigned iEndClass(const EntryPoint& e)
{
    const uint64_t bytes = uint64_t(std::max(e.endSpn, e.spn) - e.spn + 1) * kSourcePacketSize;
    static const uint64_t limits[] = {131072, 262144, 393216, 589824, 917504, 1310720};
    unsigned k = 1;
    for (uint64_t limit : limits) {
        if (bytes < limit)
            return k;
        ++k;
    }
    return 7;
}

Bytes streamEntry(uint16_t pid)
{
    // Stream type 1: a stream of the play item's own clip.
    Bytes e;
    e.u8(1).u16(pid).zeros(6);
    return e;
}

Bytes videoAttributes(uint8_t coding, int format, int rate)
{
    Bytes a;
    a.u8(coding).u8(unsigned(format << 4 | rate)).zeros(3);
    return a;
}

Bytes audioAttributes(const ClipAudio& audio)
{
    Bytes a;
    a.u8(audio.stream.streamType).u8(unsigned(audio.formatCode << 4 | audio.rateCode)).raw(audio.language.left(3));
    return a;
}

Bytes playItem(const ClipFacts& clip, unsigned connectionCondition)
{
    Bytes stn;
    stn.u16(0);
    stn.u8(1).u8(unsigned(clip.audio.size())).zeros(6); // video, audio, then no PG, IG, secondary, PiP, DV
    stn.zeros(4);
    stn.block8(streamEntry(clip.scan.video.pid));
    stn.block8(videoAttributes(clip.scan.video.streamType, clip.videoFormat, clip.frameRate));
    for (const ClipAudio& a : clip.audio) {
        stn.block8(streamEntry(a.stream.pid));
        stn.block8(audioAttributes(a));
    }
    Bytes item;
    item.raw(clip.name.toLatin1().left(5)).raw("M2TS");
    item.u16(connectionCondition & 0x0f); // not multi-angle
    item.u8(0);                           // STC id
    item.u32(to45k(clip.inTime)).u32(to45k(clip.outTime));
    item.zeros(8);                        // user operation mask: everything allowed
    item.u8(0).u8(0).u16(0);              // no random access flag, no still
    item.block16(stn);
    return item;
}

// A clip's stream coding information: coding type, format and rate, and
// for video the aspect ratio, for audio the language; then an ISRC (12
// bytes) and padding.
Bytes codingInfo(const Bytes& attributes)
{
    Bytes info;
    info.raw(attributes.data()).zeros(21 - attributes.size());
    return info;
}

} // namespace

int VideoFormatCode(int height, bool interlaced)
{
    if (height >= 1080)
        return interlaced ? 4 : 6;
    if (height >= 720)
        return 5;
    if (height >= 576)
        return interlaced ? 2 : 7;
    return interlaced ? 1 : 3;
}

int FrameRateCode(double fps)
{
    const struct {
        double fps;
        int code;
    } table[] = {{24000.0 / 1001, 1}, {24, 2}, {25, 3}, {30000.0 / 1001, 4}, {50, 6}, {60000.0 / 1001, 7}};
    for (const auto& t : table)
        if (std::fabs(fps - t.fps) < 0.01)
            return t.code;
    return 0;
}

int AudioFormatCode(int channels)
{
    return channels <= 1 ? 1 : channels == 2 ? 3 : 6;
}

int AudioRateCode(int sampleRate)
{
    switch (sampleRate) {
    case 48000:
        return 1;
    case 96000:
        return 4;
    case 192000:
        return 5;
    default:
        return 0;
    }
}

QByteArray BuildIndexBdmv(int videoFormat, int frameRate)
{
    Bytes appInfo;
    appInfo.u8(0).u8(unsigned(videoFormat << 4 | frameRate)).zeros(32);
    Bytes indexes;
    hdmvObject(indexes, 0, 0);      // first play: movie object 0
    hdmvObject(indexes, 0, 0xFFFF); // no top menu
    indexes.u16(1);                 // one title
    hdmvObject(indexes, 0, 0);      // title 1: movie object 0, access permitted

    Bytes file;
    file.raw("INDX0200");
    file.u32(uint32_t(kHeaderSize + 4 + appInfo.size())); // indexes start
    file.u32(0);                                          // no extension data
    file.zeros(24);
    file.block32(appInfo);
    file.block32(indexes);
    return file.data();
}

QByteArray BuildMovieObjectBdmv()
{
    // One movie object: resume allowed, one command "Play PlayList 0"
    // (operand count 1, group branch, sub-group play, immediate operand 1).
    Bytes objects;
    objects.u32(0).u16(1);
    objects.u16(0x8000).u16(1);
    objects.u8(0x22).u8(0x80).u8(0x00).u8(0x00).u32(0).u32(0);
    Bytes file;
    file.raw("MOBJ0200").u32(0).zeros(28);
    file.block32(objects);
    return file.data();
}

QByteArray BuildPlaylist(const QList<ClipFacts>& clips, const QList<PlayMark>& marks)
{
    Bytes appInfo;
    appInfo.u8(0).u8(1).u16(0); // sequential playback
    appInfo.zeros(8);           // user operation mask
    appInfo.u16(0x4000);        // audio mix allowed

    Bytes playlist;
    playlist.u16(0).u16(unsigned(clips.size())).u16(0);
    for (const ClipFacts& c : clips)
        playlist.block16(playItem(c, 1));

    Bytes markSection;
    markSection.u16(unsigned(marks.size()));
    for (const PlayMark& m : marks) {
        const ClipFacts& c = clips.at(m.playItem);
        markSection.u8(0).u8(1); // entry mark (a chapter)
        markSection.u16(unsigned(m.playItem)).u32(to45k(m.time));
        markSection.u16(c.scan.video.pid).u32(0);
    }

    const uint32_t playlistStart = uint32_t(kHeaderSize + 4 + appInfo.size());
    const uint32_t markStart = playlistStart + 4 + uint32_t(playlist.size());
    Bytes file;
    file.raw("MPLS0200").u32(playlistStart).u32(markStart).u32(0).zeros(20);
    file.block32(appInfo).block32(playlist).block32(markSection);
    return file.data();
}

QByteArray BuildEpMap(uint16_t videoPid, const QList<EntryPoint>& entries)
{
    if (entries.isEmpty())
        return QByteArray(4, '\0'); // CPI without an EP map
    // A coarse entry each time the upper time bits or the upper packet
    // number bits change; a fine entry per entry point.
    Bytes coarse, fine;
    int coarseCount = 0;
    uint64_t lastKey = ~uint64_t(0);
    for (int i = 0; i < entries.size(); ++i) {
        const EntryPoint& e = entries.at(i);
        const uint64_t key = (e.pts >> 19) << 32 | (e.spn >> 17);
        if (key != lastKey) {
            coarse.u32(uint32_t(i) << 14 | uint32_t((e.pts >> 19) & 0x3FFF));
            coarse.u32(e.spn & 0xFFFE0000u);
            ++coarseCount;
            lastKey = key;
        }
        fine.u32(iEndClass(e) << 28 | uint32_t((e.pts >> 9) & 0x7FF) << 17 | (e.spn & 0x1FFFF));
    }
    Bytes streamMap;
    streamMap.u32(uint32_t(4 + coarse.size())).raw(coarse.data()).raw(fine.data());

    Bytes epMap;
    epMap.u8(0).u8(1); // one stream
    // PID, 10 reserved bits, stream type 1 (video), coarse and fine counts,
    // then the stream map's start relative to the EP map's start.
    epMap.u16(videoPid);
    epMap.u48(uint64_t(1) << 34 | uint64_t(coarseCount) << 18 | uint64_t(entries.size()));
    epMap.u32(2 + 12);
    epMap.raw(streamMap.data());

    Bytes cpi;
    cpi.u16(1); // CPI type: EP map
    cpi.raw(epMap.data());
    Bytes out;
    out.block32(cpi);
    return out.data();
}

QByteArray BuildClipInfo(const ClipFacts& clip)
{
    Bytes tsType;
    tsType.u8(0x80).raw("HDMV").zeros(25);
    Bytes clipInfo;
    clipInfo.u16(0).u8(1).u8(1); // main clip of a movie
    clipInfo.u32(0);             // no ATC delta
    clipInfo.u32(clip.tsRecordingRate).u32(clip.scan.sourcePackets);
    clipInfo.zeros(128);
    clipInfo.block16(tsType);

    Bytes sequence;
    sequence.u8(0).u8(1).u32(0); // one ATC sequence from packet 0
    sequence.u8(1).u8(0);        // one STC sequence, id 0
    sequence.u16(clip.scan.pcrPid).u32(0).u32(to45k(clip.inTime)).u32(to45k(clip.outTime));

    Bytes program;
    program.u8(0).u8(1).u32(0).u16(clip.scan.pmtPid);
    program.u8(unsigned(1 + clip.audio.size())).u8(0);
    Bytes video;
    video.u8(clip.scan.video.streamType).u8(unsigned(clip.videoFormat << 4 | clip.frameRate)).u8(unsigned(clip.aspect << 4));
    program.u16(clip.scan.video.pid).block8(codingInfo(video));
    for (const ClipAudio& a : clip.audio)
        program.u16(a.stream.pid).block8(codingInfo(audioAttributes(a)));

    const QByteArray cpi = BuildEpMap(clip.scan.video.pid, clip.scan.entryPoints);

    const uint32_t sequenceStart = uint32_t(kHeaderSize + 4 + clipInfo.size());
    const uint32_t programStart = sequenceStart + 4 + uint32_t(sequence.size());
    const uint32_t cpiStart = programStart + 4 + uint32_t(program.size());
    const uint32_t markStart = cpiStart + uint32_t(cpi.size());
    Bytes file;
    file.raw("HDMV0200").u32(sequenceStart).u32(programStart).u32(cpiStart).u32(markStart).u32(0).zeros(12);
    file.block32(clipInfo).block32(sequence).block32(program).raw(cpi);
    file.u32(0); // no clip marks
    return file.data();
}

QList<PlayMark> PlanChapterMarks(const QList<ClipFacts>& clips, int intervalSeconds)
{
    QList<PlayMark> marks;
    const uint64_t interval = uint64_t(std::max(0, intervalSeconds)) * 90000;
    uint64_t titleAt = 0; // title time of the current clip's start
    for (int i = 0; i < clips.size(); ++i) {
        const ClipFacts& c = clips.at(i);
        marks << PlayMark{i, c.inTime};
        const uint64_t length = c.outTime > c.inTime ? c.outTime - c.inTime : 0;
        if (interval > 0) {
            for (uint64_t t = (titleAt / interval + 1) * interval; t < titleAt + length; t += interval) {
                uint64_t at = c.inTime + (t - titleAt);
                // Back to the I picture at or before it.
                uint64_t snapped = c.inTime;
                for (const EntryPoint& e : c.scan.entryPoints)
                    if (e.pts <= at && e.pts > snapped)
                        snapped = e.pts;
                at = snapped;
                const PlayMark m{i, at};
                if (!marks.contains(m))
                    marks << m;
            }
        }
        titleAt += length;
    }
    return marks;
}

} // namespace bdmv
