#pragma once
// The "Menu Navigator" page of the menu view (dialog 5102): whether the disc
// has a DVD menu, what the player does when an album has played (back to the
// menu; the next album and then the menu; the next album and then the first;
// the same album again), and whether the slideshow starts once the menu has
// played. The options record is the only store; a change marks the project
// changed only when the value differs.

#include "authoring/ui/menu/MenuOptionPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

class CDiscMenuNavigator : public CMenuOptionPage {
    Q_OBJECT
public:
    CDiscMenuNavigator(IViewSite& site, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    // Options record to controls.
    void Load();

    QCheckBox* UseMenuBox() const { return m_useMenu; }
    QCheckBox* PlayAfterMenuBox() const { return m_playAfter; }
    QComboBox* ActionList() const { return m_action; }

protected:
    void OnLanguageChanged() override;

private:
    // The page and its frames grow by what the longest choice needs beyond
    // the drawn width, so that each choice reads whole in every language.
    void fitToChoices();
    void onUseMenuClicked();
    void onActionChanged(int index);
    void onPlayAfterClicked();
    void enableDependants();

    QGroupBox* m_navigation = nullptr;
    QGroupBox* m_afterAlbum = nullptr;
    QCheckBox* m_useMenu = nullptr;
    QComboBox* m_action = nullptr;
    QCheckBox* m_playAfter = nullptr;
    int m_bUseMenu = 1;
    int m_bPlayAfterMenu = 0;
    bool m_loading = false;
};
