#pragma once
// A list of the system's scalable fonts, each entry written in its own face.
// Entries are face names; FillFonts selects the first.

#include "platform/core/WinTypes.h"

#include <QFontComboBox>
#include <QString>

class CFontPreviewCombo : public QFontComboBox {
    Q_OBJECT
public:
    explicit CFontPreviewCombo(QWidget* parent = nullptr);

    // The text written in each face beside its name (empty: the name itself).
    QString m_strSample;
    void SetPreviewSize(int height, BOOL refill);
    // 0 name in its face, 1 name plain, 2 name plain and the sample in the
    // face (style kept; every style shows each face in its own face here).
    void SetStyle(int style, BOOL refill);
    int GetStyle() const { return m_style; }
    void FillFonts();

private:
    int m_previewHeight = 19;
    int m_style = 0;
};
