// The audio CD dialog's NeroAPI mode: drives, discs and extraction through
// the NeroAPI loading layer (platform/burn/NeroApi.h) when NeroAPI is the
// burn engine. NeroAPI extracts on the calling thread, so the extraction
// runs on the UI thread and its progress callback keeps the dialog
// answering (Cancel, Escape) between NeroAPI's steps.

#include "album/music/AudioCDImportDlg.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/audio/ClipAudioPlayer.h"
#include "platform/burn/NeroApi.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The most tracks a disc description is read for.
constexpr DWORD kMaxNeroTracks = 100;

// An open NeroAPI drive, closed at the end of the scope.
class NeroDevice {
public:
    explicit NeroDevice(const NERO_SCSI_DEVICE_INFO* device)
        : m_handle(device ? NeroOpenDevice(device) : nullptr)
    {
    }
    ~NeroDevice()
    {
        if (m_handle)
            NeroCloseDevice(m_handle);
    }
    NeroDevice(const NeroDevice&) = delete;
    NeroDevice& operator=(const NeroDevice&) = delete;
    void* Handle() const { return m_handle; }

private:
    void* m_handle;
};

struct NeroTrack {
    int start = 0;
    int length = 0;
};

// The audio tracks of the disc in the drive; empty when there is no disc
// (or no drive answers). Artist and title go to the log.
QList<NeroTrack> readNeroTracks(const NERO_SCSI_DEVICE_INFO* device, bool log)
{
    QList<NeroTrack> tracks;
    const NeroDevice open(device);
    if (!open.Handle())
        return tracks;
    NERO_CD_INFO* info = NeroGetCDInfo(open.Handle(), 0);
    if (!info)
        return tracks;
    for (DWORD i = 0; i < info->ncdiNumTracks && tracks.size() < int(kMaxNeroTracks); ++i) {
        const NERO_TRACK_INFO& t = info->ncdiTrackInfos[i];
        if (t.ntiTrackType == NTT_AUDIO)
            tracks << NeroTrack{int(t.ntiTrackStartBlk), int(t.ntiTrackLengthInBlks)};
    }
    if (log) {
        const auto text = [](const char* s, int n) {
            const QString t = QString::fromLocal8Bit(s, int(qstrnlen(s, n)));
            return t.isEmpty() ? QStringLiteral("unknown") : t;
        };
        LogPrintf("Audio CD (NeroAPI): \"%s\" by %s, %d audio tracks",
                  qUtf8Printable(text(info->ncdiTitle, sizeof info->ncdiTitle)),
                  qUtf8Printable(text(info->ncdiArtist, sizeof info->ncdiArtist)), int(tracks.size()));
    }
    NeroFreeMem(info);
    return tracks;
}

// track_NN.wav in folder, or track_NN(n).wav with the first n not taken.
QString freeTrackFile(const QString& folder, int row)
{
    QString path = qfu::joinPath(folder, QString::asprintf("track_%02d.wav", row));
    for (int n = 0; QFileInfo::exists(path); ++n)
        path = qfu::joinPath(folder, QString::asprintf("track_%02d(%d).wav", row, n));
    return path;
}

} // namespace

void CAudioCDImportDlg::FillNeroDrives()
{
    m_drives->clear();
    for (DWORD i = 0; m_neroDevices && i < m_neroDevices->nsdisNumDevInfos; ++i) {
        const NERO_SCSI_DEVICE_INFO& d = m_neroDevices->nsdisDevInfos[i];
        // The image recorder reads no discs.
        if (qstrncmp(d.nsdiHostAdapterName, "Virtual", 7) == 0)
            continue;
        m_drives->addItem(QString::fromLocal8Bit(d.nsdiDeviceName, int(qstrnlen(d.nsdiDeviceName, 64))), int(i));
    }
    if (m_drives->count() > 0)
        m_drives->setCurrentIndex(0);
}

const NERO_SCSI_DEVICE_INFO* CAudioCDImportDlg::CurrentNeroDevice() const
{
    const QVariant index = m_drives->currentData();
    if (!m_neroDevices || !index.isValid() || index.toUInt() >= m_neroDevices->nsdisNumDevInfos)
        return nullptr;
    return &m_neroDevices->nsdisDevInfos[index.toUInt()];
}

void CAudioCDImportDlg::ReadNeroTOC()
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_starts.clear();
    m_lengths.clear();
    for (const NeroTrack& t : readNeroTracks(CurrentNeroDevice(), true))
        AddTrackRow(t.start, t.length);
    if (QTreeWidgetItem* first = m_list->topLevelItem(0))
        m_list->setCurrentItem(first);
    UpdateSummary();
}

bool CAudioCDImportDlg::NeroMediumChanged()
{
    QList<int> starts, lengths;
    for (const NeroTrack& t : readNeroTracks(CurrentNeroDevice(), false)) {
        starts << t.start;
        lengths << t.length;
    }
    return starts != m_starts || lengths != m_lengths;
}

void CAudioCDImportDlg::NeroExtract()
{
    NeroRip(CheckedRows(), false);
}

BOOL CAudioCDImportDlg::NeroProgress(void* dialog, DWORD percent)
{
    auto* self = static_cast<CAudioCDImportDlg*>(dialog);
    // The dialog answers between NeroAPI's steps: a Cancel or a close
    // pressed now ends the extraction.
    if (!self->m_neroCancel)
        QApplication::processEvents();
    if (!self->m_runForListening && self->m_neroRow >= 0) {
        self->SetRowStatus(self->m_neroRow, FormatText(LoadLangString(IDS_RIP_PERCENT_FORMAT), int(percent)));
        self->m_status->setText(FormatText(LoadLangString(IDS_RIP_TRACK_FORMAT), self->m_neroRow + 1));
    }
    return self->m_neroCancel ? 1 : 0;
}

void CAudioCDImportDlg::NeroRip(const QList<int>& rows, bool forListening)
{
    const NeroDevice open(CurrentNeroDevice());
    if (!open.Handle()) {
        m_status->setText(LoadLangString(IDS_NO_AUDIO_CD));
        return;
    }
    const QString folder = forListening ? qfu::joinPath(m_project.Get_strTempFilePath(), QStringLiteral("Listen"))
                                        : m_project.Get_strTempFilePath();
    QDir().mkpath(folder);
    m_runForListening = forListening;
    m_toListen.clear();
    m_neroCancel = false;
    m_state = forListening ? Playing : Ripping;
    UpdateButtons();
    for (int row : rows)
        SetRowStatus(row, QString());
    bool failed = false;
    for (int row : rows) {
        const QString path = freeTrackFile(folder, row);
        const QByteArray file = QFile::encodeName(path);
        NERO_DATA_EXCHANGE destination{};
        destination.ndeType = NERO_ET_FILE;
        if (file.size() >= int(sizeof destination.ndeData.ndeFileName)) {
            LogPrintf("Audio CD (NeroAPI): the path %s is too long", qUtf8Printable(path));
            SetRowStatus(row, LoadLangString(IDS_RIP_TRACK_ERROR));
            failed = true;
            break;
        }
        qstrncpy(destination.ndeData.ndeFileName, file.constData(), sizeof destination.ndeData.ndeFileName);
        NERO_CALLBACK progress{&CAudioCDImportDlg::NeroProgress, this};
        m_neroRow = row;
        if (!forListening)
            SetRowStatus(row, LoadLangString(IDS_RIP_STARTING));
        const int result = NeroDAE(open.Handle(), DWORD(m_starts.value(row)), DWORD(m_lengths.value(row)),
                                   &destination, 0, &progress);
        m_neroRow = -1;
        if (result == 0) {
            if (forListening) {
                m_toListen << QStringLiteral("%1|%2").arg(row).arg(path);
            } else {
                SetRowStatus(row, LoadLangString(IDS_RIP_FINISHED));
                if (m_target)
                    PostMessage(m_target, m_targetMessage, 0, 0, path);
            }
            continue;
        }
        LogPrintf("Audio CD (NeroAPI): extracting track %d ended with %d", row + 1, result);
        // A track left behind is never handed on; its file goes.
        QFile::remove(path);
        if (m_neroCancel) {
            SetRowStatus(row, forListening ? QString() : LoadLangString(IDS_RIP_TRACK_CANCELLED));
            break;
        }
        SetRowStatus(row, LoadLangString(IDS_RIP_TRACK_ERROR));
        failed = true;
        break;
    }
    const bool cancelled = m_neroCancel;
    m_neroCancel = false;
    if (forListening) {
        // A stop while extracting already ended the listening.
        if (!cancelled && !failed && m_state == Playing) {
            PlayNextListened();
            return;
        }
        m_toListen.clear();
        m_state = Idle;
        EnableControls();
        return;
    }
    m_state = Idle;
    m_status->setText(cancelled ? LoadLangString(IDS_RIP_CANCELLED)
                      : failed  ? LoadLangString(IDS_RIP_FAILED)
                                : LoadLangString(IDS_RIP_DONE));
    EnableControls();
}

void CAudioCDImportDlg::NeroEject()
{
    const NeroDevice open(CurrentNeroDevice());
    if (open.Handle())
        NeroEjectLoadCD(open.Handle(), 1);
}
