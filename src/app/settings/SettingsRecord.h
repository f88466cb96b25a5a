#pragma once
// A record of settings that describes its values once, in Exchange, and is
// loaded from or saved into a CValueStore by running that one function in
// either direction.

#include "platform/core/WinTypes.h"

class CValueStore;

class CSettingsRecord {
public:
    virtual ~CSettingsRecord();

    // Hooks around a load or save, told whether the step before succeeded.
    virtual void OnBeforeSave(bool ok);
    virtual void OnAfterSave(bool ok);
    virtual void OnBeforeLoad(bool ok);
    virtual void OnAfterLoad(bool ok);

    // Moves every value between the record and the store: into the store when
    // bSave is set, from it otherwise. With bReset, the record only returns to
    // its defaults and leaves the store alone.
    virtual BOOL Exchange(bool bContinueOnError, CValueStore& store, bool bSave, bool bReset) = 0;

    // Open the store's section, exchange, close it (even when an earlier step
    // failed); TRUE when all three succeeded.
    virtual BOOL Load(CValueStore& store);
    virtual BOOL Save(CValueStore& store);
};
