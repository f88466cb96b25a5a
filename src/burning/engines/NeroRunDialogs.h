#pragma once
// The runs' dialogs as NeroAPI burns see them: the DVD run burns each copy
// through CNeroDvdBurner on its worker (the progress goes to the dialog on
// the UI thread), the Video CD dialog burns its cue image through
// CNeroVcdBurner on the UI thread.

#include "authoring/encode/DvdFolderBurner.h"
#include "burning/engines/NeroConnection.h"

#include <QPointer>

class CDVDProject;
class CDlgProgress;
class CEncodeDlg;
namespace qfu {
class ManualResetEvent;
}

class CNeroDvdBurner : public IDvdFolderBurner, public INeroProgressDialog {
public:
    // cancel: the run's cancel event.
    CNeroDvdBurner(CEncodeDlg* dialog, const NERO_SCSI_DEVICE_INFO& device, CDVDProject& project,
                   const qfu::ManualResetEvent* cancel);

    bool CheckDisc(_PROJECT_OPTIONS_DATA* options) override;
    void BurnFolder(const QString& dvdFolder) override;

    void SetProgressText(const QString& text) override;
    void ShowWritingProgress(int percent) override;
    const NERO_SCSI_DEVICE_INFO& NeroDevice() const override { return m_device; }
    bool Cancelled() const override;

private:
    CEncodeDlg* m_dialog;
    NERO_SCSI_DEVICE_INFO m_device;
    CDVDProject& m_project;
    const qfu::ManualResetEvent* m_cancel;
};

class CNeroVcdBurner : public INeroProgressDialog {
public:
    CNeroVcdBurner(CDlgProgress* dialog, const NERO_SCSI_DEVICE_INFO& device, CDVDProject& project);
    // Burns the cue image (the dialog's image burner).
    void Burn(const QString& cuePath);

    void SetProgressText(const QString& text) override;
    void ShowWritingProgress(int percent) override;
    const NERO_SCSI_DEVICE_INFO& NeroDevice() const override { return m_device; }

private:
    QPointer<CDlgProgress> m_dialog;
    NERO_SCSI_DEVICE_INFO m_device;
    CDVDProject& m_project;
};
