// The toolbar's state in the settings store: its archive image under
// "VOVToolBar-<index>[<extra id>]", the original items that tell a later
// build which commands its resource gained or lost, and its reset items.
#include "uiframework/bars/ToolBar.h"

#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/Workspace.h"

#include <memory>

namespace {
const char* const kButtonsValue = "Buttons";
const char* const kNameValue = "Name";
const char* const kOriginalItemsValue = "OriginalItems";

bool KeepsOriginalItems()
{
    const CUIFWorkspace* ws = GetActiveWorkspace();
    return ws && ws->resetImages;
}
} // namespace

QString CUIFToolBar::StateKey(const QString& profile, int index, UINT extraId)
{
    QString key = BuildRegistryPath(QStringLiteral("VOVToolBars"), profile) + QStringLiteral("VOVToolBar-")
                  + QString::number(index);
    if (extraId != UINT(-1))
        key += QString::number(extraId, 16);
    return key;
}

QByteArray CUIFToolBar::SaveToBytes() const
{
    CUIFArchive ar;
    // The chevron belongs to the bar, not to its stored buttons.
    QList<CUIFToolbarButton*> stored = m_buttons;
    stored.removeAll(m_chevron);
    ar.WriteObjectList(stored);
    ar.WriteInt(m_textLabels);
    ar.WriteString(windowTitle());
    return ar.Bytes();
}

BOOL CUIFToolBar::LoadFromBytes(const QByteArray& bytes)
{
    QList<CUIFToolbarButton*> loaded;
    BOOL textLabels = FALSE;
    QString title;
    try {
        CUIFArchive ar(bytes);
        ar.ReadObjectList(loaded, UIF_RUNTIME_CLASS(CUIFToolbarButton));
        // A stored null object is no button: the bytes do not read.
        if (loaded.contains(nullptr))
            throw CUIFArchiveException("a stored button is null");
        textLabels = ar.ReadInt() != 0;
        title = ar.ReadString();
    } catch (const CUIFArchiveException&) {
        // Stored bytes that do not read (or name a class that may not be
        // made) count as no state: the bar goes back to its original items.
        qDeleteAll(loaded);
        if (!m_originalItems.isEmpty())
            SetButtons(QList<UINT>(m_originalItems));
        else
            RemoveAllButtons();
        UpdateLayout();
        return FALSE;
    }
    RemoveAllButtonsButChevron();
    for (CUIFToolbarButton* b : loaded) {
        if (dynamic_cast<CCustomizeButton*>(b)) {
            delete b; // a chevron is never a stored button
            continue;
        }
        b->nStyle &= ~(TBBS_PRESSED | TBBS_CHECKED);
        b->dragging = FALSE;
        if (InsertButton(b) < 0)
            delete b; // a command that may no longer be placed
    }
    m_textLabels = textLabels;
    setWindowTitle(title);
    for (UINT id : GetToolbarOptions().nonPermittedCommands)
        RemoveButtonAt(CommandToIndex(id));
    return TRUE;
}

BOOL CUIFToolBar::SaveState(const QString& profile, int index, UINT extraId)
{
    const QString key = StateKey(profile, index == -1 ? int(m_barId) : index, extraId);
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    if (!reg || !reg->CreateKey(key))
        return FALSE;
    reg->Write(kNameValue, windowTitle());
    const BOOL ok = reg->WriteBinary(kButtonsValue, SaveToBytes());
    if (ok && KeepsOriginalItems() && !m_originalItems.isEmpty()) {
        QList<CUIFToolbarButton*> originals;
        for (UINT id : m_originalItems) {
            auto* b = new CUIFToolbarButton;
            b->nID = id;
            b->locked = TRUE; // plain records: no image registration
            originals.append(b);
        }
        reg->WriteObjectList(kOriginalItemsValue, originals);
        qDeleteAll(originals);
    }
    if (ok)
        SaveResetItems(*reg);
    return ok;
}

BOOL CUIFToolBar::LoadState(const QString& profile, int index, UINT extraId)
{
    const QString key = StateKey(profile, index == -1 ? int(m_barId) : index, extraId);
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    QByteArray bytes;
    if (!reg || !reg->Open(key) || !reg->ReadBinary(kButtonsValue, bytes))
        return FALSE;
    BOOL ok = LoadFromBytes(bytes);
    if (ok && KeepsOriginalItems()) {
        QList<CUIFToolbarButton*> stored;
        if (reg->ReadObjectList(kOriginalItemsValue, stored, UIF_RUNTIME_CLASS(CUIFToolbarButton))) {
            QList<UINT> ids;
            for (const CUIFToolbarButton* b : stored)
                ids.append(b ? b->nID : 0);
            MergeWithOriginalItems(ids);
        }
        qDeleteAll(stored);
    }
    LoadResetItems(*reg);
    UpdateLayout();
    return ok;
}

BOOL CUIFToolBar::DeleteState(const QString& profile, int index, UINT extraId)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    return reg && reg->DeleteKey(StateKey(profile, index == -1 ? int(m_barId) : index, extraId), FALSE);
}

BOOL CUIFToolBar::MergeWithOriginalItems(const QList<UINT>& stored)
{
    BOOL changed = FALSE;
    // Commands the resource lost leave the bar.
    for (UINT id : stored) {
        if (!m_originalItems.contains(id)) {
            changed = TRUE;
            if (id != 0)
                RemoveButtonAt(CommandToIndex(id));
        }
    }
    // Commands it gained come in at their resource position.
    for (int i = 0; i < m_originalItems.size(); ++i) {
        const UINT id = m_originalItems[i];
        if (stored.contains(id))
            continue;
        changed = TRUE;
        const int at = std::min(i, GetCount());
        if (id == 0)
            InsertSeparator(at);
        else
            InsertButton(new CUIFToolbarButton(id, -1), at);
    }
    if (stored != m_originalItems)
        changed = TRUE;
    m_resourceChanged = changed;
    return changed;
}

BOOL CUIFToolBar::IsCommandRarelyUsed(UINT id)
{
    const CUIFToolbarOptions& options = GetToolbarOptions();
    if (options.customizeMode || CUIFCommandUsageCounter::IsUncountedCommand(id) || options.basicCommands.isEmpty())
        return FALSE;
    if (options.basicCommands.contains(id))
        return FALSE;
    return !GetCommandUsageCounter().IsFrequentlyUsed(id);
}
