#pragma once
// The "Preview" page of the menu view (dialog 174): the player's control bar
// (CPreviewControl), centred in the page on white, whose keys send their
// codes to the menu view as WM_PREVIEW_NAVIGATE, and the preview's play time.

#include "authoring/ui/menu/MenuOptionPage.h"

class CPreviewControl;

class CMenuPreviewPage : public CMenuOptionPage {
    Q_OBJECT
public:
    CMenuPreviewPage(IViewSite& site, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    CPreviewControl* GetPreviewControl() const { return m_control; }
    // position in twentieths of a second, shown as "hh:mm:ss".
    void ShowPlayPosition(unsigned position);
    static QString PlayPositionText(unsigned position);

protected:
    void OnLanguageChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setTips();

    CPreviewControl* m_control = nullptr;
};
