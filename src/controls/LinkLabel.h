#pragma once
// A hyperlink static: an underlined text in link colours that opens its
// target with the desktop (browser or file manager) on a click, shows the
// target as its tooltip and takes the keyboard focus (Space or Enter opens it
// too). Three colours: the link, the link under the mouse, and a visited link
// (-1 for the palette's highlight colour).

#include "platform/core/WinTypes.h"

#include <QLabel>

class CLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit CLinkLabel(QWidget* parent = nullptr);

    // With auto-size on, the label keeps the size of its text (left, centre or
    // right edge kept by its alignment).
    void SetAutoSize(BOOL on);
    void SetColours(COLORREF link, COLORREF hover, COLORREF visited);
    void SetUnderline(BOOL on);
    // The target a click opens; also the tooltip.
    void SetURL(const QString& target);
    QString GetURL() const { return m_url; }
    // The text shown (the target when empty).
    void SetLinkText(const QString& text);
    bool IsVisited() const { return m_visited; }

    // Opens the target (as a click does).
    void Open();

signals:
    void opened(const QString& target);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Restyle();
    void FitToText();

    COLORREF m_colours[3] = {0x1CEEE6, 0x00FF00, 0x1ECE05};
    BOOL m_autoSize = TRUE;
    BOOL m_underline = TRUE;
    bool m_hover = false;
    bool m_visited = false;
    QString m_url;
};
