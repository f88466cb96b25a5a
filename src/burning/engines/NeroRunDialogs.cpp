#include "burning/engines/NeroRunDialogs.h"

#include "authoring/ui/EncodeDlg.h"
#include "authoring/ui/VcdProgressDlg.h"
#include "datamodel/DVDProject.h"
#include "platform/sync/ManualResetEvent.h"

#include <QMetaObject>

CNeroDvdBurner::CNeroDvdBurner(CEncodeDlg* dialog, const NERO_SCSI_DEVICE_INFO& device, CDVDProject& project,
                               const qfu::ManualResetEvent* cancel)
    : m_dialog(dialog)
    , m_device(device)
    , m_project(project)
    , m_cancel(cancel)
{
}

bool CNeroDvdBurner::CheckDisc(_PROJECT_OPTIONS_DATA* options)
{
    return NeroSelectImageFileOrCheckDisc(m_device, options) != 0;
}

void CNeroDvdBurner::BurnFolder(const QString& dvdFolder)
{
    BurnDVD(dvdFolder, this, &m_project);
}

// NeroAPI calls these on the run's worker: the dialog is reached on its own
// thread (the dialog outlives its run's worker; a call queued when it goes is
// dropped with it).
void CNeroDvdBurner::SetProgressText(const QString& text)
{
    CEncodeDlg* dialog = m_dialog;
    QMetaObject::invokeMethod(dialog, [dialog, text] { dialog->SetProgressText(text); }, Qt::QueuedConnection);
}

void CNeroDvdBurner::ShowWritingProgress(int percent)
{
    CEncodeDlg* dialog = m_dialog;
    QMetaObject::invokeMethod(
        dialog, [dialog, percent] { dialog->ShowWritingProgress(percent); }, Qt::QueuedConnection);
}

bool CNeroDvdBurner::Cancelled() const
{
    return m_cancel && m_cancel->isSet();
}

CNeroVcdBurner::CNeroVcdBurner(CDlgProgress* dialog, const NERO_SCSI_DEVICE_INFO& device, CDVDProject& project)
    : m_dialog(dialog)
    , m_device(device)
    , m_project(project)
{
}

void CNeroVcdBurner::Burn(const QString& cuePath)
{
    BurnCD(cuePath, this, &m_project);
}

void CNeroVcdBurner::SetProgressText(const QString& text)
{
    if (m_dialog)
        m_dialog->SetProgressText(text);
}

void CNeroVcdBurner::ShowWritingProgress(int percent)
{
    if (m_dialog)
        m_dialog->SetProgressPos(percent);
}
