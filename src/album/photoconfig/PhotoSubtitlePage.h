#pragma once
// The photo editor's "Subtitle" page: the current photo's caption (macros
// kept as typed), one caption for every photo or none, and, when "Modify..."
// is ticked, the album's caption font (TrueType file, character set, size).

#include "platform/core/WinTypes.h"

#include <QStringList>
#include <QWidget>

class CDVDAlbumImage;
class CDVDImage;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

class CPhotoEditOperSubtitlePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 304;
    enum : UINT { ID_APPLY_ALL = 32880, ID_CLEAR_ALL = 32881, ID_MACRO_FIRST = 32883 };

    explicit CPhotoEditOperSubtitlePage(QWidget* parent = nullptr);

    void SetAlbum(CDVDAlbumImage* album) { m_album = album; }
    void SetImage(CDVDImage* photo);
    BOOL OnInitDialog();
    // Stores the album font when the box is ticked (the dialog calls it as
    // it closes).
    void StoreFont();
    void RunCommand(UINT id);

    QLineEdit* CaptionEdit() const { return m_caption; }
    QCheckBox* ModifyCheck() const { return m_modify; }
    QSpinBox* SizeSpin() const { return m_size; }
    // Each entry names the face of one font file (the file is its tool tip).
    QComboBox* FontCombo() const { return m_fonts; }
    // The name a font file's face goes by: family and, beside the regular
    // one, the style.
    static QString FontDisplayName(const QString& file);
    QComboBox* CharsetCombo() const { return m_charsets; }
    QMenu* MacroMenu();

private:
    void enableFont();

    CDVDImage* m_photo = nullptr;
    CDVDAlbumImage* m_album = nullptr;
    bool m_loading = true;
    QStringList m_fontFiles;
    QLineEdit* m_caption = nullptr;
    QPushButton* m_macroButton = nullptr;
    QCheckBox* m_modify = nullptr;
    QComboBox* m_fonts = nullptr;
    QComboBox* m_charsets = nullptr;
    QSpinBox* m_size = nullptr;
    QList<QWidget*> m_fontControls;
    QMenu* m_menu = nullptr;
};
