#pragma once
// The "Background Images" page of the menu view (dialog 173): the project's
// menu background pictures (added, deleted, the one selected shown on the
// canvas) and whether they are shown in grey. Every change marks the project
// changed and its menu for a new encode, and asks the view to parse the menu
// again.

#include "authoring/ui/menu/MenuOptionPage.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class CMenuImagePage : public CMenuOptionPage {
    Q_OBJECT
public:
    CMenuImagePage(IViewSite& site, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    // The project's pictures into the list, the grey switch into its box.
    void Reload();
    void OnAdd();
    void OnDelete();

    QListWidget* List() const { return m_list; }
    QPushButton* DeleteButton() const { return m_delete; }
    QCheckBox* GrayBox() const { return m_gray; }

private:
    void onGrayClicked();
    void onSelectionChanged();

    QLabel* m_label = nullptr;
    QListWidget* m_list = nullptr;
    QCheckBox* m_gray = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    bool m_loading = false;
};

// The menu pages' file dialogs: starts in the folder the "General" value
// valueName names (when set); afterwards that value becomes the folder of the
// files chosen when it differs from the stored one (letter case ignored).
// The chosen files; empty when cancelled.
QStringList PickMenuFiles(QWidget* parent, const QString& valueName, const QString& filter);
