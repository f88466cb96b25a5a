#pragma once
// The photo editor's "Transition" page: how long the current photo stays and
// how long the transition into it lasts (the album's durations or its own),
// and which transition leads into it, with a preview of the effect.

#include "platform/core/WinTypes.h"

#include <QWidget>

class CDVDAlbumImage;
class CDVDImage;
class CTransitionPreview;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CPhotoDurationPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 302;
    explicit CPhotoDurationPage(QWidget* parent = nullptr);

    void SetAlbum(CDVDAlbumImage* album) { m_album = album; }
    // Stores the page into the outgoing photo, then loads the new one.
    void SetImage(CDVDImage* photo);
    BOOL OnInitDialog();

    QRadioButton* AlbumRadio() const { return m_albumMode; }
    QRadioButton* CustomRadio() const { return m_customMode; }
    QSpinBox* TransitionSpin() const { return m_one; }
    QSpinBox* PhotoSpin() const { return m_two; }
    QComboBox* EffectCombo() const { return m_effects; }

private:
    void load();
    void store();
    void enableCustom();
    void onDurationChanged();
    void playPreview();

    CDVDImage* m_photo = nullptr;
    CDVDAlbumImage* m_album = nullptr;
    COLORREF m_background = 0;
    bool m_loading = true;
    QRadioButton* m_albumMode = nullptr;
    QRadioButton* m_customMode = nullptr;
    QLineEdit* m_albumOne = nullptr;
    QLineEdit* m_albumTwo = nullptr;
    QSpinBox* m_one = nullptr;
    QSpinBox* m_two = nullptr;
    QComboBox* m_effects = nullptr;
    QPushButton* m_preview = nullptr;
    CTransitionPreview* m_effectPreview = nullptr;
};
