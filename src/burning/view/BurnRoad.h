#pragma once
// Which road the Burn button takes, as a pure function of what decides it:
// the project's output (type and disc format), whether NeroAPI is the
// engine, and which of the program's own engines is chosen. The burn page
// reads these once and runs the road's handler; every road's checks and
// dialogs are its own (docs/architecture.md, "The burn roads").

enum class BurnRoad {
    VideoFiles,    // video files or the Blu-ray folder: the encoder options, the video-file run
    WebAlbum,      // the web album run
    VcdNero,       // VCD/SVCD: the run writes the cue image, NeroAPI burns it
    VcdInternal,   // VCD/SVCD: the image files and/or the CD writer (cdrdao)
    DvdNero,       // DVD: the run's folder, NeroAPI burns it (or makes its image)
    DvdIntegrated, // DVD: the integrated engine burns the run's tree
    DvdEngine,     // DVD: the image file and/or the active burn engine
};

struct BurnRoadInputs {
    int outputType = 0;  // CDVDProject::_EmOutputType
    int discFormat = 0;  // 0 DVD, 1 VCD, 2 SVCD
    bool neroUsed = false;
    // The program's own engine: 0 the integrated one, else the active engine.
    int ownEngine = 0;
};

BurnRoad ChooseBurnRoad(const BurnRoadInputs& in);
// The roads that write a disc or its image (the simulation hint and the
// disk space check come first).
bool IsDiscRoad(BurnRoad road);
