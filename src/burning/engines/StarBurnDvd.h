#pragma once
// The integrated engine's DVD front end: the file tree of the compiled
// DVD-Video folder (the DVD-Video file system of its VIDEO_TS folder, or an
// ISO 9660 tree built item by item when the disc also carries the extra
// files or the backup of the project's photos and music), its burn to the
// selected drive of the device list, its image file, and the progress the
// burn posts to the DVD run's dialog (WM_BURN_* messages, decoded by the
// run's progress model). The DVD run reaches it through CStarBurnDvdBurner.
//
// Runs on the DVD run's worker thread; the progress is posted, never drawn.

#include "authoring/encode/DvdFolderBurner.h"
#include "platform/burn/StarBurnSdk.h"
#include "platform/messages/Messages.h"

#include <QString>

#include <memory>

class CDVDProject;
class CStarBurnDeviceList;
struct _PROJECT_OPTIONS_DATA;
namespace qfu {
class ManualResetEvent;
}

// The write speed (KB/s) for a disc type and the project's DVD write speed
// index, lowered to the drive's highest write speed (0xFFFF: the fastest).
int StarBurnWriteSpeed(int discType, int speedIndex, int highestWriteKBs);

// The tree of dvdFolder (its VIDEO_TS folder lies in it) as the project's
// options ask for; null on failure.
std::shared_ptr<qfu::burn::StarBurnTree> StarBurnPrepareDvdTree(const QString& dvdFolder, CDVDProject& project);

// Posts a device event to the dialog: the phase messages, and the write
// percent when it differs from lastPercent (then kept there).
void StarBurnProgressProc(int event, const CPostTarget& dialog, qint64 total, qint64 done, qint64& lastPercent);

// Burns the tree to the list's selected drive and ejects the disc: 0 when
// the disc was written and ejected, else the device's last status
// (qfu::burn::kStarBurnStatusNothingRan when nothing ran). A test write
// when the project's simulation mode is 0.
int StarBurnBurnDvd(const CPostTarget& dialog, const CStarBurnDeviceList* list, CDVDProject& project,
                    qfu::burn::StarBurnTree* tree, bool paddingDvd, qfu::ManualResetEvent* cancel);

// Writes the tree's image to path (renamed into place when whole; a cancel
// or failure leaves no file): WM_IMAGE_WRITE_BEGIN, WM_BURN_IMAGE_PROGRESS,
// WM_IMAGE_WRITE_DONE. Empty, or the error to show.
QString WriteStarBurnImage(qfu::burn::StarBurnTree& tree, const QString& path, const CPostTarget& dialog,
                           qfu::ManualResetEvent* cancel);

// The disc check of the integrated engine (UI thread: it asks through
// message boxes): the selected drive must be ready and hold a writable DVD;
// a simulation on a DVD+R/RW is turned into a write when the user agrees; a
// used write-once disc is refused, a used rewritable one is taken when the
// user agrees to overwrite it.
BOOL CheckRecorderMediaStarBurn(const CStarBurnDeviceList* list, _PROJECT_OPTIONS_DATA* options);

// The DVD run's part of the engine: one tree a run, one burn a copy, the
// disc check between copies asked on the UI thread.
class CStarBurnDvdBurner : public IDvdTreeBurner {
public:
    // dialog: where the progress goes; cancel: the run's cancel event.
    CStarBurnDvdBurner(const CStarBurnDeviceList* list, CDVDProject& project, const CPostTarget& dialog,
                       bool paddingDvd, qfu::ManualResetEvent* cancel);
    ~CStarBurnDvdBurner() override;

    bool PrepareTree(const QString& dvdFolder) override;
    int BurnCopy() override;
    bool CheckDisc(_PROJECT_OPTIONS_DATA* options) override;
    QString WriteImage(const QString& path) override;
    void FreeTree() override;

    const qfu::burn::StarBurnTree* Tree() const { return m_tree.get(); }

private:
    const CStarBurnDeviceList* m_list;
    CDVDProject& m_project;
    CPostTarget m_dialog;
    bool m_padding;
    qfu::ManualResetEvent* m_cancel;
    std::shared_ptr<qfu::burn::StarBurnTree> m_tree;
};
