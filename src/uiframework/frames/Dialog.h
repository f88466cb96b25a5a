#pragma once
// The framework's dialog base: a dialog that can paint a background colour or
// image (tiled or in one corner) behind its controls. Labels draw no
// background of their own in Qt, and framework buttons with
// transparentBackground paint the dialog's, so controls sit on the
// background as they do on a plain dialog.
//
// Desktop colour and font changes reach every framework window through the
// global state's watch (GlobalState.h); a dialog needs nothing of its own
// for them.

#include "platform/core/WinTypes.h"

#include <QBrush>
#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class CUIFCommandRouter;
class CUIFDialogMenuHelper;

class CUIFDialog : public QDialog {
    Q_OBJECT
public:
    // Where the background image goes.
    enum BackgroundLocation { Tile = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

    explicit CUIFDialog(QWidget* parent = nullptr);
    ~CUIFDialog() override;
    // Routes the dialog's input while one of its popup menus is open.
    CUIFDialogMenuHelper& MenuHelper() { return *m_menuHelper; }

    // A solid background colour (COLORREF(-1): none, the dialog's own).
    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE);
    // A background image (null: none) placed at location.
    void SetBackgroundImage(const QImage& image, BackgroundLocation location = Tile, BOOL repaint = TRUE);
    BOOL HasBackground() const;

    // The commands of the dialog's own menus (the context menu manager sends
    // a menu shown for the dialog its commands): the sink, else the router,
    // which also tells the menus' command states.
    std::function<void(UINT)> commandSink;
    const CUIFCommandRouter* router = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    QBrush m_brush; // Qt::NoBrush: none
    QImage m_image;
    int m_location = -1;
    std::unique_ptr<CUIFDialogMenuHelper> m_menuHelper;
};
