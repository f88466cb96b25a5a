// A toolbar button as drag data, and which buttons the user may customise.
#include "uiframework/bars/ToolbarButton.h"

#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/UserTools.h"

#include <QCoreApplication>
#include <QMimeData>

#include <memory>

QString CUIFToolbarButton::MimeFormat()
{
    // The process id plays the part of a module handle: buttons are class
    // records and pointers of this process and never travel to another one.
    return QStringLiteral("application/x-VOVToolbarButton%1").arg(QCoreApplication::applicationPid(), 0, 16);
}

QMimeData* CUIFToolbarButton::PutOnMimeData() const
{
    if (!CanBeStored())
        return nullptr;
    CUIFArchive ar;
    ar.WriteObject(this);
    auto* data = new QMimeData;
    data->setData(MimeFormat(), ar.Bytes());
    return data;
}

CUIFToolbarButton* CUIFToolbarButton::CreateFromMimeData(const QMimeData* data)
{
    if (!data || !data->hasFormat(MimeFormat()))
        return nullptr;
    try {
        CUIFArchive ar(data->data(MimeFormat()));
        // Only listed button classes are made (the archive checks the kind).
        return static_cast<CUIFToolbarButton*>(ar.ReadObject(UIF_RUNTIME_CLASS(CUIFToolbarButton)));
    } catch (const CUIFArchiveException&) {
        return nullptr;
    }
}

QList<UINT>& CUIFToolbarButton::NonCustomizableCommands()
{
    static QList<UINT> commands;
    return commands;
}

BOOL CUIFToolbarButton::IsCustomizable() const
{
    const UINT id = nID;
    if ((id >= 0xE110 && id <= 0xE11F) || (id >= 0xF000 && id <= 0xF1EF) || (id >= 0xE210 && id <= 0xE21F))
        return FALSE;
    if (int(id) >= 0xFF00) // window-list entries (a signed comparison: -1 stays customisable)
        return FALSE;
    if (const CUIFUserToolsManager* tools = GetUserToolsManager(); tools && id == tools->placeholderCommand)
        return FALSE;
    return !NonCustomizableCommands().contains(id);
}

CUIFToolbarButton* CUIFToolbarButton::MakeCopy(const CUIFToolbarButton& button)
{
    const CUIFRuntimeClass* cls = button.GetRuntimeClass();
    std::unique_ptr<CUIFObject> made(cls ? cls->CreateObject() : nullptr);
    auto* copy = dynamic_cast<CUIFToolbarButton*>(made.get());
    if (!copy)
        return nullptr;
    made.release();
    copy->CopyFrom(button);
    return copy;
}
