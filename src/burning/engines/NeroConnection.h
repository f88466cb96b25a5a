#pragma once
// Whether NeroAPI is the active burning engine (NeroUsed), and the probe the
// engine choice makes for it.
//
// NeroAPI is a library of its own that is never part of a stock Linux
// system; its loading layer is not in this build, so the probe answers "not
// connected" with the reason, and the engine choice falls back to the
// internal engines as it does whenever NeroAPI is missing. A loading layer
// installs its connect and disconnect calls with SetNeroConnector.

#include <QString>

#include <functional>

// Nonzero while NeroAPI is the active engine. UI thread only.
extern int NeroUsed;

struct NeroConnector {
    // True when NeroAPI was found, loaded and connected; why holds the
    // reason when it was not.
    std::function<bool(QString* why)> connect;
    std::function<void()> disconnect;
};

// Installs the connector (an empty one: NeroAPI is not available).
void SetNeroConnector(NeroConnector connector);
// Tries to connect; logs why it did not.
bool NeroConnect();
void NeroDisconnect();
