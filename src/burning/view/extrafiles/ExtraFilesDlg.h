#pragma once
// The "Add Extra Files to Disc" dialog (template 238): the user names one
// folder of the disc's root and picks the files that go into it. OK writes
// the folder name and the file list into the project, marks the project
// changed when something changed (a new order alone is no change) and lets
// the project recount the extra files' size.
//
// CFilePathCheck tells whether a file or folder exists.

#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

constexpr int IDD_EXTRA_FILES = 238;
constexpr int IDC_EXTRA_LIST = 1021;
constexpr int IDC_EXTRA_ADD = 1143;
constexpr int IDC_EXTRA_REMOVE = 1144;
constexpr int IDC_EXTRA_REMOVE_ALL = 1145;
constexpr int IDC_EXTRA_TOTAL = 1281;
constexpr int IDC_EXTRA_FOLDER = 1299;

class CDVDProject;

class CExtraFilesDlg : public QDialog {
    Q_OBJECT
public:
    explicit CExtraFilesDlg(CDVDProject& project, QWidget* parent = nullptr);

    // exec(); IDOK when the project was updated.
    int DoModal();

    BOOL OnInitDialog();
    // Adds the files the user picks; one larger than a disc's file can be
    // is left out and named in a message.
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void OnSelChange();
    // OK: FALSE when the dialog stays open (folder name missing, not one
    // folder or reserved).
    BOOL OnOK();

    // Folder names the disc formats use themselves.
    static bool IsReservedFolderName(const QString& name);
    // The name makes one folder in the disc's root, the same on every disc
    // format: not "." or "..", no separator, none of the characters a
    // file system refuses in a name, no control character.
    static bool IsOneFolderName(const QString& name);
    // Text IDS_EXTRA_FILES_TOTAL for the files listed.
    QString TotalText() const;

    QListWidget* GetList() const { return m_list; }
    QLineEdit* GetFolderEdit() const { return m_editFolder; }
    QPushButton* GetRemoveButton() const { return m_btnRemove; }
    QPushButton* GetRemoveAllButton() const { return m_btnRemoveAll; }
    QString GetTotal() const { return m_strTotal; }

private:
    CDVDProject& m_project;
    void updateTotal();

    QListWidget* m_list = nullptr;
    QLineEdit* m_editFolder = nullptr;
    QLabel* m_labelTotal = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnRemoveAll = nullptr;
    QString m_strFolder;
    QString m_strTotal;
};

class CFilePathCheck {
public:
    explicit CFilePathCheck(QString path);
    virtual ~CFilePathCheck() = default;
    // The path, without one trailing separator, names an existing file or
    // folder.
    BOOL Exists() const;

private:
    QString m_path;
};
