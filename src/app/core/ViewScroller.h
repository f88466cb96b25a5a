#pragma once
// The main window's view area. The views are children of its content, which
// is as large as the area shows, or as the shown view's least size
// (QWidget::minimumSize) where the area is smaller: on a small screen, or at
// a large scale factor, a view keeps a usable layout and the area scrolls to
// its far controls instead of cutting them off.

#include <QScrollArea>
#include <QSize>

#include <functional>

// The layout maths: the content's size for an area that shows viewport and
// a view that needs least.
struct ViewScrollLayout {
    static QSize ContentSize(const QSize& viewport, const QSize& least);
};

class CViewScroller : public QScrollArea {
    Q_OBJECT
public:
    explicit CViewScroller(QWidget* parent = nullptr);

    // The parent of the views.
    QWidget* Content() const { return widget(); }
    // The view whose least size counts (the shown one); null: none. Another
    // view than the last starts scrolled to its top left.
    void SetShownView(QWidget* view);
    // Called with the content's size whenever it changes (the views are
    // placed over the whole content).
    void SetContentResized(std::function<void(const QSize&)> resized) { m_resized = std::move(resized); }
    // Sizes the content again (the area or the shown view changed).
    void Relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QWidget* m_shown = nullptr;
    std::function<void(const QSize&)> m_resized;
};
