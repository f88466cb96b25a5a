#pragma once
// The album editor's small dialogs: the name of a new album (259), an album's
// properties (181) and the question before an album is deleted (214).

#include "platform/core/WinTypes.h"

#include <QDialog>

class CDVDAlbumBase;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "Album Name": one edit (1196) under the skin's hint picture 0.
class CAlbumNameDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 259;
    static constexpr int IDC_NAME = 1196;

    explicit CAlbumNameDlg(QWidget* parent = nullptr);
    void SetName(const QString& name);
    QString GetName() const;

private:
    QLineEdit* m_name;
};

// "Album Properties": the album's name and its subtitle font (file, character
// set, size 16 to 36). OK sets the font on the album and as the default of
// new albums (saved), and the name on the album.
class CAlbumPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 181;
    static constexpr int IDC_NAME = 1196;
    static constexpr int IDC_FONT_FILE = 1243;
    static constexpr int IDC_CHARSET = 1314;
    static constexpr int IDC_FONT_SIZE = 1223;
    static constexpr int IDC_FONT_SIZE_SPIN = 1228;
    static constexpr int IDC_HINT = 1453;
    static constexpr int kMinFontSize = 16;
    static constexpr int kMaxFontSize = 36;

    CAlbumPropertiesDlg(CDVDAlbumBase* album, QWidget* parent = nullptr);
    // The name shown when the dialog opens (empty: the album's).
    void SetName(const QString& name) { m_initialName = name; }
    QString GetName() const;
    // Fills the controls (called before the dialog shows).
    BOOL OnInitDialog();

public slots:
    void accept() override;

private:
    CDVDAlbumBase* m_album;
    QString m_initialName;
    QLineEdit* m_name;
    QComboBox* m_fontFile;
    QComboBox* m_charset;
    QLineEdit* m_size;
    QSpinBox* m_spin;
    bool m_initialised = false;
};

// The question before an album is deleted: Yes (IDYES) or No (IDNO).
class CDeleteAlbumDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 214;
    static constexpr int IDC_YES = 6;
    static constexpr int IDC_NO = 7;

    explicit CDeleteAlbumDlg(QWidget* parent = nullptr);
    // IDYES or IDNO.
    int DoModal();
};
