#pragma once
// The user's keyboard shortcuts. The manager keeps the accelerator tables of
// the program by table id (0 the main window's, others a document kind's
// resource id), installs edited tables, saves and loads them, and puts the
// resource tables back (ResetAll). Three helpers work without a manager: the
// shortcut text of a command, whether a key is taken, and the upper-casing of
// a typed character for menu mnemonics.
//
// A table is shared and never changed once made: installing one replaces the
// pointer, so the helpers' two caches (the main window's and the active
// window's) notice a new table by its address and copy it once.
//
// Stored form, per table: key P + "VOVKeyboard-" + id, value "Accelerators"
// (REG_BINARY), 6 bytes per entry: flags, a padding byte, key, command (16 bits
// each, little-endian). P is the "VOVKeyboardManager" section's path.
//
// UI thread only.

#include "uiframework/foundation/AccelText.h"
#include "uiframework/foundation/ProcessWide.h"

#include <QString>

#include <map>
#include <memory>

using UIFAccelTablePtr = std::shared_ptr<const UIFAccelTable>;

class CUIFKeyboardManager : public CUIFProcessWide<CUIFKeyboardManager> {
public:
    // The table installed under the id; null when none.
    UIFAccelTablePtr Table(UINT id) const;
    // The table ResetAll puts back under the id (the program's own shortcuts).
    void SetResourceTable(UINT id, const UIFAccelTable& entries);
    // Installs a new table made from the entries under the id (replacing the
    // one there); false when the entries are empty (no table can be made).
    BOOL UpdateAcceleratorTable(UINT id, const UIFAccelTable& entries);
    // Puts every resource table back.
    void ResetAll();

    // Loads every installed table's stored form; a table that does not load
    // stays. Stored shortcuts of non-permitted commands load with command 0.
    BOOL LoadState(const QString& profile = QString());
    BOOL SaveState(const QString& profile = QString());

    // The text of the first shortcut of the command in the table; false (text
    // empty) when the table is null or has none. mainCache picks the cache.
    static BOOL LookupAcceleratorText(UINT command, QString& text, const UIFAccelTablePtr& table, bool mainCache);
    // An entry of the table has exactly this key and these flags.
    static BOOL IsKeyHandled(WORD key, BYTE flags, const UIFAccelTablePtr& table, bool mainCache);
    // The command of the first entry with exactly this key and these flags;
    // 0 when the table is null or has none.
    static UINT CommandOfKey(WORD key, BYTE flags, const UIFAccelTablePtr& table, bool mainCache);
    // The upper-case character for mnemonic matching: keypad digits give their
    // digit unless Alt is down; with Alt down the key is returned unchanged.
    static UINT TranslateCharToUpper(UINT ch, bool altDown);
    // The same with Alt read from the keyboard.
    static UINT TranslateCharToUpper(UINT ch);
    // Frees the caches (the library clean-up).
    static void FreeCachedTables();
    // How often a cache took a copy of a table (for checks of the caching).
    static int CacheCopies();

    // The stored entries and their 6-byte image.
    static QByteArray ToBytes(const UIFAccelTable& entries);
    static UIFAccelTable FromBytes(const QByteArray& bytes);

private:
    std::map<UINT, UIFAccelTablePtr> tables;
    std::map<UINT, UIFAccelTable> resourceTables;
};

// The process's keyboard manager, null when none exists.
inline CUIFKeyboardManager* GetKeyboardManager()
{
    return CUIFKeyboardManager::Instance();
}
