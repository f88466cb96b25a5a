#pragma once
// What the two album sheets share: a plain child window of the album editor
// that holds its pages and shows one at a time, every page filling the sheet.

#include "app/core/PageContainer.h"
#include "platform/messages/Messages.h"

#include <QWidget>

class CAlbumSheetBase : public CMessageReceiver<QWidget>, public CPageContainer {
    Q_OBJECT
public:
    CAlbumSheetBase(int pageCount, QWidget* parent);

    // Shows page i modulo the page count when it exists.
    void SelectPage(int i);

protected:
    // Makes the sheet a visible child of parent with the control id, at an
    // empty rectangle (the editor places it). FALSE without a parent.
    BOOL CreateSheet(QWidget* parent, UINT id);
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_pageCount;
};
