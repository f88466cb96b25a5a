#pragma once
// What the fake NeroAPI of the tests answers and what it was handed. The
// library exports FakeNeroState(); a test reaches it with dlsym on the
// library the loading layer loaded.

#include "platform/burn/NeroApiTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct FakeNero {
    // Answers.
    WORD version[4] = {6, 6, 0, 1};
    DWORD singleVersion = 6601;
    BOOL expectAnswer = 1;
    int readyAnswer = 0;
    bool openFails = false;  // NeroOpenDevice answers null
    int cdInfoNullTimes = 0; // NeroGetCDInfo answers null this often first
    DWORD cdMediaType = 0x804;
    DWORD cdWritable = 1;
    int burnResult = 0;
    int eraseResult = 0;
    // A list in the old layout (versions below 5555) or the current one.
    int driveCount = 1;
    DWORD writeSpeedCount = 25;
    // During NeroBurn: the interface operation called on a format 0/1/3
    // record's object (-1: none), with two int outputs.
    int burnCallsOperation = -1;
    // During NeroBurn: user-dialog calls of these types (0 ends the list).
    int burnAsksDialog[4] = {};
    std::intptr_t burnDialogData[4] = {};

    // What it was handed.
    DWORD expectedSingle = 0;
    WORD expectedEx[4] = {};
    int expectedExCalls = 0;
    int initCalls = 0, doneCalls = 0, clearCalls = 0;
    NERO_SETTINGS settings = {};
    DWORD listMask = 0;
    bool pluginHiddenDuringList = false;
    bool openedOld = false;
    NERO_SCSI_DEVICE_INFO openedNew = {};
    NERO_SCSI_DEVICE_INFO_OLD openedOldRecord = {};
    int burnFormat = -1;
    DWORD burnMask = 0;
    DWORD burnFlags = 0, burnSpeed = 0;
    NeroInterface* burnInterfaceSeen = nullptr;
    std::intptr_t burnOperationAnswer = 0;
    int burnOutputs[2] = {7, 7};
    int dialogAnswers[4] = {};
    int aborted = -1;
    int eraseCalls = 0, eraseCdrwCalls = 0;
    int ejectCalls = 0;
    int freed = 0;
    // The file-system container's calls: "name LABEL", "folder PATH p=..",
    // "file PATH <- SOURCE p=.. f=..".
    std::vector<std::string> tree;
    int containersDestroyed = 0;
    int closeCalls = 0;
    int nullHandleCalls = 0; // device calls handed a null handle
    int speedsAsked = 0;
    DWORD speedsMask = 0;
    DWORD highestSpeed = 8310; // KB/s the speed list offers at most (0: no list)

    // The disc NeroGetCDInfo describes: its tracks (type, start and length
    // in blocks), artist and title.
    struct Track {
        DWORD type, start, length;
    };
    int trackCount = 0;
    Track tracks[8] = {};
    char artist[65] = {};
    char title[65] = {};
    // NeroDAE: the answer for a track starting at failStart (-1: none); a
    // file destination gets a WAV file of the track's samples (each sample
    // its block number's low byte).
    int daeFailStart = -1;
    // What NeroDAE was handed, one entry a call: "START+LENGTH speed PATH".
    std::vector<std::string> daeCalls;
    int daeProgressCalls = 0;
};

using FakeNeroStateFn = FakeNero* (*)();
