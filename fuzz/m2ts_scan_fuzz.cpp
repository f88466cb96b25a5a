// The Blu-ray stream scanner over an arbitrary M2TS stream; every entry
// point it reports lies inside the stream.

#include "FuzzSupport.h"

#include "platform/bluray/M2tsScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const bdmv::M2tsScan scan = bdmv::ScanM2tsBytes(bytes);
    if (scan.ok) {
        for (const bdmv::EntryPoint& entry : scan.entryPoints) {
            if (entry.spn >= scan.sourcePackets || entry.endSpn < entry.spn)
                __builtin_trap();
        }
    }
    return 0;
}
