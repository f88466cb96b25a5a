#pragma once
// The Erase CD-RW dialog (dialog 218): the user picks quick or full erasing
// of the rewritable disc in the recorder of the burn engine it is given (the
// CD check hands it the run's engine); Erase starts the blanking on a worker thread that
// reports the elapsed time once a second until the engine's blank job has
// ended, then the dialog closes.
//
// Unlike a dialog that only waits for the recorder to answer again, this one
// reads how the blanking ended: a failed or timed-out blank is reported to the
// user (the dialog then ends with IDABORT). The wait is bounded by the
// engine's own blank time-out, and the worker stops within a second when the
// dialog goes away.

#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QDialog>

#include <atomic>
#include <thread>

class CBurnEngine;
class QComboBox;
class QLabel;
class QPushButton;

constexpr int IDD_ERASE_DISC = 218;
constexpr int IDC_ERASE_GROUP = 1516;
constexpr int IDC_ERASE_METHOD = 1243;
constexpr int IDC_ERASE_INFO = 1263;

class CEraseDiscDlg : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    // engine: the engine whose recorder is blanked; with none, Erase does
    // nothing.
    explicit CEraseDiscDlg(QWidget* parent = nullptr, CBurnEngine* engine = nullptr);
    ~CEraseDiscDlg() override;

    // exec(); ends with IDOK after a blank that succeeded, IDABORT after one
    // that failed, IDCANCEL when closed without erasing.
    int DoModal();

    BOOL OnInitDialog();
    void OnSelchangeMethod();
    // Erase.
    void OnOK();

    int GetEraseMethod() const { return m_nEraseMethod; }
    QString GetInfoText() const { return m_strInfo; }
    bool IsErasing() const { return m_erasing; }

    // The progress text of an elapsed time in milliseconds (IDS_ERASE_ELAPSED).
    static QString ElapsedText(unsigned ms);

    // Cancel: closes with IDCANCEL unless a blank is running.
    void reject() override;

protected:
    void done(int result) override;

private:
    LRESULT OnEraseElapsed(WPARAM wParam);
    LRESULT OnEraseDone(WPARAM wParam, const QVariant& payload);
    void eraseThread(CBurnEngine* engine, bool full, CPostTarget target);
    void joinWorker();

    CBurnEngine* m_engine = nullptr;
    QComboBox* m_comboMethod = nullptr;
    QLabel* m_labelInfo = nullptr;
    QPushButton* m_buttonErase = nullptr;
    QPushButton* m_buttonCancel = nullptr;
    int m_nEraseMethod = -1;
    QString m_strInfo;
    bool m_erasing = false;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
};

// Builds the dialog and runs it modally (the burn view's erase command).
int RunEraseDiscDialog(QWidget* parent);
