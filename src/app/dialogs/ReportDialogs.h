#pragma once
// The two dialogs that list what keeps a project from going on, each with a
// Save button that writes the list to a text file:
// - CErrorReportDlg (294): before a burn or a video-file output, the albums
//   without photos and the files that are missing;
// - CMissingFilesDlg (190): after an open, the files the project names but
//   that are gone (they are left out of the project).
// Both leave the lists they are given with their callers.

#include "platform/core/WinTypes.h"
#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DataModelTypes.h"

#include <QDialog>

class QPlainTextEdit;

class CErrorReportDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 294;
    static constexpr int IDC_REPORT = 1346;
    static constexpr int IDC_SAVE = 1348;
    static constexpr int IDC_CLOSE = 1286;

    explicit CErrorReportDlg(QWidget* parent = nullptr);
    void SetSource(CDVDAlbumArray& invalidAlbums, CAlbumBreakLinkInfoArray& brokenLinks);
    // The report, every line ended by "\r\n".
    QString BuildReport() const;
    BOOL OnInitDialog();
    void OnSave();

public slots:
    // Enter does not close the dialog: only Close and the close box do.
    void accept() override {}

private:
    CDVDAlbumArray* m_pInvalidAlbums = nullptr;
    CAlbumBreakLinkInfoArray* m_pBrokenLinks = nullptr;
    QPlainTextEdit* m_report;
};

class CMissingFilesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 190;
    static constexpr int IDC_LIST = 1237;
    static constexpr int IDC_SAVE = 1259;

    explicit CMissingFilesDlg(QWidget* parent = nullptr);
    // Keeps the list (not owned) and shows it.
    void SetFileList(CStringArray* files);
    // Every path followed by "\r\n", in list order.
    QString GetListText() const;
    BOOL OnInitDialog();
    // Writes one line per path.
    void OnSave();

private:
    CStringArray* m_pFiles = nullptr;
    QPlainTextEdit* m_list;
};

// Writes a report the user asked to save; FALSE when the file could not be
// written (the dialogs say nothing then).
BOOL WriteReportFile(const QString& path, const QByteArray& data);
