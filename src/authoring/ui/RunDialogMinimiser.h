#pragma once
// What the run dialogs do when the user minimises them: the dialog hides and
// the main window is minimised with it; when the main window is restored,
// the dialog shows again. (A modal dialog that only minimised itself would
// leave a main window that takes no input.)

#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

class CRunDialogMinimiser : public QObject {
    Q_OBJECT
public:
    // mainWindow: the window minimised and restored with the dialog (the
    // program's main window; null: only the dialog hides and shows).
    CRunDialogMinimiser(QDialog* dialog, QWidget* mainWindow);
    ~CRunDialogMinimiser() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_main;
    bool m_hidden = false;
};
