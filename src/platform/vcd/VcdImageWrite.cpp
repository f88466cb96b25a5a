// Writing a laid-out image: the cue list, then every sector in LSN order.
#include "platform/vcd/VcdImage.h"

#include "platform/vcd/VcdInfoFiles.h"
#include "platform/messages/MessageIds.h"

#include <cstring>

namespace {

// The state of one VcdImageWrite call.
class Writer {
public:
    Writer(VcdImage& image, VcdImageSink& sink) : m_image(image), m_sink(sink) {}

    bool Run();

private:
    bool Put(std::uint8_t* sector);
    bool Sector(const std::uint8_t* data, std::uint8_t fn, std::uint8_t ch, std::uint8_t sm, std::uint8_t ci);
    bool Progress(bool forced);
    bool Fail(VcdError code, const QString& detail = {});

    void FillAreas();
    bool Track1();
    bool AreaSectors(std::uint32_t end, std::uint8_t fn);
    bool Segment(VcdSegment& segment);
    bool CustomFile(VcdCustomFile& file);
    bool Sequence(std::size_t k);

    VcdImage& m_image;
    VcdImageSink& m_sink;
    std::uint8_t m_sector[kCdSectorSize];
    std::uint8_t m_pack[kMpegPackSize];
};

bool Writer::Fail(VcdError code, const QString& detail)
{
    if (m_image.error.code == VcdError::None)
        m_image.error = {code, detail};
    return false;
}

bool Writer::Put(std::uint8_t* sector)
{
    if (m_sink.write(sector, m_image.sectors_written) != 0)
        return Fail(VcdError::SinkFailed, m_sink.errorText());
    ++m_image.sectors_written;
    return Progress(false);
}

bool Writer::Sector(const std::uint8_t* data, std::uint8_t fn, std::uint8_t ch, std::uint8_t sm, std::uint8_t ci)
{
    VcdBuildSector(m_sector, m_image.sectors_written, data, fn, ch, sm, ci);
    return Put(m_sector);
}

bool Writer::Progress(bool forced)
{
    VcdImage& im = m_image;
    if (!forced && im.sectors_written < im.last_progress + 75)
        return true;
    im.last_progress = im.sectors_written;
    if (!im.progress)
        return true;
    const VcdProgressInfo info{im.sectors_written, im.relative_end + im.iso_size, im.current_track,
                               std::uint32_t(im.sequences.size() + 1)};
    return im.progress(info) == 0 || Fail(VcdError::Aborted);
}

void Writer::FillAreas()
{
    VcdImage& im = m_image;
    IsoArea* dir = VcdFindArea(im, "dir");
    IsoArea* ptl = VcdFindArea(im, "ptl");
    IsoArea* ptm = VcdFindArea(im, "ptm");
    im.dir->WriteDirectories(dir->buffer.data(), 18);
    const std::uint32_t tableSize = im.dir->WritePathTables(ptl->buffer.data(), ptm->buffer.data());
    IsoWritePvd(VcdFindArea(im, "pvd")->buffer.data(), im.volume_id, im.publisher_id, im.application_id,
                im.iso_size, im.dir->Root(), ptl->start, ptm->start, tableSize);
    IsoWriteTerminator(VcdFindArea(im, "evd")->buffer.data());
    VcdWriteInfo(im, VcdFindArea(im, "info")->buffer.data());
    VcdWriteEntries(im, VcdFindArea(im, "entries")->buffer.data());
    if (VcdHasPlaybackControl(im)) {
        if (im.type == Vcd20) {
            PbcWriteLot(im, VcdFindArea(im, "lot_x")->buffer.data(), true);
            IsoArea* psdx = VcdFindArea(im, "psd_x");
            PbcWritePsd(im, psdx->buffer.data(), psdx->buffer.size(), true);
        }
        PbcWriteLot(im, VcdFindArea(im, "lot")->buffer.data(), false);
        IsoArea* psd = VcdFindArea(im, "psd");
        PbcWritePsd(im, psd->buffer.data(), psd->buffer.size(), false);
    }
    if (VcdIsSvcdFamily(im.type)) {
        VcdWriteTracks(im, VcdFindArea(im, "tracks")->buffer.data());
        IsoArea* search = VcdFindArea(im, "search");
        VcdWriteSearch(im, search->buffer.data(), search->buffer.size());
        IsoArea* scan = VcdFindArea(im, "scandata");
        VcdWriteScandata(im, scan->buffer.data(), scan->buffer.size());
    }
}

// Form 1 sectors of track 1 up to end: area contents, or zeros between areas.
bool Writer::AreaSectors(std::uint32_t end, std::uint8_t fn)
{
    VcdImage& im = m_image;
    while (im.sectors_written < end) {
        const std::uint32_t lsn = im.sectors_written;
        const std::uint8_t* data = nullptr;
        std::uint8_t submode = SmData;
        for (const IsoArea& a : im.areas)
            if (lsn >= a.start && lsn < a.start + a.sectors) {
                data = a.buffer.data() + std::size_t(lsn - a.start) * kIsoBlock;
                if (lsn == a.start + a.sectors - 1)
                    submode |= a.end_flag;
                break;
            }
        if (!Sector(data, fn, 0, submode, 0))
            return false;
    }
    return true;
}

bool Writer::Segment(VcdSegment& s)
{
    VcdImage& im = m_image;
    const bool svcd = VcdIsSvcdFamily(im.type);
    const std::uint32_t packets = s.info().packets;
    for (std::uint32_t i = 0; i < s.units * 150; ++i) {
        if (i >= packets) {
            if (!Sector(nullptr, svcd ? 0 : 1, 0, svcd ? SmForm2 : 0x60, 0))
                return false;
            continue;
        }
        MpegPackInfo pk;
        if (MpegSourceGetPacket(s.source.get(), i, m_pack, &pk, im.update_scan_offsets) != 0) {
            MpegSourceClose(s.source.get());
            return Fail(VcdError::InvalidPack, QString::fromStdString(s.id));
        }
        std::uint8_t sm, ch, ci;
        switch (MpegPackKindOf(pk)) {
        case MpegPackVideo: {
            sm = 0x62;
            ch = 1;
            ci = 0x0F;
            if (pk.video[1] || pk.video[2]) {
                ch = pk.video[2] ? 3 : 2;
                ci = pk.video[2] ? 0x3F : 0x1F;
                static const std::uint8_t kEnd[4] = {0, 0, 1, 0xB7};
                for (std::size_t j = 0; j + 4 <= kMpegPackSize; ++j)
                    if (std::memcmp(m_pack + j, kEnd, 4) == 0) {
                        sm |= SmEor;
                        break;
                    }
            }
            break;
        }
        case MpegPackAudio:
            sm = 0x64;
            ch = 1;
            ci = 0x7F;
            break;
        default:
            sm = 0x60;
            ch = 0;
            ci = 0;
            break;
        }
        if (svcd) {
            ch = 1;
            sm = std::uint8_t(0x62 | (sm & SmEor));
            ci = 0x80;
        }
        if (i + 1 == packets)
            sm |= SmEof;
        if (!Sector(m_pack, 1, ch, sm, ci))
            return false;
    }
    MpegSourceClose(s.source.get());
    MpegSourceDeleteFile(s.source.get());
    return true;
}

bool Writer::CustomFile(VcdCustomFile& f)
{
    VcdImage& im = m_image;
    if (!AreaSectors(f.start, VcdIsSvcdFamily(im.type) ? 0 : 1))
        return false;
    VcdDataSource& src = *f.source;
    src.Seek(0);
    const std::size_t block = f.raw ? kMode2RawSize : kIsoBlock;
    std::uint8_t data[kMode2RawSize];
    bool ok = true;
    for (std::uint32_t i = 0; ok && i < f.sectors; ++i) {
        std::memset(data, 0, sizeof data);
        const std::size_t want = std::min<std::size_t>(block, f.size - std::size_t(i) * block);
        if (src.Read(data, 1, want) != want) {
            ok = Fail(VcdError::SourceReadFailed, QString::fromStdString(f.iso_path));
            break;
        }
        if (f.raw) {
            VcdBuildRawSector(m_sector, im.sectors_written, data);
            ok = Put(m_sector);
        } else {
            ok = Sector(data, 1, 0, i + 1 == f.sectors ? 0x88 : SmData, 0);
        }
    }
    src.Close();
    return ok;
}

bool Writer::Track1()
{
    VcdImage& im = m_image;
    FillAreas();
    if (!AreaSectors(im.segment_start, 0))
        return false;
    for (VcdSegment& s : im.segments)
        if (!AreaSectors(s.start, 0) || !Segment(s))
            return false;
    const std::uint8_t fn = VcdIsSvcdFamily(im.type) ? 0 : 1;
    if (!AreaSectors(im.custom_file_start, fn))
        return false;
    for (VcdCustomFile& f : im.custom_files)
        if (!CustomFile(f))
            return false;
    while (im.sectors_written < im.iso_size)
        if (!Sector(nullptr, 0, 0, SmData, 0))
            return false;
    return true;
}

bool Writer::Sequence(std::size_t k)
{
    VcdImage& im = m_image;
    VcdSequence& q = im.sequences[k];
    const std::uint8_t f = std::uint8_t(k + 1);
    const bool svcdFiles = VcdIsSvcdFamily(im.type) && !im.svcd_mpegav_directory;
    for (std::uint32_t i = 0; i < im.track_pregap; ++i)
        if (!Sector(nullptr, 0, 0, SmForm2, 0))
            return false;
    for (std::uint32_t i = 0; i < im.track_front_margin; ++i)
        if (!Sector(nullptr, f, 0, 0x60, 0))
            return false;
    const std::uint32_t packets = q.info().packets;
    for (std::uint32_t p = 0; p < packets; ++p) {
        MpegPackInfo pk;
        if (MpegSourceGetPacket(q.source.get(), p, m_pack, &pk, im.update_scan_offsets) != 0) {
            MpegSourceClose(q.source.get());
            return Fail(VcdError::InvalidPack, QString::fromStdString(q.id));
        }
        std::uint8_t sm, ch, ci;
        switch (MpegPackKindOf(pk)) {
        case MpegPackVideo: sm = 0x62; ch = 1; ci = 0x0F; break;
        case MpegPackAudio: sm = 0x64; ch = pk.audio[1] || pk.audio[2] ? 2 : 1; ci = 0x7F; break;
        case MpegPackOgt: sm = 0x62; ch = 2; ci = 0x0F; break;
        case MpegPackZero:
        case MpegPackEmpty: sm = 0x60; ch = 0; ci = 0; break;
        default:
            MpegSourceClose(q.source.get());
            return Fail(VcdError::InvalidPack, QString::fromStdString(q.id));
        }
        if (p + 1 == packets)
            sm |= im.track_rear_margin == 0 ? SmEor | SmEof : SmEor;
        std::uint8_t fn = f;
        if (svcdFiles) {
            fn = 1;
            ci = 0x80;
        }
        if (!Sector(m_pack, fn, ch, sm, ci)) {
            MpegSourceClose(q.source.get());
            return false;
        }
    }
    MpegSourceClose(q.source.get());
    for (std::uint32_t i = 0; i < im.track_rear_margin; ++i)
        if (!Sector(nullptr, f, 0, i + 1 == im.track_rear_margin ? 0xE0 : 0x60, 0))
            return false;
    return true;
}

bool Writer::Run()
{
    VcdImage& im = m_image;
    if (!Progress(true) || !Track1())
        return false;
    for (std::size_t k = 0; k < im.sequences.size(); ++k) {
        ++im.current_track;
        if (!Progress(true) || !Sequence(k))
            return false;
    }
    for (std::uint32_t j = 0; j < im.leadout_pregap; ++j)
        if (!Sector(nullptr, 0, 0, SmForm2, 0))
            return false;
    return Progress(true);
}

} // namespace

int VcdImageWrite(VcdImage* image, std::unique_ptr<VcdImageSink> sink, VcdProgressFn progress,
                  VcdNotifyContext* notify_context)
{
    if (!sink)
        return -1;
    image->error = {};
    if (!image->in_output) {
        image->error = {VcdError::NotLaidOut, {}};
        sink->free(false);
        return 1;
    }
    std::vector<VcdCueEntry> cues{{0, CueTrackStart}};
    for (const VcdSequence& q : image->sequences) {
        cues.push_back({image->iso_size + q.start - image->track_pregap, CuePregapStart});
        cues.push_back({image->iso_size + q.start, CueTrackStart});
    }
    cues.push_back({image->iso_size + image->relative_end + image->leadout_pregap, CueLeadout});
    image->sectors_written = 0;
    image->current_track = 1;
    image->last_progress = 0;
    image->progress = std::move(progress);
    image->sink = sink.get();

    bool ok = sink->set_cuesheet(cues, notify_context) == 0;
    if (!ok)
        image->error = {VcdError::SinkFailed, sink->errorText()};
    if (ok) {
        Writer writer(*image, *sink);
        ok = writer.Run();
    }
    image->sink = nullptr;
    image->progress = nullptr;
    if (sink->free(ok) != 0 && ok) {
        ok = false;
        image->error = {VcdError::SinkFailed, sink->errorText()};
    }
    sink.reset();
    if (!ok)
        return 1;
    if (notify_context && (notify_context->outputFlags & VcdOutputImageFiles))
        notify_context->window.Post(WM_IMAGE_WRITTEN, 0, 0);
    return 0;
}
