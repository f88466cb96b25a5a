// The integrated engine's disc check before a DVD burn.

#include "burning/engines/StarBurnDeviceList.h"
#include "burning/engines/StarBurnDvd.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "datamodel/ProjectOptions.h"
#include "platform/log/Log.h"
#include "platform/ui/PromptService.h"

#include <QApplication>

using namespace qfu::burn;

namespace {

int starBurnBox(const QString& text, UINT type)
{
    return qfu::Prompts().MessageBox(QApplication::activeWindow(), text, GetProductTitle(), type);
}

int starBurnBox(UINT stringId, UINT type) { return starBurnBox(LoadLangString(stringId), type); }

bool isDvdType(int type)
{
    return type == kStarBurnDiscDvdR || type == kStarBurnDiscDvdRwSequential || type == kStarBurnDiscDvdRwOverwrite ||
           type == kStarBurnDiscDvdPlusRw || type == kStarBurnDiscDvdPlusR;
}

} // namespace

BOOL CheckRecorderMediaStarBurn(const CStarBurnDeviceList* list, _PROJECT_OPTIONS_DATA* options)
{
    if (!list || !list->GetSelected())
        return FALSE;
    std::unique_ptr<StarBurnDevice> device = list->OpenSelected();
    if (!device)
        return FALSE;
    while (device->TestUnitReady() != kStarBurnOk) {
        if (starBurnBox(IDS_RECORDER_NOT_READY, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            return FALSE;
    }

    int type = kStarBurnDiscUnknown;
    for (;;) {
        type = device->GetDiscType();
        int answer;
        if (type == kStarBurnDiscUnknown) {
            starBurnBox(QStringLiteral("Unknown disc type inserted. Please take another disc to have a try."), MB_OK);
            return FALSE;
        }
        if (type == kStarBurnDiscCdR || type == kStarBurnDiscCdRw)
            answer = starBurnBox(IDS_DVD_DISC_REQUIRED, MB_RETRYCANCEL | MB_ICONERROR);
        else if (isDvdType(type))
            break;
        else
            answer = starBurnBox(IDS_DVD_DISC_REQUIRED, MB_RETRYCANCEL);
        if (answer != IDRETRY)
            return FALSE;
    }
    LogPrintf("Integrated engine: disc type %d", type);

    // DVD+R/RW cannot make a test write: the drive would write for real.
    if (options && (options->nSimulateWriting == 0 || options->nSimulateWriting == 2) &&
        (type == kStarBurnDiscDvdPlusR || type == kStarBurnDiscDvdPlusRw)) {
        if (starBurnBox(IDS_SIMULATE_NOT_SUPPORTED, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        options->nSimulateWriting = 1;
    }

    // The type read above decides; a disc changed meanwhile is read again on Retry.
    for (;;) {
        StarBurnDiscInfo info;
        if (device->GetDiscInformation(&info) != kStarBurnOk)
            return FALSE;
        if (info.status == DiscStatus::Blank)
            return TRUE;
        if (type == kStarBurnDiscDvdR || type == kStarBurnDiscDvdPlusR) {
            if (starBurnBox(IDS_DVD_R_NOT_EMPTY, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
                return FALSE;
            type = device->GetDiscType();
            if (!isDvdType(type))
                return FALSE;
            continue;
        }
        return starBurnBox(IDS_DVD_RW_OVERWRITE, MB_YESNO | MB_ICONQUESTION) == IDYES ? TRUE : FALSE;
    }
}
