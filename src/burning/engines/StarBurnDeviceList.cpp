#include "burning/engines/StarBurnDeviceList.h"

#include "platform/log/Log.h"

using namespace qfu::burn;

QString StarBurnDeviceRecord::DisplayName() const
{
    return QStringLiteral("%1 %2 %3").arg(vendor, product, revision);
}

BOOL CStarBurnDeviceList::InitStarBurn()
{
    QString error;
    if (StarBurnInitialise(&error) != kStarBurnOk) {
        LogError("The integrated burning engine did not start: %s", qUtf8Printable(error));
        return FALSE;
    }
    return TRUE;
}

void CStarBurnDeviceList::ShutdownStarBurn()
{
    StarBurnShutdown();
}

void CStarBurnDeviceList::Refresh()
{
    for (const StarBurnFoundDevice& found : StarBurnEnumerateDevices()) {
        // Drive-letter mode reaches each drive by its path, the other by its address.
        std::unique_ptr<StarBurnDevice> device =
            m_driveLetterMode ? StarBurnOpenByPath(found.path, {}) : StarBurnOpenByAddress(found.address, {});
        if (device)
            addDevice(std::move(device), found, m_driveLetterMode == 0);
    }
}

void CStarBurnDeviceList::addDevice(std::unique_ptr<StarBurnDevice> device, const StarBurnFoundDevice& found,
                                    bool bySpeeds)
{
    StarBurnDeviceRecord r;
    if (m_driveLetterMode)
        r.path = found.path;
    else
        r.address = found.address;
    const StarBurnIdentity id = device->GetIdentity();
    r.vendor = id.vendor;
    r.product = id.product;
    r.revision = id.revision;
    device->QueryUnitFlags(&r.writer);
    StarBurnSpeeds speeds;
    if (bySpeeds && device->GetSpeeds(&speeds) == kStarBurnOk)
        r.speeds = speeds;
    m_records.append(r);
}

const StarBurnDeviceRecord* CStarBurnDeviceList::GetSelected() const
{
    if (m_selected < 0 || m_selected >= m_records.size())
        return nullptr;
    return &m_records[m_selected];
}

std::unique_ptr<StarBurnDevice> CStarBurnDeviceList::OpenSelected(StarBurnCallback callback, QString* error) const
{
    const StarBurnDeviceRecord* r = GetSelected();
    if (!r)
        return nullptr;
    return m_driveLetterMode ? StarBurnOpenByPath(r->path, std::move(callback), error)
                             : StarBurnOpenByAddress(r->address, std::move(callback), error);
}

int CStarBurnDeviceList::LoadOrEjectTray(BOOL load) const
{
    std::unique_ptr<StarBurnDevice> device = OpenSelected();
    if (!device)
        return 0;
    return load ? device->Load() : device->Eject();
}
