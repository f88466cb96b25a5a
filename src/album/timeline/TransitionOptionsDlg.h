#pragma once
// "Transition Options" (dialog 319) for the transition that leads into one
// picture, opened from a transition item of the timeline: the picture's
// durations (the album's or its own) and its transition effect, chosen from
// the catalogue with a live preview. The picture changes only on OK.

#include "album/timeline/PictureOptionsDlg.h"

class CTransitionPreview;
class QComboBox;

class CTransitionOptionsDlg : public CPictureOptionsDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 319;
    CTransitionOptionsDlg(CDVDImage* picture, QWidget* parent = nullptr);
    ~CTransitionOptionsDlg() override;

    BOOL ExchangeImage(BOOL save) override;
    void OnPreview();

    QComboBox* EffectCombo() const { return m_effects; }
    CTransitionPreview* Preview() const { return m_preview; }

protected:
    // The catalogue's effects, the picture's chosen.
    void fillLists() override;

private:
    COLORREF m_previewBackground = 0;
    QComboBox* m_effects = nullptr;
    CTransitionPreview* m_preview = nullptr;
};
