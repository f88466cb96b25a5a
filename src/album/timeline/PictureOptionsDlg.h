#pragma once
// What the timeline's options dialogs for one picture ("Photo Options",
// "Transition Options") share: the hint picture on top, the picture's
// durations, OK and Cancel at the bottom, and the one road in and out: the
// dialog is translated and filled once, shows the picture's values, and
// stores them into the picture only on OK.

#include "platform/core/WinTypes.h"

#include <QDialog>

class CBitmapStatic;
class CDurationChoice;
class CDVDImage;

class CPictureOptionsDlg : public QDialog {
    Q_OBJECT
public:
    ~CPictureOptionsDlg() override;

    // Translates and fills the dialog and shows the picture's values (once);
    // FALSE without a picture.
    BOOL OnInitDialog();
    int DoModal();
    // Shows the picture's values (save FALSE) or stores the dialog's into it.
    virtual BOOL ExchangeImage(BOOL save) = 0;

    CDurationChoice* Durations() const { return m_durations; }

public slots:
    void accept() override;

protected:
    // idd: the dialog's template (its translation); hintBitmap: the dialog
    // hint picture of the skin.
    CPictureOptionsDlg(CDVDImage* picture, int idd, int hintBitmap, const QString& title, QWidget* parent);
    // Lays the dialog out: the hint, the groups in order, OK and Cancel.
    void layOut(const QList<QWidget*>& groups);
    // Fills the lists the picture's values are chosen from.
    virtual void fillLists() = 0;

    CDVDImage* m_picture;
    CDurationChoice* m_durations = nullptr; // made by the dialog, in its place
    CBitmapStatic* m_hint = nullptr;

private:
    int m_idd;
    int m_hintBitmap;
    bool m_initDone = false;
};
