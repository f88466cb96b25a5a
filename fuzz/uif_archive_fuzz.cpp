// The widget framework's class-tagged archive over arbitrary bytes, read as
// its settings read the user tools and any stored object: every failure must
// be the archive's exception.

#include "FuzzSupport.h"

#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/UserTools.h"

#include <QList>

#include <new>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        CUIFArchive ar(bytes);
        delete ar.ReadObject(UIF_RUNTIME_CLASS(CUIFObject));
    } catch (const CUIFArchiveException&) {
    } catch (const std::bad_alloc&) {
    }
    QList<CUIFUserTool*> tools;
    try {
        CUIFArchive ar(bytes);
        ar.ReadObjectList(tools, UIF_RUNTIME_CLASS(CUIFUserTool));
        while (ar.Remaining() > 0)
            (void)ar.ReadString();
    } catch (const CUIFArchiveException&) {
    } catch (const std::bad_alloc&) {
    }
    qDeleteAll(tools);
    return 0;
}
