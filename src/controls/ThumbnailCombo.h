#pragma once
// CThumbnailCombo: the output-format drop-down of the burn page. Each entry
// shows its format's picture and its name in bold: in the list, 32 pixels a
// row, 46 x 30 of the full picture; in the closed field, the small picture
// as high as the field. The owner hands over where pictures and colours
// come from (the skin's output-format icons); the control reads no files.
//
// An entry's data is QList<int>{kind, index[, picture]}: kinds 0 to 4 show picture
// `kind`, kind 5 (a video-file profile group) its picture, else base + index; an entry
// without data shows only its background.

#include "platform/core/WinTypes.h"

#include <QComboBox>
#include <QImage>

#include <functional>

struct ThumbnailColours {
    COLORREF background = 0xE8E8E8;
    COLORREF selectedBackground = 0xC0C0C0;
    COLORREF text = 0x808080;
    COLORREF selectedText = 0xFFFFFF;
};

class CThumbnailCombo : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 32;
    static constexpr int kFieldHeight = 25;
    static constexpr int kTextLeft = 54;
    // The full picture's part a list row shows.
    static constexpr int kPictureWidth = 46;
    static constexpr int kPictureHeight = 30;

    using PictureSource = std::function<void(int index, QImage* full, QImage* small)>;
    // Asked at every drawing: the skin reads its colours with its first
    // picture.
    using ColourSource = std::function<ThumbnailColours()>;

    explicit CThumbnailCombo(QWidget* parent = nullptr);

    void SetPictureSource(PictureSource pictures) { m_pictures = std::move(pictures); }
    void SetColourSource(ColourSource colours) { m_colours = std::move(colours); }
    void SetProfileGroupBase(int base) { m_profileGroupBase = base; }
    // The picture index of an entry's data, -1 for none.
    int PictureIndex(const QVariant& data) const;

    // Draws entry row into rect: as a list row, or as the closed field.
    void DrawItem(QPainter& p, const QRect& rect, int row, bool selected, bool field) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureSource m_pictures;
    ColourSource m_colours;
    int m_profileGroupBase = 5;
};
