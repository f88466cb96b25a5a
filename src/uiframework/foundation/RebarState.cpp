#include "uiframework/foundation/RebarState.h"

#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Registry.h"

namespace {
constexpr qsizetype kRecordSize = 32;

QString RebarKey(const QString& profile, UINT id)
{
    return profile + QStringLiteral("VOVRebar-%1").arg(id);
}
} // namespace

BOOL SaveRebarState(const QString& profile, const QList<CUIFRebarLayout*>& rebars)
{
    for (const CUIFRebarLayout* rebar : rebars) {
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, FALSE);
        if (!reg->CreateKey(RebarKey(profile, rebar->RebarId())))
            return FALSE;
        if (rebar->BandCount() == 0)
            continue;
        CUIFArchive records, ids;
        for (int i = 0; i < rebar->BandCount(); ++i) {
            const CUIFRebarBand b = rebar->Band(i);
            // A fixed-size band is given room for its gripper when restored.
            const int minWidth = (b.style & CUIFRebarBand::kFixedSize) ? b.minChildWidth + 4 : b.minChildWidth;
            for (const DWORD v : {DWORD(b.style), DWORD(minWidth), DWORD(b.minChildHeight), DWORD(b.width),
                                  DWORD(b.childId), DWORD(b.idealWidth), DWORD(b.headerWidth), DWORD(0)})
                records.WriteDword(v);
            ids.WriteDword(b.childId);
        }
        reg->WriteBinary(QStringLiteral("RBI"), records.Bytes());
        reg->WriteBinary(QStringLiteral("IDs"), ids.Bytes());
    }
    return TRUE;
}

BOOL LoadRebarState(const QString& profile, const QList<CUIFRebarLayout*>& rebars)
{
    for (CUIFRebarLayout* rebar : rebars) {
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, TRUE);
        if (!reg->Open(RebarKey(profile, rebar->RebarId())))
            return FALSE;
        QByteArray recordBytes, idBytes;
        if (!reg->ReadBinary(QStringLiteral("RBI"), recordBytes) || !reg->ReadBinary(QStringLiteral("IDs"), idBytes))
            continue;
        const qsizetype count = idBytes.size() / 4;
        if (count != rebar->BandCount() || recordBytes.size() < count * kRecordSize)
            continue; // the rebar changed since: it keeps its layout
        CUIFArchive records(recordBytes), ids(idBytes);
        for (int i = 0; i < count; ++i) {
            CUIFRebarBand stored;
            stored.style = records.ReadDword();
            stored.minChildWidth = records.ReadInt();
            stored.minChildHeight = records.ReadInt();
            stored.width = records.ReadInt();
            stored.childId = records.ReadDword();
            stored.idealWidth = records.ReadInt();
            stored.headerWidth = records.ReadInt();
            records.ReadDword();
            const UINT id = ids.ReadDword();
            for (int j = i; j < rebar->BandCount(); ++j)
                if (rebar->Band(j).childId == id) {
                    if (j != i)
                        rebar->MoveBand(j, i);
                    rebar->SetBand(i, stored);
                    break;
                }
        }
    }
    return TRUE;
}
