#pragma once
// The integrated engine's list of recorders (the burn page's recorder combo
// while that engine is chosen): one record per drive the SDK found, with its
// identity, capabilities and speeds, the selected one, and its tray. Drives
// are found by address (the SDK's enumeration) or, in drive-letter mode, by
// the device path each drive answers to; a drive that cannot be opened is
// not listed. Every device opened here is released on every path.
//
// The burn page owns the list; the DVD run borrows it for its burns and the
// disc check between copies.

#include "platform/burn/StarBurnSdk.h"
#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>

#include <memory>

struct StarBurnDeviceRecord {
    QString path; // the device path in drive-letter mode, empty otherwise
    qfu::burn::StarBurnAddress address;
    QString vendor, product, revision;
    bool writer = false;
    qfu::burn::StarBurnSpeeds speeds; // by address only, when the query succeeded
    // "VENDOR PRODUCT REV", as the recorder combo and the status bar show it.
    QString DisplayName() const;
};

class CStarBurnDeviceList {
public:
    // Starts the SDK; FALSE when it cannot (the page says "Init burning engine error").
    static BOOL InitStarBurn();
    static void ShutdownStarBurn();

    CStarBurnDeviceList() = default;

    void SetDriveLetterMode(int mode) { m_driveLetterMode = ((mode % 2) + 2) % 2; }
    int GetDriveLetterMode() const { return m_driveLetterMode; }
    // Appends the drives found now (the list is not emptied first).
    void Refresh();
    int GetCount() const { return int(m_records.size()); }
    int SetSelected(int index)
    {
        m_selected = index;
        return 1;
    }
    // The selected record; null when none is selected or the index is past the end.
    const StarBurnDeviceRecord* GetSelected() const;
    // Loads (TRUE) or ejects the selected drive's tray: the SDK's answer (0 when done, and 0 without a drive).
    int LoadOrEjectTray(BOOL load) const;

    // Opens the selected drive as the records say (by path in drive-letter
    // mode, else by address); null when none is selected or it cannot be opened.
    std::unique_ptr<qfu::burn::StarBurnDevice> OpenSelected(qfu::burn::StarBurnCallback callback = {},
                                                            QString* error = nullptr) const;

private:
    void addDevice(std::unique_ptr<qfu::burn::StarBurnDevice> device, const qfu::burn::StarBurnFoundDevice& found,
                   bool bySpeeds);

    QList<StarBurnDeviceRecord> m_records;
    int m_selected = -1;
    int m_driveLetterMode = 0;
};
