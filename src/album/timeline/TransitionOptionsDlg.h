#pragma once
// "Transition Options" (dialog 319) for the transition that leads into one
// picture, opened from a transition item of the timeline: the picture's
// durations (the album's or its own) and its transition effect, chosen from
// the catalogue with a live preview. The picture changes only on OK.

#include "platform/core/WinTypes.h"

#include <QDialog>

class CBitmapStatic;
class CDVDImage;
class CTransitionPreview;
class QButtonGroup;
class QComboBox;
class QSpinBox;

class CTransitionOptionsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 319;
    enum Choice { Album = 0, Custom = 1 };

    CTransitionOptionsDlg(CDVDImage* picture, QWidget* parent = nullptr);
    ~CTransitionOptionsDlg() override;

    BOOL OnInitDialog();
    int DoModal();
    BOOL ExchangeImage(BOOL save);
    void UpdateControlStates();
    void OnPreview();

    QComboBox* EffectCombo() const { return m_effects; }
    QSpinBox* TransitionEdit() const { return m_transitionEdit; }
    QSpinBox* PhotoEdit() const { return m_photoEdit; }
    QButtonGroup* DurationChoice() const { return m_durationChoice; }
    CTransitionPreview* Preview() const { return m_preview; }

public slots:
    void accept() override;

private:
    void OnDurationEdited();

    CDVDImage* m_picture;
    bool m_initialising = true;
    bool m_initDone = false;
    COLORREF m_previewBackground = 0;
    CBitmapStatic* m_hint = nullptr;
    QComboBox* m_effects = nullptr;
    QButtonGroup* m_durationChoice = nullptr;
    QSpinBox* m_albumTransition = nullptr;
    QSpinBox* m_albumPhoto = nullptr;
    QSpinBox* m_transitionEdit = nullptr;
    QSpinBox* m_photoEdit = nullptr;
    QList<QWidget*> m_customGroup;
    CTransitionPreview* m_preview = nullptr;
};
