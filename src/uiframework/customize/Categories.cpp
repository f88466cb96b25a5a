#include "uiframework/customize/Categories.h"

#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/TearOffIdPool.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/bars/ToolbarMenuButton.h"

QString CUIFCommandCategories::Entry::ListText() const
{
    return listText.isEmpty() ? button->strText : listText;
}

CUIFCommandCategories::CUIFCommandCategories(const QString& allCommandsName, BOOL keepAmpersands)
    : m_allName(allCommandsName), m_keepAmpersands(keepAmpersands)
{
}

CUIFCommandCategories::~CUIFCommandCategories() = default;

CUIFCommandCategories::EntryList& CUIFCommandCategories::Ensure(const QString& name)
{
    auto it = m_categories.find(name);
    if (it == m_categories.end()) {
        it = m_categories.emplace(name, EntryList()).first;
        if (name != m_allName)
            m_order.append(name);
    }
    return it->second;
}

QString CUIFCommandCategories::PathName(const QString& prefix, const QString& itemText)
{
    const QString whole = prefix + itemText;
    QString out;
    bool afterSpace = false;
    for (QChar c : whole) {
        if (c == u'\t')
            break;
        if (c == u' ') {
            afterSpace = true;
            continue;
        }
        out += afterSpace ? c.toUpper() : c;
        afterSpace = false;
    }
    return out;
}

BOOL CUIFCommandCategories::InsertCategoryButton(const QString& category, const CUIFToolbarButton& button, int index,
                                                 const QString& listText)
{
    // Recent files, system commands, the window list, OLE verbs, the tools
    // placeholder and the bars' excluded commands never reach a bar.
    if (!button.IsCustomizable())
        return FALSE;
    const UINT id = button.nID;
    QString text = button.strText.trimmed();
    BOOL userTool = FALSE;
    const CUIFUserToolsManager* tools = GetUserToolsManager();
    if (tools && id >= tools->firstCommand && id <= tools->lastCommand) {
        const CUIFUserTool* tool = tools->FindToolByCommand(id);
        if (!tool)
            return FALSE;
        text = tool->name;
        userTool = TRUE;
    }
    if (!text.isEmpty()) {
        if (!m_keepAmpersands)
            text.remove(u'&');
        text = text.section(u'\t', 0, 0);
    } else {
        const QString prompt = commandPrompt ? commandPrompt(id) : QString();
        const qsizetype nl = prompt.indexOf(u'\n');
        if (nl < 0 || nl + 1 >= prompt.size())
            return FALSE;
        text = prompt.mid(nl + 1);
    }

    EntryList& list = Ensure(category);
    for (const auto& e : list) {
        const bool same = id == CUIFMenuItem::kSubMenuId ? (e->button->nID == id && e->button->strText == text)
                                                        : e->button->nID == id;
        if (same)
            return FALSE;
    }
    std::unique_ptr<CUIFToolbarButton> copy(CUIFToolbarButton::MakeCopy(button));
    if (!copy)
        return FALSE;
    copy->strText = text;
    if (userTool)
        copy->imageIndex = 0;
    auto entry = std::make_unique<Entry>();
    entry->button = std::move(copy);
    entry->listText = listText;
    entry->userTool = userTool;
    if (index < 0 || index >= int(list.size()))
        list.push_back(std::move(entry));
    else
        list.insert(list.begin() + index, std::move(entry));
    if (category != m_allName)
        InsertCategoryButton(m_allName, button, -1, listText);
    return TRUE;
}

void CUIFCommandCategories::CollectMenuCommands(const CUIFMenu& menu, BOOL inSubMenu, const QString& category,
                                                const QString& path)
{
    for (const CUIFMenuItem& item : menu.items) {
        if (item.IsSeparator() || item.id == 0)
            continue;
        QString text = item.text;
        if (!item.accelText.isEmpty())
            text += u'\t' + item.accelText;
        if (!m_keepAmpersands)
            text.remove(u'&');
        if (item.id == CUIFMenuItem::kSubMenuId) {
            UINT tearOffId = 0;
            if (GetTearOffIdPool())
                tearOffId = ParseTearOffTag(text);
            const QString sub = category.isEmpty() ? text : category;
            if (inSubMenu && item.subMenu) {
                CUIFToolbarMenuButton button(CUIFMenuItem::kSubMenuId, *item.subMenu, -1, text);
                button.tearOff = tearOffId != 0 ? TRUE : FALSE;
                InsertCategoryButton(sub, button);
            }
            if (item.subMenu)
                CollectMenuCommands(*item.subMenu, TRUE, sub, path + text);
            continue;
        }
        const CUIFUserToolsManager* tools = GetUserToolsManager();
        if (!category.isEmpty() && tools && item.id == tools->placeholderCommand) {
            InsertUserToolButtons(category);
            continue;
        }
        CUIFToolbarButton button(item.id, text);
        const QString pathName = path.isEmpty() ? QString() : PathName(path, text);
        InsertCategoryButton(category.isEmpty() ? m_allName : category, button, -1, pathName);
    }
}

void CUIFCommandCategories::InsertUserToolButtons(const QString& category)
{
    const CUIFUserToolsManager* tools = GetUserToolsManager();
    if (!tools)
        return;
    for (const CUIFUserTool* tool : tools->Tools())
        InsertCategoryButton(category, CUIFToolbarButton(tool->commandId, tool->name));
}

QStringList CUIFCommandCategories::CategoryNames(BOOL includeEmpty) const
{
    QStringList names;
    for (const QString& name : m_order) {
        const EntryList& list = m_categories.at(name);
        bool real = includeEmpty;
        for (const auto& e : list)
            real = real || (e->button->nID != 0 && e->button->nID != CUIFMenuItem::kSubMenuId);
        if (real)
            names.append(name);
    }
    names.append(m_allName);
    return names;
}

const CUIFCommandCategories::EntryList* CUIFCommandCategories::Category(const QString& name) const
{
    auto it = m_categories.find(name);
    return it == m_categories.end() ? nullptr : &it->second;
}

QString CUIFCommandCategories::FindButton(UINT command) const
{
    if (const EntryList* all = Category(m_allName))
        for (const auto& e : *all)
            if (e->button->nID == command)
                return e->button->strText;
    return QString();
}

int CUIFCommandCategories::CountButtonsNamed(const QString& text, const EntryList& list)
{
    int n = 0;
    for (const auto& e : list)
        n += e->button->strText == text ? 1 : 0;
    return n;
}
