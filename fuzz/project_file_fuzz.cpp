// The project file reader over arbitrary bytes: it must refuse or bound what
// it cannot hold, never crash, overflow or grow without limit; a file it
// accepts must save again.

#include "FuzzSupport.h"

#include "datamodel/DVDProject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool profilesReady = [] {
        CDVDProject::GetAVOutputProfileManager().InitProfileManager(0, nullptr, nullptr);
        return true;
    }();
    (void)profilesReady;

    const QString path = fuzz::writeInput(QStringLiteral("input.wmq"), data, size);
    CDVDProject project;
    int error = 0;
    CStringArray missing;
    if (project.OpenFromFile(path, error, missing, 0, 0)) {
        project.SaveToFile(fuzz::workFolder() + QStringLiteral("/saved.wmq"));
        project.GetTotalFrames();
    }
    return 0;
}
