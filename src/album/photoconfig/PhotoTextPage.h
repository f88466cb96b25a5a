#pragma once
// The photo editor's "Text" page: the look of text objects (face, size,
// bold, italic, underline, shadow, brush) and a list of text styles read from
// "texteffect/effect_list.xml". The look lives in the dialog's text font
// record, which is the selected text's look and the default for new texts;
// the page and the canvas keep each other up to date. The page also adds
// texts, inserts macros, deletes the selected object and applies objects to
// all photos.

#include "album/photoconfig/PhotoEditShared.h"
#include "datamodel/DataModelTypes.h"
#include "platform/core/WinTypes.h"

#include <QList>
#include <QListWidget>
#include <QWidget>

class CBrushButton;
class CFontPreviewCombo;
class CPhotoEditCanvas;
class QCheckBox;
class QMenu;
class QPushButton;
class QSpinBox;

// The style list: each item shows an "A" drawn in its style.
class CTextEffectListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CTextEffectListBox(QWidget* parent = nullptr);
    // Adds a style (the list keeps its own copy).
    void AddStyle(const QString& name, const _TextEffect& style);
    const _TextEffect* Style(int i) const;
    void Clear();

private:
    QList<_TextEffect> m_styles;
};

class CPhotoTextPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 300;
    enum : UINT { ID_MACRO_FIRST = kPhotoMacroTextIdFirst };

    CPhotoTextPage(_DVDImageTextFont* record, QWidget* parent = nullptr);

    void SetCanvas(CPhotoEditCanvas* canvas) { m_canvas = canvas; }
    // The dialog inserts macros (the menu's commands reach it).
    void SetMacroHandler(std::function<void(int)> f) { m_onMacro = std::move(f); }
    BOOL OnInitDialog();
    // The canvas changed the record: the controls show it.
    void LoadFromRecord();
    // The controls go into the record (and to the canvas).
    void StoreToRecord();
    void ApplyStyle(int index);
    // Enables the buttons that need a selected object.
    void UpdateIdle();
    // Runs the Text Brush dialog on the record's brush.
    void OnBrush();

    CFontPreviewCombo* FaceCombo() const { return m_face; }
    QSpinBox* SizeSpin() const { return m_size; }
    QCheckBox* BoldCheck() const { return m_bold; }
    QCheckBox* ShadowCheck() const { return m_shadow; }
    CTextEffectListBox* StyleList() const { return m_styles; }
    QPushButton* AddTextButton() const { return m_addText; }
    QPushButton* ApplyAllButton() const { return m_applyAll; }
    QPushButton* DeleteButton() const { return m_delete; }
    QMenu* MacroMenu();

private:
    void fillStyles();
    void selectFace(const QString& face);

    _DVDImageTextFont* m_record;
    CPhotoEditCanvas* m_canvas = nullptr;
    bool m_suppress = true;
    CFontPreviewCombo* m_face = nullptr;
    QSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_shadow = nullptr;
    QPushButton* m_addText = nullptr;
    QPushButton* m_addMacro = nullptr;
    QPushButton* m_applyAll = nullptr;
    QPushButton* m_delete = nullptr;
    CBrushButton* m_brush = nullptr;
    CTextEffectListBox* m_styles = nullptr;
    QMenu* m_menu = nullptr;
    std::function<void(int)> m_onMacro;
};
