#pragma once
// The Commands page of the customisation sheet: the categories on the left,
// the commands of the chosen one on the right, a description below. A
// command dragged from the list onto a toolbar (or a menu) becomes a button
// there; the list gives a copy and keeps its entry. In the all-commands
// category, and where two commands of a category share a name, a command
// shows its path name ("FileOpen..."); the all-commands list is sorted.
// UI thread only.

#include "uiframework/customize/Categories.h"

#include <QListWidget>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;

// The command list: a press and move on an item drags a copy of its button
// (through CUIFToolBar::dragRunner when a test set one).
class CUIFCommandButtonsList : public QListWidget {
    Q_OBJECT
public:
    explicit CUIFCommandButtonsList(QWidget* parent = nullptr);
    // The entry of a row (null for none).
    const CUIFCommandCategories::Entry* EntryAt(int row) const;
    void SetEntries(const QList<const CUIFCommandCategories::Entry*>& entries, const QStringList& texts);

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QList<const CUIFCommandCategories::Entry*> m_entries;
};

class CUIFCustomizePage : public QWidget {
    Q_OBJECT
public:
    CUIFCustomizePage(const CUIFCommandCategories& categories, QWidget* parent = nullptr);

    QListWidget* CategoriesList() const { return m_categoriesList; }
    CUIFCommandButtonsList* CommandsList() const { return m_commands; }
    QString Description() const;
    // The description of a command (the frame's prompt for it); unset: none.
    std::function<QString(UINT)> commandDescription;

private:
    void OnCategoryChanged();
    void OnCommandChanged();

    const CUIFCommandCategories& m_categories;
    QListWidget* m_categoriesList;
    CUIFCommandButtonsList* m_commands;
    QLabel* m_description;
};
