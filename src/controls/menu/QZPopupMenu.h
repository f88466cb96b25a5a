#pragma once
// The popup widget of an owner-drawn menu: a QMenu whose items are measured
// and painted by its QZMenu, and whose typed characters choose items by the
// menu's mnemonic rule. Internal to the menu code.

#include <QMenu>
#include <QPointer>
#include <QProxyStyle>

class QZMenu;

class QZPopupMenu : public QMenu {
    Q_OBJECT
public:
    QZPopupMenu(QZMenu* owner, QWidget* parent);
    QZMenu* owner() const { return m_owner; }
    // The action whose style option was made last: QMenu measures each item
    // right after making its option, so the style can ask which item it measures.
    const QAction* measuredAction() const { return m_measured; }

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QZMenu> m_owner;
    mutable const QAction* m_measured = nullptr;
};

// Sizes of the owner-drawn items (from QZMenu::MeasureItem) and a one-pixel
// panel without margins, so that items fill the popup as the flat look wants.
class QZMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};
