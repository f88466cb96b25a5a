#include "authoring/ui/disc/MediaChecks.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "authoring/ui/disc/EraseDiscDlg.h"
#include "datamodel/ProjectOptions.h"
#include "platform/burn/BurnEngine.h"
#include "platform/log/Log.h"
#include "platform/ui/PromptService.h"

#include <QApplication>

using namespace qfu::burn;

namespace {

// A box with the program's built-in text of a string id: these texts are
// not taken from the language file.
int box(UINT stringId, UINT type)
{
    return qfu::Prompts().MessageBox(QApplication::activeWindow(), LoadLangString(stringId), GetProductTitle(), type);
}

bool waitUnitReady(CBurnEngine* engine)
{
    while (!engine->IsUnitReady()) {
        if (box(IDS_RECORDER_NOT_READY, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            return false;
    }
    return true;
}

bool isDvdWritable(int profile)
{
    switch (profile) {
    case kProfileDvdRSeq:
    case kProfileDvdRwRestricted:
    case kProfileDvdRwSeq:
    case kProfileDvdPlusRw:
    case kProfileDvdPlusR:
        return true;
    default:
        return false;
    }
}

} // namespace

BOOL CheckRecorderMedia(CBurnEngine* engine, _PROJECT_OPTIONS_DATA* options)
{
    if (!engine)
        return FALSE;
    if (!waitUnitReady(engine))
        return FALSE;

    int profile = 0;
    for (;;) {
        int answer;
        if (!engine->GetProfile(profile))
            answer = box(IDS_DISC_PROFILE_ERROR, MB_RETRYCANCEL | MB_ICONERROR);
        else if (profile == kProfileCdR || profile == kProfileCdRw)
            answer = box(IDS_DVD_DISC_REQUIRED, MB_RETRYCANCEL | MB_ICONERROR);
        else if (isDvdWritable(profile))
            break;
        else
            answer = box(IDS_DVD_DISC_REQUIRED, MB_RETRYCANCEL);
        if (answer != IDRETRY)
            return FALSE;
    }
    LogPrintf("Disc profile: 0x%02x %s", profile, qUtf8Printable(ProfileName(profile)));

    // A test write is impossible on DVD+R/RW and on DVD-RW in restricted
    // overwrite: the drive would write for real, so the user decides.
    if (options && (options->nSimulateWriting == 0 || options->nSimulateWriting == 2)
        && !CanSimulateProfile(profile)) {
        if (box(IDS_SIMULATE_NOT_SUPPORTED, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        options->nSimulateWriting = 1;
    }

    for (;;) {
        int blank = 0;
        if (!engine->IsDiscEmpty(blank)) {
            if (box(IDS_DISC_STATUS_ERROR, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
                return FALSE;
            continue;
        }
        if (blank)
            return TRUE;
        if (profile == kProfileDvdRSeq || profile == kProfileDvdPlusR) {
            if (box(IDS_DVD_R_NOT_EMPTY, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
                return FALSE;
            continue;
        }
        return box(IDS_DVD_RW_OVERWRITE, MB_YESNO | MB_ICONQUESTION) == IDYES ? TRUE : FALSE;
    }
}

BOOL LoadAndCheckRecorderMedia(CBurnEngine* engine, _PROJECT_OPTIONS_DATA* options)
{
    if (!engine)
        return FALSE;
    engine->LoadUnload(1);
    return CheckRecorderMedia(engine, options);
}

BOOL CheckCdMedia(CBurnEngine* engine)
{
    if (!engine)
        return FALSE;
    if (!waitUnitReady(engine))
        return FALSE;
    for (;;) {
        int profile = 0;
        if (!engine->GetProfile(profile) || profile == kProfileCdR || profile == kProfileCdRw)
            break;
        if (box(IDS_CD_DISC_REQUIRED, MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            return FALSE;
    }
    for (;;) {
        _DISK_INFORMATION info;
        if (!engine->GetDiscInfo(&info)) {
            if (box(IDS_DISC_STATUS_ERROR, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
                return FALSE;
            continue;
        }
        const BYTE status = info.data[2];
        if ((status & 0x03) == 0)
            return TRUE;
        if (status & 0x10) {
            if (box(IDS_CD_RW_OVERWRITE, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return FALSE;
            // The disc is looked at again afterwards: closing the dialog
            // without erasing leaves it written.
            CEraseDiscDlg dialog(QApplication::activeWindow(), engine);
            dialog.DoModal();
            continue;
        }
        engine->LoadUnload(0);
        if (box(IDS_CD_R_NOT_EMPTY, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            return FALSE;
    }
}
