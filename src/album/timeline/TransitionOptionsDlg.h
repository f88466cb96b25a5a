#pragma once
// "Transition Options" (dialog 319) for the transition that leads into one
// picture, opened from a transition item of the timeline: the picture's
// durations (the album's or its own) and its transition effect, chosen from
// the catalogue with a live preview. The picture changes only on OK.

#include "platform/core/WinTypes.h"

#include <QDialog>

class CBitmapStatic;
class CDurationChoice;
class CDVDImage;
class CTransitionPreview;
class QComboBox;

class CTransitionOptionsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 319;
    CTransitionOptionsDlg(CDVDImage* picture, QWidget* parent = nullptr);
    ~CTransitionOptionsDlg() override;

    BOOL OnInitDialog();
    int DoModal();
    BOOL ExchangeImage(BOOL save);
    void OnPreview();

    QComboBox* EffectCombo() const { return m_effects; }
    CDurationChoice* Durations() const { return m_durations; }
    CTransitionPreview* Preview() const { return m_preview; }

public slots:
    void accept() override;

private:
    CDVDImage* m_picture;
    bool m_initDone = false;
    COLORREF m_previewBackground = 0;
    CBitmapStatic* m_hint = nullptr;
    QComboBox* m_effects = nullptr;
    CDurationChoice* m_durations = nullptr;
    CTransitionPreview* m_preview = nullptr;
};
