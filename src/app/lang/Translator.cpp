#include "app/lang/Translator.h"

#include "app/lang/IniFile.h"
#include "app/lang/LangText.h"
#include "controls/menu/QZMenu.h"
#include "controls/menu/QZPopupMenu.h"
#include "platform/ui/ControlIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QSignalBlocker>

#include <typeinfo>

namespace {

QString dialogSection(UINT dialogId)
{
    return QStringLiteral("DIALOG_IDD_%1").arg(dialogId);
}

// What a static control shows of a text with "&" mnemonics: a label without
// a buddy has no key to give the focus to, so the marks are not shown.
QString staticText(const QLabel* label, const QString& value)
{
    if (label->buddy() || label->textFormat() == Qt::RichText)
        return value;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('&')) {
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('&'))
                out += QLatin1Char('&');
            ++i;
            if (i < value.size() && value.at(i) != QLatin1Char('&'))
                out += value.at(i);
            continue;
        }
        out += value.at(i);
    }
    return out;
}

// A custom static control shows its text through a writable "text" property;
// an input widget's "text" is its user property, which is never overwritten.
bool setCustomStaticText(QWidget* control, const QString& value)
{
    const QMetaObject* meta = control->metaObject();
    const int index = meta->indexOfProperty("text");
    if (index < 0)
        return false;
    const QMetaProperty prop = meta->property(index);
    if (!prop.isWritable() || prop.isUser() || prop.metaType().id() != QMetaType::QString)
        return false;
    return prop.write(control, value);
}

template <class Fill>
void refillKeepingSelection(int selected, int count, Fill fill)
{
    fill(selected >= 0 && selected < count ? selected : -1);
}

void fillList(QListWidget* list, const QStringList& items)
{
    const QSignalBlocker block(list);
    const int selected = list->currentRow();
    list->clear();
    list->addItems(items);
    refillKeepingSelection(selected, list->count(), [list](int row) {
        list->setCurrentRow(row);
        if (row < 0)
            list->clearSelection();
    });
}

void fillCombo(QComboBox* combo, const QStringList& items)
{
    const QSignalBlocker block(combo);
    const int selected = combo->currentIndex();
    // The edit text of an editable combo is the user's: it survives the refill.
    const QString editText = combo->isEditable() ? combo->currentText() : QString();
    combo->clear();
    combo->addItems(items);
    refillKeepingSelection(selected, combo->count(), [combo](int index) { combo->setCurrentIndex(index); });
    if (combo->isEditable())
        combo->setEditText(editText);
}

// The descendants a dialog's translation reaches, depth first in children
// order: child windows only, not the separate windows parented to it.
template <class Visit>
void forEachChildControl(QWidget* parent, Visit visit)
{
    const QObjectList children = parent->children();
    for (QObject* o : children) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        visit(w);
        forEachChildControl(w, visit);
    }
}

QString menuValue(const QString& key)
{
    return GetLangValue(QStringLiteral("MENU"), key);
}

// The key value of an item: a command by its id, a popup by its first command.
QString itemTranslation(const QAction* action)
{
    if (QMenu* popup = action->menu()) {
        int depth = 0;
        const UINT id = FindFirstMenuCommand(popup, depth);
        if (depth == 1) {
            const QString value = menuValue(QStringLiteral("%1p").arg(id));
            if (!value.isEmpty())
                return value;
        }
        return menuValue(QStringLiteral("%1p%2").arg(id).arg(depth));
    }
    if (action->isSeparator())
        return QString();
    return menuValue(QString::number(qfu::commandId(action)));
}

// Only menus the translator knows how to change: the owner-drawn QZMenu's
// popups and plain QMenus. Popups of other classes (the colour popup) keep
// their texts.
bool isTranslatablePopup(const QMenu* menu)
{
    return qobject_cast<const QZPopupMenu*>(menu) || typeid(*menu) == typeid(QMenu);
}

void translateLevel(QWidget* menuWidget, bool topLevel)
{
    QZMenu* owner = nullptr;
    if (auto* popup = qobject_cast<QZPopupMenu*>(menuWidget))
        owner = popup->owner();
    if (owner)
        QZMenu::OnInitMenuPopup(owner); // records follow the actions by position
    const QList<QAction*> items = menuWidget->actions();
    for (int pos = 0; pos < items.size(); ++pos) {
        QAction* action = items.at(pos);
        const QString value = itemTranslation(action);
        if (!value.isEmpty()) {
            if (owner && !topLevel && owner->SetItemText(UINT(pos), value, MF_BYPOSITION)) {
                // The record and its action carry the new text.
            } else {
                action->setText(value);
            }
        }
        if (QMenu* sub = action->menu())
            TranslateSubMenu(sub);
    }
}

} // namespace

void TranslateDialog(QWidget* dialog, UINT dialogId)
{
    if (!dialog)
        return;
    forEachChildControl(dialog, [dialogId](QWidget* w) { TranslateDialogControl(w, dialogId); });
    const QString title = GetLangValue(dialogSection(dialogId), QStringLiteral("title"));
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
}

void TranslateDialogControl(QWidget* control, UINT dialogId)
{
    if (!control)
        return;
    const int id = qfu::controlId(control, 0);
    if (id == 0)
        return;
    QString value = ReadIniString(GetCurrentLangFilePath(), dialogSection(dialogId), QString::number(id));
    if (value.isEmpty())
        return;
    value = UnescapeLangText(value, false);

    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(staticText(label, value));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(value);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        fillList(list, SplitBracketItems(value));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        fillCombo(combo, SplitBracketItems(value));
    } else {
        setCustomStaticText(control, value);
    }
}

QStringList SplitBracketItems(const QString& text)
{
    QStringList items;
    if (!text.contains(QLatin1Char('['))) {
        items << text.left(kMaxListItemChars);
        return items;
    }
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            items << text.mid(open + 1).left(kMaxListItemChars);
            break;
        }
        items << text.mid(open + 1, close - open - 1).left(kMaxListItemChars);
        pos = close + 1;
    }
    return items;
}

void TranslateMenu(QWidget* menuWidget)
{
    if (!menuWidget)
        return;
    if (!qobject_cast<QMenuBar*>(menuWidget) && !qobject_cast<QMenu*>(menuWidget))
        return;
    translateLevel(menuWidget, true);
}

void TranslateMenu(QZMenu* menu)
{
    if (menu)
        TranslateMenu(menu->GetSafeHmenu());
}

void TranslateSubMenu(QMenu* menu)
{
    if (!menu || !isTranslatablePopup(menu))
        return;
    translateLevel(menu, false);
}

UINT FindFirstMenuCommand(const QMenu* popup, int& depth)
{
    depth = 0;
    const QMenu* menu = popup;
    while (menu) {
        const QList<QAction*> items = menu->actions();
        if (items.isEmpty())
            return 0;
        const QAction* first = items.first();
        if (first->menu()) {
            menu = first->menu();
            continue;
        }
        depth = 1;
        return first->isSeparator() ? 0 : qfu::commandId(first);
    }
    return 0;
}
