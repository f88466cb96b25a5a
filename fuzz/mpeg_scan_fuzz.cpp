// The MPEG stream scanner of the Video CD image builder over arbitrary bytes:
// the pack parser walked over the whole input, then a scan and every packet
// read as the image writer reads them.

#include "FuzzSupport.h"

#include "platform/vcd/MpegSource.h"
#include "platform/vcd/VcdData.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MpegParserState state;
    std::size_t offset = 0;
    while (offset < size) {
        const std::size_t length = MpegParsePack(data + offset, size - offset, true, state);
        if (length == 0)
            break;
        offset += length;
    }

    std::vector<std::uint8_t> bytes(data, data + size);
    auto source = MpegSourceCreate(BufferSourceOpen(std::move(bytes)));
    if (!source)
        return 0;
    MpegSourceScan(source.get(), false);
    std::vector<std::uint8_t> packet(kMpegPackSize);
    const std::uint32_t packets = source->Info().packets;
    for (std::uint32_t i = 0; i < packets && i < 4096; ++i) {
        MpegPackInfo info;
        MpegSourceGetPacket(source.get(), i, packet.data(), &info, false);
    }
    return 0;
}
