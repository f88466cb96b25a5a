#include "app/settings/SettingsRecord.h"

#include "app/settings/ValueStore.h"

CSettingsRecord::~CSettingsRecord() = default;

void CSettingsRecord::OnBeforeSave(bool) {}
void CSettingsRecord::OnAfterSave(bool) {}
void CSettingsRecord::OnBeforeLoad(bool) {}
void CSettingsRecord::OnAfterLoad(bool) {}

BOOL CSettingsRecord::Load(CValueStore& store)
{
    bool ok = store.BeginRead();
    OnBeforeLoad(ok);
    if (ok)
        ok = Exchange(store.ContinueOnError(), store, false, false);
    const bool closed = store.EndRead();
    ok = ok && closed;
    OnAfterLoad(ok);
    return ok;
}

BOOL CSettingsRecord::Save(CValueStore& store)
{
    bool ok = store.BeginWrite();
    OnBeforeSave(ok);
    if (ok)
        ok = Exchange(store.ContinueOnError(), store, true, false);
    const bool closed = store.EndWrite();
    ok = ok && closed;
    OnAfterSave(ok);
    return ok;
}
