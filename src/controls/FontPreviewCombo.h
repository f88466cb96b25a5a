#pragma once
// A list of the system's scalable fonts. Entries are face names; FillFonts
// selects the first. How an entry shows depends on the style:
//   0 the name in its own face        1 the name in the combo's font
//   2 the name, then the sample in the face
//   3 the sample in the face, then the name
//   4 the sample in the face only
// Faces are drawn previewHeight pixels high, rows are 4 pixels more. In
// styles 2 and 3 the second text starts after the widest first text of the
// list (in the closed field: after the entry's own), and the open list is
// wide enough for both.

#include "platform/core/WinTypes.h"

#include <QFontComboBox>
#include <QString>

class CFontPreviewCombo : public QFontComboBox {
    Q_OBJECT
public:
    explicit CFontPreviewCombo(QWidget* parent = nullptr);

    // The text written in each face (owners set it before filling).
    QString m_strSample = QStringLiteral("abcdeABCDE");
    void SetPreviewSize(int height, BOOL refill);
    int GetPreviewSize() const { return m_previewHeight; }
    void SetStyle(int style, BOOL refill);
    int GetStyle() const { return m_style; }
    void FillFonts();
    // A new sample once filled (the language changed): measured again and
    // drawn; the list and its selection stay.
    void SetSampleText(const QString& sample);

    // The widest name and sample of the list (styles 2 and 3; 0 otherwise).
    int MaxNameWidth() const { return m_maxNameWidth; }
    int MaxSampleWidth() const { return m_maxSampleWidth; }
    // The open list's width for the current style and widths.
    int DropWidth() const;
    // The face font an entry is previewed in.
    QFont PreviewFont(const QString& face) const;
    // Draws entry row into rect (field: the closed combo's field).
    void DrawItem(QPainter& p, const QRect& rect, int row, bool selected, bool field) const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void measure();

    int m_previewHeight = 16;
    int m_style = 2;
    int m_maxNameWidth = 0;
    int m_maxSampleWidth = 0;
};
