// The layout of an image: where every area, segment and file of track 1 lies,
// the file system that names them, and the image's size.
#include "platform/vcd/VcdImage.h"
#include "platform/vcd/ByteFields.h"

#include "platform/vcd/VcdInfoFiles.h"

#include <cstdio>

namespace {

void AddArea(VcdImage& image, const char* name, std::int64_t start, std::uint32_t sectors, std::uint8_t end_flag)
{
    IsoArea a;
    a.name = name;
    a.sectors = sectors;
    a.start = std::uint32_t(image.bitmap->Allocate(start, sectors));
    a.buffer.assign(std::size_t(sectors ? sectors : 1) * kIsoBlock, 0);
    a.sectors = sectors ? sectors : 1;
    a.end_flag = end_flag;
    image.areas.push_back(std::move(a));
}

void Reserve(IsoBitmap& bitmap, std::uint32_t first, std::uint32_t last)
{
    for (std::uint32_t s = first; s <= last; ++s)
        if (!bitmap.IsUsed(s))
            bitmap.Allocate(s, 1);
}

std::uint32_t NextSector(const IsoBitmap& bitmap)
{
    return std::uint32_t(bitmap.HighestUsed() + 1);
}

std::string Format(const char* format, unsigned n)
{
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

bool Layout(VcdImage& image)
{
    const bool svcd = VcdIsSvcdFamily(image.type);
    const bool pbc = VcdHasPlaybackControl(image);
    const bool extended = image.type == Vcd20 && pbc;
    IsoBitmap& bm = *image.bitmap;

    // Play-back control descriptors; the LOT holds offsets / 8 in 16 bits
    // (0xFFFD-0xFFFF have meanings of their own).
    if (pbc) {
        PbcLayout(image.pbc_nodes, svcd, extended, &image.psd_size, &image.psd_x_size);
        for (const auto& n : image.pbc_nodes)
            if (n->offset / 8 >= 0xFFFD || n->offset_ext / 8 >= 0xFFFD) {
                image.error = {VcdError::PsdTooLarge, QString::fromStdString(n->id)};
                return false;
            }
    } else {
        image.psd_size = image.psd_x_size = 0;
    }

    Reserve(bm, 0, 15);
    Reserve(bm, 75, 149);
    AddArea(image, "pvd", 16, 1, 0x01);
    AddArea(image, "evd", 17, 1, 0x81);
    Reserve(bm, 18, 74);
    AddArea(image, "info", 150, 1, 0x80);
    AddArea(image, "entries", 151, 1, 0x80);
    if (pbc) {
        AddArea(image, "lot", 152, 32, 0x80);
        AddArea(image, "psd", 184, VcdSectorsOf(image.psd_size), 0x80);
    }
    if (svcd) {
        AddArea(image, "tracks", -1, 1, 0x80);
        AddArea(image, "search", -1, VcdSectorsOf(3ull * VcdSearchPoints(image) + 13), 0x80);
    }
    image.segment_start = (NextSector(bm) + 74) / 75 * 75;
    if (image.segment_start > 0)
        Reserve(bm, 0, image.segment_start - 1);
    for (VcdSegment& s : image.segments)
        s.start = std::uint32_t(bm.Allocate(-1, s.units * 150));
    image.ext_file_start = NextSector(bm);
    if (svcd)
        AddArea(image, "scandata", -1, VcdSectorsOf(VcdScandataSize(image)), 0x80);
    if (extended) {
        AddArea(image, "lot_x", -1, 32, 0x80);
        AddArea(image, "psd_x", -1, VcdSectorsOf(image.psd_x_size), 0x80);
    }
    image.custom_file_start = NextSector(bm);
    for (VcdCustomFile& f : image.custom_files)
        f.start = f.sectors ? std::uint32_t(bm.Allocate(-1, f.sectors)) : image.custom_file_start;
    image.iso_size = std::max<std::uint32_t>(NextSector(bm), 300);

    // The file system.
    IsoDirectory& dir = *image.dir;
    bool ok = true;
    auto file = [&](const std::string& path, const char* area, std::uint32_t size, bool form2, std::uint8_t fn) {
        IsoArea* a = VcdFindArea(image, area);
        ok = ok && a && dir.Mkfile(path, a->start, size, form2, fn) == 0;
    };
    const std::string seqDir = !svcd ? "MPEGAV" : image.svcd_mpegav_directory ? "MPEGAV" : "MPEG2";
    dir.Mkdir("EXT");
    dir.Mkdir(seqDir);
    if (!image.segments.empty())
        dir.Mkdir("SEGMENT");
    if (!svcd) {
        dir.Mkdir("VCD");
        file("VCD/ENTRIES.VCD", "entries", 2048, false, 0);
        file("VCD/INFO.VCD", "info", 2048, false, 0);
        if (pbc) {
            file("VCD/LOT.VCD", "lot", 65536, false, 0);
            file("VCD/PSD.VCD", "psd", image.psd_size, false, 0);
        }
    } else {
        dir.Mkdir("SVCD");
        file("SVCD/ENTRIES.SVD", "entries", 2048, false, 0);
        file("SVCD/INFO.SVD", "info", 2048, false, 0);
        if (pbc) {
            file("SVCD/LOT.SVD", "lot", 65536, false, 0);
            file("SVCD/PSD.SVD", "psd", image.psd_size, false, 0);
        }
        file("SVCD/SEARCH.DAT", "search", 3 * VcdSearchPoints(image) + 13, false, 0);
        file("SVCD/TRACKS.SVD", "tracks", 2048, false, 0);
    }
    unsigned number = 1;
    for (const VcdSegment& s : image.segments) {
        const std::string name = Format(svcd ? "SEGMENT/ITEM%4.4u.MPG" : "SEGMENT/ITEM%4.4u.DAT", number);
        ok = ok && dir.Mkfile(name, s.start, s.info().packets * 2048, true, svcd ? 0 : 1) == 0;
        number += s.units;
    }
    if (extended) {
        file("EXT/PSD_X.VCD", "psd_x", image.psd_x_size, false, 1);
        file("EXT/LOT_X.VCD", "lot_x", 65536, false, 1);
    }
    if (svcd)
        file("EXT/SCANDATA.DAT", "scandata", VcdScandataSize(image), false, 0);
    if (!ok) {
        image.error = {VcdError::BadPath, {}};
        return false;
    }
    for (const VcdCustomFile& f : image.custom_files) {
        const std::uint32_t size = f.raw ? f.size / std::uint32_t(kMode2RawSize) * 2048 : f.size;
        if (dir.Mkfile(f.iso_path, f.start, size, f.raw, 1) != 0) {
            image.error = {VcdError::BadPath, QString::fromStdString(f.iso_path)};
            return false;
        }
    }
    for (std::size_t k = 0; k < image.sequences.size(); ++k) {
        const VcdSequence& q = image.sequences[k];
        const unsigned n = unsigned(k + 1);
        const char* pattern = image.type == Vcd10 ? "MPEGAV/MUSIC%2.2u.DAT"
                              : !svcd             ? "MPEGAV/AVSEQ%2.2u.DAT"
                              : image.svcd_mpegav_directory ? "MPEGAV/AVSEQ%2.2u.MPG"
                                                            : "MPEG2/AVSEQ%2.2u.MPG";
        const std::uint32_t size =
            (q.info().packets + image.track_front_margin + image.track_rear_margin) * 2048;
        const std::uint8_t fn = svcd && !image.svcd_mpegav_directory ? 0 : std::uint8_t(n);
        if (dir.Mkfile(Format(pattern, n), image.iso_size + q.start, size, true, fn) != 0) {
            image.error = {VcdError::BadPath, {}};
            return false;
        }
    }

    // Directories and path tables in sectors 18-74.
    const std::uint32_t d = dir.DirectorySectors();
    if (18 + d + 2 > 75 || dir.PathTableSize() > kIsoBlock) {
        image.error = {VcdError::DirectoryTooLarge, {}};
        return false;
    }
    bm.Clear(18, d + 2);
    AddArea(image, "dir", 18, d, 0x81);
    AddArea(image, "ptl", 18 + d, 1, 0x81);
    AddArea(image, "ptm", 19 + d, 1, 0x81);
    return true;
}

} // namespace

std::int64_t VcdImageBeginOutput(VcdImage* image)
{
    VcdImageEndOutput(image);
    image->error = {};
    image->in_output = true;
    image->current_track = 1;
    image->sectors_written = 0;
    image->bitmap = std::make_unique<IsoBitmap>();
    image->dir = std::make_unique<IsoDirectory>();
    if (!Layout(*image)) {
        const VcdErrorInfo why = image->error;
        VcdImageEndOutput(image);
        image->error = why;
        return -1;
    }
    return std::int64_t(image->relative_end) + image->iso_size + image->leadout_pregap;
}

void VcdImageEndOutput(VcdImage* image)
{
    image->in_output = false;
    image->dir.reset();
    image->bitmap.reset();
    image->areas.clear();
}
