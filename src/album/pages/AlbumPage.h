#pragma once
// A page of the album editing views: a child window that carries its dialog
// id and translates its controls from its dialog's section of the language
// file when it initialises.

#include "platform/messages/Messages.h"

#include <QWidget>

class CAlbumPage : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    CAlbumPage(int dialogId, const QString& className, QWidget* parent);

    virtual BOOL OnInitDialog();
    int GetDialogId() const { return m_dialogId; }

private:
    int m_dialogId;
};
