#pragma once
// The custom pan and zoom page that takes the canvas's place while the
// photo editor's "Pan&Zoom" tab is shown: the start and end positions of the
// current photo's movement (pan X and Y in percent, zoom in percent, rotation
// in degrees), each shown in a preview the user drags to pan, with copy and
// paste of both positions through a program-wide clipboard. Each value is an
// edit with a spin beside it; a value out of its range is kept at the range's
// end and, once the edit is left or Enter is pressed, the range message
// ("Pan X limit to ...") says so.

#include "datamodel/PanZoomParams.h"
#include "platform/core/WinTypes.h"
#include "platform/media/CxImage.h"
#include "platform/messages/Messages.h"

#include <QWidget>

#include <array>
#include <utility>
#include <functional>

class CCoolButtonBar;
class CDVDImage;
class CNumberSpinEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// One position's preview: renders the prepared picture at the position and
// pans it when dragged.
class CPanZoomPositionPreview : public QWidget {
    Q_OBJECT
public:
    CPanZoomPositionPreview(const CxImage* source, CDVDImage** current, QWidget* parent = nullptr);

    _tagPanZoomWorkParamEx m_params;
    BOOL PreparePicture();
    BOOL Render();
    BOOL SetEnabled(BOOL enabled);
    BOOL IsPreviewEnabled() const { return m_enabled; }
    // The largest rectangle of the project's aspect centred in client.
    void GetDisplayRect(const QRect& client, QRect* out) const;
    const QImage& Rendered() const { return m_rendered; }

signals:
    void dragged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    COLORREF background() const;

    const CxImage* m_source;
    CDVDImage** m_current;
    CxImage m_letterboxed;
    const CxImage* m_prepared = nullptr;
    QImage m_rendered;
    bool m_dragging = false;
    QPoint m_last;
    BOOL m_enabled = TRUE;
};

class CPanZoomCustomPage : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    static constexpr int IDD = 374;
    // The eight values in the order the spins are set.
    enum Value { StartPanX, StartPanY, EndPanX, EndPanY, StartZoom, EndZoom, StartRotate, EndRotate, ValueCount };

    explicit CPanZoomCustomPage(CDVDImage** current, QWidget* parent = nullptr);
    ~CPanZoomCustomPage() override;

    // The owning pan and zoom page switches itself to custom (paste).
    void SetSwitchToCustom(std::function<void()> f) { m_switchToCustom = std::move(f); }
    BOOL OnInitDialog();
    void EnableCustom(BOOL enable);
    void ApplyPreset(int index);
    void GetSaveParam(int* presetIndex, _tagPhotoPanZoomSaveParam* save);
    void SetFromSaveParam(const _tagPhotoPanZoomSaveParam* save, BOOL start, BOOL end);
    // Loads the current photo as the outputs show it and renders both previews.
    BOOL PreparePictures();
    void RenderPreviews();
    void CopyPosition();
    void PastePosition();

    CPanZoomPositionPreview* StartPreview() const { return m_start; }
    CPanZoomPositionPreview* EndPreview() const { return m_end; }
    CNumberSpinEdit* Spin(int value) const { return m_spins[size_t(value)]; }
    QLineEdit* Edit(int value) const { return m_edits[size_t(value)]; }
    // The slider beside a zoom or rotation value.
    QSlider* Slider(int value) const { return m_sliders[size_t(value - StartZoom)]; }
    QPushButton* PasteButton() const { return m_paste; }
    QLabel* HintLabel() const { return m_hint; }
    // The skin's reset bars on the "S" (1481) and "E" (1482) controls.
    QWidget* ResetStartHost() const { return m_resetStart; }
    QWidget* ResetEndHost() const { return m_resetEnd; }

private:
    std::array<std::pair<CCoolButtonBar*, QWidget*>, 2> resetBars() const;
    void valueEdited(int value);
    void editFinished(int value);
    void placeSlider(int value, double v);
    double valueOf(int value);
    void showValues();
    PanZoomPosition& positionOf(int value);

    CDVDImage** m_current;
    CxImage m_picture;
    CPanZoomPositionPreview* m_start = nullptr;
    CPanZoomPositionPreview* m_end = nullptr;
    std::array<QLineEdit*, ValueCount> m_edits{};
    std::array<CNumberSpinEdit*, ValueCount> m_spins{};
    std::array<QSlider*, 4> m_sliders{}; // start zoom, end zoom, start rotate, end rotate
    QLabel* m_hint = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_paste = nullptr;
    QWidget* m_resetStart = nullptr;
    QWidget* m_resetEnd = nullptr;
    bool m_renderSuppressed = false;
    bool m_fromPreview = false;
    bool m_fromSlider = false;
    bool m_checking = false;
    bool m_enabled = true;
    std::function<void()> m_switchToCustom;
};
