#include "shell/startup/RecentFileList.h"

#include "app/settings/ARRegistry.h"
#include "platform/ui/ControlIds.h"

#include <QAction>
#include <QMenu>

CRecentFileList::CRecentFileList(UINT firstCommand, const QString& section, const QString& entryFormat, int maxSize)
    : m_firstCommand(firstCommand)
    , m_section(section)
    , m_entryFormat(entryFormat)
    , m_maxSize(maxSize)
{
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > m_maxSize)
        m_paths.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_paths.size())
        m_paths.removeAt(index);
}

void CRecentFileList::ReadList()
{
    m_paths.clear();
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    if (!reg->Open(m_section))
        return;
    for (int i = 1; i <= m_maxSize; ++i) {
        QString path;
        if (!reg->Read(m_entryFormat.arg(i), path) || path.isEmpty())
            break;
        m_paths << path;
    }
}

void CRecentFileList::WriteList() const
{
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    if (!reg->Open(m_section) && !reg->CreateKey(m_section))
        return;
    for (int i = 1; i <= m_maxSize; ++i) {
        const QString name = m_entryFormat.arg(i);
        if (i <= m_paths.size())
            reg->Write(name, m_paths[i - 1]);
        else if (reg->VerifyValue(name))
            reg->DeleteValue(name);
    }
}

void CRecentFileList::UpdateMenu(QMenu* popup) const
{
    if (!popup)
        return;
    // The menu resource's own item stands for an empty list; the items made
    // here for the paths are made again each time.
    QAction* placeholder = nullptr;
    for (QAction* a : popup->actions()) {
        if (a->property("recentFileEntry").toBool()) {
            popup->removeAction(a);
            delete a;
        } else if (qfu::commandId(a) == m_firstCommand && !placeholder) {
            placeholder = a;
        }
    }
    if (placeholder) {
        placeholder->setVisible(m_paths.isEmpty());
        placeholder->setEnabled(false);
    }
    for (int i = 0; i < m_paths.size(); ++i) {
        // "&1" to "&9", then "1&0", then plain numbers, as the system numbers them.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1)
                               : i == 9 ? QStringLiteral("1&0")
                                        : QString::number(i + 1);
        QString shown = m_paths[i];
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* a = new QAction(number + QLatin1Char(' ') + shown, popup);
        a->setProperty("recentFileEntry", true);
        qfu::setCommandId(a, m_firstCommand + UINT(i));
        popup->addAction(a);
    }
}
