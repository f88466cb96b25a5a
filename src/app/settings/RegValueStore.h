#pragma once
// A CValueStore that keeps its section in one key of the settings store: the
// sub-key subKey below the parent key. Integers (and bools, as 0 or 1) are
// 4-byte REG_DWORD values, strings REG_SZ, raw bytes and doubles REG_BINARY.
// Reads do not check the stored type. A failing value does not stop a record:
// ContinueOnError is true.

#include "app/settings/ValueStore.h"
#include "platform/registry/RegTypes.h"

class CRegValueStore : public CValueStore {
public:
    // subKey is a backslash-separated path below parent. A name longer than 259
    // UTF-8 bytes is refused: the store then cannot be opened.
    CRegValueStore(HKEY parent, const QString& subKey);
    ~CRegValueStore() override;
    CRegValueStore(const CRegValueStore&) = delete;
    CRegValueStore& operator=(const CRegValueStore&) = delete;

    // The child's parent is this store's opened key.
    std::unique_ptr<CValueStore> CreateChild(const QString& name) override;
    bool ContinueOnError() override { return true; }

    // BeginRead opens the sub-key with KEY_READ; BeginWrite creates or opens it
    // with KEY_WRITE. End* close it again.
    BOOL BeginWrite() override;
    BOOL EndWrite() override;
    BOOL BeginRead() override;
    BOOL EndRead() override;

    BOOL ExchangeBinaryValue(const QString& name, void* data, DWORD count, bool bSave) override;
    BOOL ExchangeStringValue(const QString& name, char* buffer, DWORD& count, bool bSave) override;
    BOOL ExchangeDoubleValue(const QString& name, double& value, bool bSave) override;
    BOOL ExchangeBoolValue(const QString& name, bool& value, bool bSave) override;
    BOOL ExchangeUInt32Value(const QString& name, DWORD& value, bool bSave) override;
    BOOL ExchangeInt32Value(const QString& name, LONG& value, bool bSave) override;

    HKEY OpenedKey() const { return m_hKey; }

private:
    BOOL OpenSubKey(bool create);
    BOOL CloseOpened();

    HKEY m_hKey = nullptr;
    HKEY m_hParent;
    QString m_strSubKey;
    bool m_bNameTooLong = false;
};
