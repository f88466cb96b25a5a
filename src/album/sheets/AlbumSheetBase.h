#pragma once
// What the two album sheets share: a plain child window of the album editor
// that holds its pages and shows one at a time, every page filling the sheet.
// A page never gets less than its layout's least size: when the sheet is
// smaller (the main window at its least size), the sheet shows scroll bars
// and moves the page under them, so no control is squeezed onto another.

#include "app/core/PageContainer.h"
#include "platform/messages/Messages.h"

#include <QWidget>

class QScrollBar;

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
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sizes the pages to the sheet (at least their least size), shows the
    // scroll bars the shown page needs and moves the pages by their values.
    void placePages();

    int m_pageCount;
    QScrollBar* m_vertical = nullptr;
    QScrollBar* m_horizontal = nullptr;
    bool m_placing = false;
};
