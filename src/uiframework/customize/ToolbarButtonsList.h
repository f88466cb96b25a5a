#pragma once
// A scrollable list of button images to choose one from (the user-defined
// images of the toolbars): temporary toolbar buttons, not owned, laid out in
// rows with the strip's images, one of them selected. A click or the arrow,
// Home and End keys select; a selection out of view scrolls it in;
// selectionChanged() follows every change.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QWidget>

class CUIFImageStrip;
class CUIFToolbarButton;
class QScrollBar;

class CUIFToolbarButtonsList : public QWidget {
    Q_OBJECT
public:
    explicit CUIFToolbarButtonsList(QWidget* parent = nullptr);

    // The strip the buttons draw with; removes every button.
    void SetImages(CUIFImageStrip* images);
    void AddButton(CUIFToolbarButton* button);
    void RemoveAll();
    // null selects nothing.
    void SelectButton(CUIFToolbarButton* button);
    // The first button showing image (-1: none); FALSE when none shows it.
    BOOL SelectButtonByImage(int image);
    CUIFToolbarButton* GetSelButton() const { return m_selected; }
    const QList<CUIFToolbarButton*>& Buttons() const { return m_buttons; }
    QSize GetButtonSize() const { return m_buttonSize; }
    int GetScrollOffset() const { return m_offset; }
    int GetMaxScrollOffset() const { return m_maxOffset; }
    // The scroll bar, once the buttons need more than a page (else null).
    QScrollBar* ScrollBar() const { return m_scroll; }
    // A button's rectangle where it shows now (scrolled).
    QRect ShownRect(const CUIFToolbarButton* button) const;
    void ScrollTo(int offset);

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Layout();
    int RowHeight() const { return m_buttonSize.height() + 5; }
    QRect ItemArea() const;

    CUIFImageStrip* m_images = nullptr;
    QSize m_buttonSize;
    QList<CUIFToolbarButton*> m_buttons;
    CUIFToolbarButton* m_selected = nullptr;
    int m_offset = 0, m_maxOffset = 0, m_rowsPerPage = 0;
    QScrollBar* m_scroll = nullptr;
};
