#pragma once
// The disc information files of track 1: INFO and ENTRIES on every disc, and
// TRACKS.SVD, SEARCH.DAT and SCANDATA.DAT on the SVCD family. Each writer
// fills a zeroed buffer of its area's size; numbers are big-endian.

#include <cstdint>

struct VcdImage;
struct MpegStreamInfo;

// Type codes of a stream for the info files and the segment table.
int VcdVideoType(const MpegStreamInfo& info);
int VcdAudioType(const MpegStreamInfo& info, bool svcd_rules);
int VcdOgtType(const MpegStreamInfo& info, bool svcd_rules);
bool VcdIsPalSequence(const MpegStreamInfo& info);

// TIME(x): minutes and seconds in BCD, then the frames (1/75 s) of the fraction.
void VcdPutTime(std::uint8_t* out, double seconds);

// N, the scan points of SEARCH.DAT (one per half second of all sequences).
std::uint32_t VcdSearchPoints(const VcdImage& image);
// The size of SCANDATA.DAT as listed in the directory (one byte more than its content).
std::uint32_t VcdScandataSize(const VcdImage& image);

void VcdWriteInfo(const VcdImage& image, std::uint8_t* buffer);
void VcdWriteEntries(const VcdImage& image, std::uint8_t* buffer);
void VcdWriteTracks(const VcdImage& image, std::uint8_t* buffer);
void VcdWriteSearch(const VcdImage& image, std::uint8_t* buffer, std::size_t size);
void VcdWriteScandata(const VcdImage& image, std::uint8_t* buffer, std::size_t size);
