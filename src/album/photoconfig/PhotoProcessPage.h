#pragma once
// The photo editor's "Process" page: brightness, contrast, gamma and colour
// balance of the current photo on six sliders, its automatic exposure, and
// quarter turns. Every change goes into the photo at once and the canvas
// shows it.

#include "datamodel/DataModelTypes.h"
#include "platform/core/WinTypes.h"

#include <QWidget>

#include <array>
#include <functional>

class CDVDAlbumImage;
class CDVDImage;
class CPhotoEditCanvas;
class QCheckBox;
class QLineEdit;
class QSlider;

class CPhotoEditOperProcessPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 305;
    enum Setting { Brightness, Contrast, Gamma, CyanRed, MagentaGreen, YellowBlue, SettingCount };

    explicit CPhotoEditOperProcessPage(QWidget* parent = nullptr);

    void SetAlbum(CDVDAlbumImage* album) { m_album = album; }
    void SetCanvas(CPhotoEditCanvas* canvas) { m_canvas = canvas; }
    // The list shows the photo's badges again (the dialog redraws items).
    void SetRedrawItems(std::function<void()> f) { m_redrawItems = std::move(f); }
    // The dialog turns the photo (Put_nRotateAngle and the canvas).
    void SetRotate(std::function<void(int)> f) { m_rotate = std::move(f); }
    void SetImage(CDVDImage* photo);
    BOOL OnInitDialog();

    QSlider* Slider(int setting) const { return m_sliders[size_t(setting)]; }
    // The number beside a slider: it shows the value and takes a typed one.
    QLineEdit* ValueField(int setting) const { return m_values[size_t(setting)]; }
    QCheckBox* AutoExposureCheck() const { return m_auto; }
    void ResetLevels();
    void ResetBalance();
    // Slider position -> setting value and back.
    static int ValueFromPosition(int setting, int position);
    static int PositionFromValue(int setting, int value);

private:
    void show(const _tagPhotoIntensityParam& p);
    _tagPhotoIntensityParam fromSliders() const;
    void writeAndTell(const _tagPhotoIntensityParam& p);
    void sliderMoved(int setting);
    // A number typed into a setting's field moves its slider (bounded).
    void valueTyped(int setting);

    std::array<QSlider*, SettingCount> m_sliders{};
    std::array<QLineEdit*, SettingCount> m_values{};
    QCheckBox* m_auto = nullptr;
    CDVDImage* m_photo = nullptr;
    CDVDAlbumImage* m_album = nullptr;
    bool m_loading = true;
    _tagPhotoIntensityParam m_loaded;
    CPhotoEditCanvas* m_canvas = nullptr;
    std::function<void()> m_redrawItems;
    std::function<void(int)> m_rotate;
};
