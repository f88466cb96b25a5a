// The settings store's file reader over an arbitrary file. A tree it accepts
// is written and read again, and must read back.

#include "FuzzSupport.h"

#include "platform/registry/RegistryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    qfu::reg::Key root;
    QString error;
    if (!qfu::reg::decodeTree(bytes, &root, &error))
        return 0;
    qfu::reg::Key again;
    if (!qfu::reg::decodeTree(qfu::reg::encodeTree(QStringLiteral("HKEY_CURRENT_USER"), root), &again, &error))
        __builtin_trap();
    return 0;
}
