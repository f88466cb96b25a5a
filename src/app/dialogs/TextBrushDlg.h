#pragma once
// The brush of a text style: a sample button that paints it (CBrushButton)
// and the "Text Brush" dialog (368) that edits it: a solid colour, a linear
// gradient of two colours, or a texture picture from the texture folder.

#include "datamodel/DataModelTypes.h"
#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QPushButton>
#include <QString>

class QButtonGroup;
class QComboBox;
class QRadioButton;

class CBrushButton : public QPushButton {
    Q_OBJECT
public:
    explicit CBrushButton(QWidget* parent = nullptr);
    ~CBrushButton() override;
    // The brush shown (not owned; null draws nothing) and the texture folder.
    _TextBrushStyle* m_pBrushStyle = nullptr;
    QString m_strTextureFolder;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CTextBrushDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 368;
    explicit CTextBrushDlg(QWidget* parent = nullptr);

    // The caller's brush, edited on OK (not owned).
    _TextBrushStyle* m_pBrushStyle = nullptr;
    BOOL OnInitDialog();
    int DoModal();
    void UpdateControls();
    void OnSolidColour();
    void OnGradientColour();

    QRadioButton* KindRadio(int kind) const;
    QComboBox* TextureCombo() const { return m_textures; }
    CBrushButton* SolidButton() const { return m_solid; }
    CBrushButton* GradientButton() const { return m_gradient; }
    const _TextBrushStyle& WorkingBrush() const { return m_brush; }

public slots:
    void accept() override;

private:
    void loadFromSource();

    _TextBrushStyle m_brush{};
    QButtonGroup* m_kinds = nullptr;
    QComboBox* m_textures = nullptr;
    CBrushButton* m_gradient = nullptr;
    CBrushButton* m_solid = nullptr;
    QString m_folder;
};
