#pragma once
// The About dialog (100) and the two dialogs it opens:
// - CAboutDlg: the about picture (bitmap 101 of the resource library) with
//   Legal Notice, Credits and Close below it, laid out by the layout engine.
// - CCreditsDlg (385): "Special Thanks:" and the translators of every listed
//   language (one line each, from the language files).
// - CLegalNoticeDlg (383): the text of "legal-notice.txt" in the installation
//   content folder.

#include "controls/layout/LayoutEngine.h"
#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QDialog>
#include <QImage>

class QPlainTextEdit;
class QPushButton;

class CAboutDlg : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    static constexpr int IDD = 100;
    static constexpr int IDC_LEGAL_NOTICE = 1502;
    static constexpr int IDC_CREDITS = 1503;
    static constexpr int IDC_PICTURE = 1504;
    static constexpr UINT IDB_ABOUT = 101;
    // The strip below the picture that holds the buttons.
    static constexpr int kButtonStripHeight = 46;

    explicit CAboutDlg(QWidget* parent = nullptr);

    // FALSE when the about picture cannot be loaded (the dialog then keeps
    // its designed size and caption).
    BOOL OnInitDialog();
    int DoModal();

    void OnLegalNotice();
    void OnCredits();
    const QImage& GetBitmap() const { return m_bitmap; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnSize(int cx, int cy);
    void Translate();

    QImage m_bitmap;
    LAYOUTRULE m_rules[18];
    CLayoutEngine m_layout;
    bool m_laidOut = false;
};

class CCreditsDlg : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    static constexpr int IDD = 385;
    static constexpr int IDC_SPECIAL_THANKS = 1625;
    static constexpr int IDC_TEXT = 1085;

    explicit CCreditsDlg(QWidget* parent = nullptr);
    BOOL OnInitDialog();
    int DoModal();
    QString GetText() const;

private:
    QPlainTextEdit* m_edit;
};

class CLegalNoticeDlg : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    static constexpr int IDD = 383;
    static constexpr int IDC_TEXT = 1085;
    static constexpr const char* kFileName = "legal-notice.txt";

    explicit CLegalNoticeDlg(QWidget* parent = nullptr);
    BOOL OnInitDialog();
    int DoModal();
    QString GetText() const;

    // The text of the notice file in folder: empty for a missing or empty file.
    static QString ReadNotice(const QString& folder);

private:
    QPlainTextEdit* m_edit;
};
