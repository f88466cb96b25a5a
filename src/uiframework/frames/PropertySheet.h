#pragma once
// The framework's property sheet in its tree look: a tree of categories and
// pages on the left, the active page on the right, OK and Cancel below.
// Selecting a page shows it; selecting a category shows the first page of its
// first innermost sub-category; when the active page's category changes the
// old category branch collapses and the new one expands. Tree items show
// their icon by state: a page its selected icon while active, a category its
// expanded or collapsed icon.

#include "uiframework/frames/Dialog.h"

#include <QIcon>
#include <QList>

class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class CUIFPropertySheetCategory {
public:
    QString name;
    int iconCollapsed = -1, iconExpanded = -1;
    CUIFPropertySheetCategory* parent = nullptr;
    QList<CUIFPropertySheetCategory*> subCategories;
    QList<QWidget*> pages;
    QTreeWidgetItem* item = nullptr;
};

class CUIFPropertySheet : public CUIFDialog {
    Q_OBJECT
public:
    // The control id of the page tree.
    static constexpr int kTreeId = 101;

    explicit CUIFPropertySheet(const QString& caption, QWidget* parent = nullptr);
    ~CUIFPropertySheet() override;

    // The icons the tree's items name by index.
    void SetIconsList(const QList<QIcon>& icons);
    CUIFPropertySheetCategory* AddTreeCategory(const QString& name, int iconCollapsed = -1, int iconExpanded = -1,
                                               CUIFPropertySheetCategory* parentCategory = nullptr);
    // Adds page under category (or at the top) with its title and icons.
    void AddPage(QWidget* page, const QString& title, CUIFPropertySheetCategory* category = nullptr, int icon = -1,
                 int selectedIcon = -1);

    BOOL SetActivePage(QWidget* page);
    QWidget* GetActivePage() const;
    int GetPageCount() const { return int(m_pages.size()); }
    QWidget* GetPage(int index) const;
    QTreeWidget* GetTree() const { return m_tree; }
    // The active page's index (-1 without pages), a page's title and icon.
    int GetActiveIndex() const;
    QString GetPageTitle(int index) const;
    QIcon GetPageIcon(int index) const;
    // Texts of OK and Cancel again (after a change of the framework's language).
    void RetranslateButtons();

signals:
    // Another page became the active one.
    void activePageChanged(int index);

protected:
    // Shows selector in the tree's place (another look's page selector);
    // the tree stays the sheet's record of the pages, hidden.
    void SetPageSelector(QWidget* selector);

private:
    struct PageEntry {
        QWidget* page;
        CUIFPropertySheetCategory* category;
        int icon, selectedIcon;
        QTreeWidgetItem* item;
    };

    void OnSelectTree();
    void UpdateIcons();
    const PageEntry* EntryOf(const QWidget* page) const;
    QIcon Icon(int index) const;

    QTreeWidget* m_tree;
    QStackedWidget* m_stack;
    class QPushButton* m_ok;
    class QPushButton* m_cancel;
    QList<QIcon> m_icons;
    QList<PageEntry> m_pages;
    QList<CUIFPropertySheetCategory*> m_categories;
    BOOL m_updatingTree = FALSE;
};
