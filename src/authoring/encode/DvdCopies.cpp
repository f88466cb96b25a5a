#include "authoring/encode/DvdCopies.h"

#include "authoring/encode/DvdFolderBurner.h"

#include "datamodel/ProjectOptions.h"
#include "platform/log/Log.h"

DvdPassPlan PassesForSimulationMode(int mode)
{
    switch (mode) {
    case 0:
        return {1, 1};
    case 1:
        return {1, 0};
    case 2:
        return {2, 1};
    default:
        return {1, -1};
    }
}

QString NextCopyPromptText(int made, int total)
{
    return QString::asprintf("Successfully make disc %02d of %02d.\nPlease insert another disc to continue.Press "
                             "CANCEL to abort.",
                             made, total);
}

DvdCopiesEnd RunDvdCopies(_PROJECT_OPTIONS_DATA* o, bool writeImage, const DvdCopyHooks& hooks)
{
    if (o->nCopies < 1)
        o->nCopies = 1;
    bool simulate = false;
    bool imagePending = writeImage;
    for (int copy = 0; copy < o->nCopies; ++copy) {
        // The disc check may have turned a simulation into a write.
        const DvdPassPlan plan = PassesForSimulationMode(o->nSimulateWriting);
        if (plan.simulate >= 0)
            simulate = plan.simulate != 0;
        for (int pass = 0; pass < plan.passes; ++pass) {
            bool passSimulate = simulate;
            if (pass == 1) {
                // The test write went well: the same disc is written for real.
                if (!hooks.loadAndCheckMedia()) {
                    LogPrintf("The disc check after the test write failed.");
                    return DvdCopiesEnd::EndedEarly;
                }
                passSimulate = false;
            }
            LogPrintf("Burn copy %d, pass %d (%s)", copy + 1, pass + 1, passSimulate ? "test write" : "write");
            const bool image = imagePending;
            imagePending = false;
            if (!hooks.burnStage(image, passSimulate))
                return DvdCopiesEnd::EndedEarly;
        }
        if (copy + 1 < o->nCopies) {
            if (hooks.prompt(NextCopyPromptText(copy + 1, o->nCopies)) != IDOK) {
                LogPrintf("User stopped the copies after disc %d of %d.", copy + 1, o->nCopies);
                break;
            }
            if (!hooks.loadAndCheckMedia()) {
                LogPrintf("No writable disc for copy %d.", copy + 2);
                break;
            }
        }
    }
    return DvdCopiesEnd::Finished;
}

DvdCopiesEnd RunFolderBurnerCopies(_PROJECT_OPTIONS_DATA* o, IDvdFolderBurner& burner, const QString& folder,
                                   const std::function<int(const QString& text)>& prompt)
{
    for (int copy = 0; copy < o->nCopies; ++copy) {
        const DvdPassPlan plan = PassesForSimulationMode(o->nSimulateWriting);
        for (int pass = 0; pass < plan.passes; ++pass) {
            if (pass == 1) {
                if (!burner.CheckDisc(o)) {
                    LogPrintf("The disc check after the test write failed.");
                    return DvdCopiesEnd::EndedEarly;
                }
                continue;
            }
            LogPrintf("Burn copy %d, pass %d", copy + 1, pass + 1);
            burner.BurnFolder(folder);
        }
        if (copy + 1 < o->nCopies) {
            if (prompt(NextCopyPromptText(copy + 1, o->nCopies)) != IDOK) {
                LogPrintf("User stopped the copies after disc %d of %d.", copy + 1, o->nCopies);
                break;
            }
            if (!burner.CheckDisc(o)) {
                LogPrintf("No writable disc for copy %d.", copy + 2);
                break;
            }
        }
    }
    return DvdCopiesEnd::Finished;
}

QString TreeBuildFailedText()
{
    return QStringLiteral("Error while creating dvd video file system.");
}

QString TreeBurnFailedText()
{
    return QStringLiteral("Burn Disc Error, Please take another disc to have a try.");
}

DvdCopiesEnd RunTreeBurnerStage(_PROJECT_OPTIONS_DATA* o, IDvdTreeBurner& burner, const QString& folder,
                                const QString& imagePath, const DvdTreeStageHooks& hooks)
{
    if (!burner.PrepareTree(folder)) {
        LogError("The file tree of %s could not be built.", qUtf8Printable(folder));
        burner.FreeTree();
        hooks.showError(TreeBuildFailedText());
        return DvdCopiesEnd::EndedEarly;
    }
    if (o->bOutputBurnDVD) {
        for (int copy = 0; copy < o->nCopies; ++copy) {
            LogPrintf("Burn copy %d (%s)", copy + 1, o->nSimulateWriting == 0 ? "test write" : "write");
            const int status = burner.BurnCopy();
            if (status != 0) {
                LogError("Burn copy %d failed, status %d.", copy + 1, status);
                burner.FreeTree();
                hooks.showError(TreeBurnFailedText());
                return DvdCopiesEnd::EndedEarly;
            }
            if (copy + 1 < o->nCopies) {
                if (hooks.prompt(NextCopyPromptText(copy + 1, o->nCopies)) != IDOK) {
                    LogPrintf("User stopped the copies after disc %d of %d.", copy + 1, o->nCopies);
                    break;
                }
                if (!burner.CheckDisc(o)) {
                    LogPrintf("No writable disc for copy %d.", copy + 2);
                    break;
                }
            }
        }
    }
    if (!imagePath.isEmpty()) {
        const QString error = burner.WriteImage(imagePath);
        if (!error.isEmpty())
            hooks.showError(error);
    }
    burner.FreeTree();
    return DvdCopiesEnd::Finished;
}
