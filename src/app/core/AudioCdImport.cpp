#include "app/core/AudioCdImport.h"

#include <utility>

namespace {

AudioCdImporter& importer()
{
    static AudioCdImporter installed;
    return installed;
}

} // namespace

AudioCdImporter SetAudioCdImporter(AudioCdImporter next)
{
    return std::exchange(importer(), std::move(next));
}

bool CanImportAudioCD()
{
    return bool(importer());
}

void ImportAudioCD(QObject* target, UINT message, QWidget* parent)
{
    // A copy: the dialog runs modally and the importer may be replaced meanwhile.
    if (const AudioCdImporter run = importer())
        run(target, message, parent);
}
