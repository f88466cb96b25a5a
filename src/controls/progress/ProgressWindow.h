#pragma once
// A small window with a status text, a progress bar and a Cancel button that
// an owner shows while it does long work on the UI thread. It makes itself
// modal by disabling the owner's top window, shows the percentage in its
// caption, and lets the owner pump waiting events between steps of work
// (PeekAndPump) so that it stays responsive and can be cancelled.
//
// Two forms: the main window's (constructed with its window at once; the
// Cancel button has no size, so the file progress cannot be cancelled) and
// the explore bar's (constructed without a window; GoModal makes it; the
// Cancel button sits at the right under the text).
//
// The object is not the window: it exists before and after its window, which
// Create makes and Destroy (also the destructor) ends. UI thread only.

#include "platform/core/WinTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

class CProgressWindow : public QObject {
    Q_OBJECT
public:
    // Control ids of the children.
    static constexpr int IDC_CANCEL = 10;
    static constexpr int IDC_TEXT = 11;
    static constexpr int IDC_PROGRESS = 12;

    // The main window's form: creates the window at once (parent null: the
    // application's main window).
    CProgressWindow(QWidget* parent, const QString& caption, BOOL barShown, BOOL smooth);
    // The explore bar's form: no window until GoModal.
    explicit CProgressWindow(BOOL barShown);
    ~CProgressWindow() override;

    // The application's main window, used as the owner when none is given.
    static void SetMainWindow(QWidget* window);

    BOOL Create(QWidget* parent, const QString& caption, BOOL smooth);
    BOOL GoModal(const QString& caption, BOOL smooth);
    // Before or after the window is made.
    void SetRange(int lower, int upper, int step);
    // The Cancel button's text in the language in use (the default is English).
    void SetCancelText(const QString& text);
    int SetPos(int position);
    void SetText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetText(const QString& text);
    // Dispatches what is waiting; with escCancels an Esc key cancels.
    void PeekAndPump(BOOL escCancels = TRUE);
    void Cancel();
    BOOL Destroy();

    BOOL IsCancelled() const { return m_cancelled; }
    BOOL IsModal() const { return m_modal; }
    QWidget* GetWindow() const { return m_wnd; }
    QString GetCaption() const;
    // The whole text, as given; the window may show long lines shortened.
    QString GetText() const;
    // What the window shows.
    QString GetShownText() const;
    int GetPos() const { return m_position; }
    QWidget* GetDisabledWindow() const { return m_disabled; }
    QPushButton* GetCancelButton() const { return m_cancel; }
    QProgressBar* GetBar() const { return m_bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout(int width);
    void ShowWindow();

    bool m_mainWindowForm;
    QPointer<QWidget> m_wnd;
    QPointer<QWidget> m_disabled;
    BOOL m_cancelled = FALSE;
    BOOL m_modal = FALSE;
    int m_position = 0;
    int m_shownPercent = 0;
    int m_step = 1;
    int m_upper = 100;
    int m_lower = 0;
    int m_textLines = 3;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_caption = QStringLiteral("Progress");
    QString m_buttonText = QStringLiteral(" Cancel ");
    QString m_fullText;
    BOOL m_barShown;
    bool m_pumping = false;
    bool m_escCancels = false;
};
