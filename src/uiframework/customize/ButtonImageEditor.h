#pragma once
// The small modal paint program for a toolbar button image: the magnified
// paint area, the tools (three to a row) with copy, paste and clear, a colour
// bar and the image at real size. It edits a copy and writes it back into the
// caller's image only when the user presses OK, so Cancel leaves it as it was.

#include "platform/core/WinTypes.h"
#include "uiframework/frames/Dialog.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <functional>

class CUIFButtonImagePainter;
class CUIFColorBar;
class QAbstractButton;

class CUIFButtonImageEditor : public CUIFDialog {
    Q_OBJECT
public:
    // Commands of the tool buttons.
    enum Command { CmdFill = 16901, CmdPen, CmdPick, CmdLine, CmdRectangle, CmdEllipse, CmdCopy, CmdPaste, CmdClear };

    // bitsPerPixel -1: the image's own depth.
    CUIFButtonImageEditor(QImage* bitmap, QWidget* parent = nullptr, int bitsPerPixel = -1);
    ~CUIFButtonImageEditor() override;

    void OnCommand(int command);
    BOOL IsCommandEnabled(int command) const;
    void OnColorPicked(COLORREF color);

    CUIFButtonImagePainter* Painter() const { return m_painter; }
    CUIFColorBar* ColorBar() const { return m_colorBar; }
    QAbstractButton* CommandButton(int command) const;
    const QImage& WorkImage() const { return m_work; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    QRect PreviewFrameRect() const { return m_previewFrame; }
    QRect PreviewImageRect() const { return m_previewImage; }
    // The band below the image that closes the preview frame.
    QRect PreviewBandRect() const;
    // Where failure messages go (a message box unless replaced).
    void SetReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }

    void accept() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void UpdateCommandStates();

    QImage* m_bitmap;
    QImage m_work;
    int m_bitsPerPixel;
    CUIFButtonImagePainter* m_painter = nullptr;
    CUIFColorBar* m_colorBar = nullptr;
    QList<QAbstractButton*> m_buttons; // by command - CmdFill
    QRect m_previewFrame, m_previewImage;
    std::function<void(const QString&)> m_report;
};
