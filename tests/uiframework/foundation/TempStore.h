#pragma once
// A settings store of a test's own in a temporary folder, used by every
// framework key object while the fixture lives.

#include "platform/registry/RegistryStore.h"
#include "uiframework/foundation/Registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class UIFTempStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<qfu::RegistryStore>(dir.path());
        CUIFRegistry::SetStore(store.get());
        SetUIFRegistryProfile("Maker", "Prog");
    }
    void TearDown() override { CUIFRegistry::SetStore(nullptr); }

    // A value's raw bytes; empty when it is missing.
    QByteArray Stored(const QString& key, const QString& value)
    {
        CUIFRegistry reg(FALSE, TRUE);
        QByteArray bytes;
        if (reg.Open(key))
            reg.ReadBinary(value, bytes);
        return bytes;
    }

    QTemporaryDir dir;
    std::unique_ptr<qfu::RegistryStore> store;
};
