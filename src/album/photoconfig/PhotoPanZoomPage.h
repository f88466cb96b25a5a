#pragma once
// The photo editor's "Pan&Zoom" page: whether the current photo moves as the
// album says or by a custom movement (a preset or free positions, edited on
// the custom pan and zoom page that this page switches on and off).

#include "platform/core/WinTypes.h"

#include <QWidget>

class CDVDAlbumImage;
class CDVDImage;
class CPanZoomCustomPage;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CPhotoEditOperPanZoomPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 303;
    explicit CPhotoEditOperPanZoomPage(QWidget* parent = nullptr);

    void SetAlbum(CDVDAlbumImage* album) { m_album = album; }
    void SetCustomPage(CPanZoomCustomPage* page) { m_custom = page; }
    void SetImage(CDVDImage* photo);
    BOOL OnInitDialog();
    void SwitchToCustom();

    QRadioButton* AlbumRadio() const { return m_albumMode; }
    QRadioButton* CustomRadio() const { return m_customMode; }
    QComboBox* PresetCombo() const { return m_presets; }

private:
    void load();
    void store();
    void modeClicked();

    CDVDImage* m_photo = nullptr;
    CDVDAlbumImage* m_album = nullptr;
    CPanZoomCustomPage* m_custom = nullptr;
    bool m_loading = true;
    QRadioButton* m_albumMode = nullptr;
    QRadioButton* m_customMode = nullptr;
    QCheckBox* m_auto = nullptr;
    QComboBox* m_presets = nullptr;
};
