// The settings' object archive over arbitrary bytes, read as the settings
// read it back: one object by its stored class, or a counted list of them,
// and the plain values a settings object reads. Any failure must be the
// archive's exception, which the settings turn into "no stored value".

#include "FuzzSupport.h"

#include "app/settings/ARRegistry.h"
#include "app/settings/Archive.h"
#include "app/settings/SerialObject.h"

#include <new>

namespace {

// A settings object of the usual shape: a name, a number and a list of
// names.
class FuzzRecord : public CSerialObject {
public:
    QString GetRuntimeClassName() const override { return QStringLiteral("CFuzzRecord"); }
    void Serialize(CArchive& ar) override
    {
        ar >> name >> value;
        const quint64 n = ar.ReadCount();
        for (quint64 i = 0; i < n; ++i) {
            QString item;
            ar >> item;
        }
    }
    QString name;
    DWORD value = 0;
};

const CSerialClassRegistration<FuzzRecord> registration("CFuzzRecord");

template <class F>
void readGuarded(const QByteArray& bytes, F&& read)
{
    try {
        CArchive ar(bytes);
        read(ar);
    } catch (const CArchiveException&) {
    } catch (const std::bad_alloc&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The settings' own class must be known, as in the program.
    static CARRegistry keepLinked;
    (void)keepLinked;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    readGuarded(bytes, [](CArchive& ar) { ar.ReadObject(); });
    readGuarded(bytes, [](CArchive& ar) {
        CSerialObjectList objects;
        const quint64 n = ar.ReadCount();
        for (quint64 i = 0; i < n; ++i)
            objects.push_back(ar.ReadObject());
    });
    readGuarded(bytes, [](CArchive& ar) {
        QString text;
        BYTE b;
        WORD w;
        DWORD d;
        LONG l;
        ar >> text >> b >> w >> d >> l >> text;
    });
    return 0;
}
