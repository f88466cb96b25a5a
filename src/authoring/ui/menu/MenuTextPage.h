#pragma once
// The "Edit" page of the menu view (dialog 5101): the texts selected on the
// canvas - the text itself (one text only), face, size, colour and shadow,
// applied at once to every selected text and stored in the project's font
// records - and the five visibility switches of the menu (title, album
// titles, thumbnails, album index, page index).

#include "authoring/ui/menu/MenuOptionPage.h"

#include "platform/core/WinTypes.h"

#include <vector>

class CColorPickerButton;
class CFontPreviewCombo;
class CMenuCanvas;
class CMenuText;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class CMenuTextPage : public CMenuOptionPage {
    Q_OBJECT
public:
    CMenuTextPage(IViewSite& site, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void SetCanvas(CMenuCanvas* canvas, std::vector<CMenuText*>* selection);
    // The last selected text into the controls; the controls off without a
    // selection.
    void UpdateFromSelection();
    // The keys go to the text field, its words selected (a double-click on
    // the canvas).
    void FocusTextField();
    void ShowTextItem(CMenuCanvas* canvas, CMenuText* text, bool multiple);
    // The controls into every selected text and its font record.
    void ApplyToSelection();
    void SaveVisibility();
    void LoadVisibility();

    QLineEdit* TextEdit() const { return m_text; }
    CFontPreviewCombo* FontCombo() const { return m_font; }
    QSpinBox* SizeEdit() const { return m_size; }
    QCheckBox* ShadowBox() const { return m_shadow; }
    QSpinBox* ShadowSizeEdit() const { return m_shadowSize; }
    CColorPickerButton* FontColorButton() const { return m_fontColor; }
    CColorPickerButton* ShadowColorButton() const { return m_shadowColor; }
    QCheckBox* VisibilityBox(int controlId) const;

protected:
    void OnLanguageChanged() override;

private:
    void setTextControlsEnabled(bool on);
    void onShadowClicked();

    CMenuCanvas* m_canvas = nullptr;
    std::vector<CMenuText*>* m_selection = nullptr;
    QLineEdit* m_text = nullptr;
    CFontPreviewCombo* m_font = nullptr;
    QSpinBox* m_size = nullptr;
    CColorPickerButton* m_fontColor = nullptr;
    QCheckBox* m_shadow = nullptr;
    QSpinBox* m_shadowSize = nullptr;
    CColorPickerButton* m_shadowColor = nullptr;
    QCheckBox* m_visibility[5] = {};
    bool m_initialised = false;
    bool m_loading = false;
};
