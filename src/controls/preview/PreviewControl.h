#pragma once
// The player's control bar of the previews, laid out like a remote control:
// four arrows (codes 1 left, 2 right, 3 up, 4 down), OK (5), Menu (6), Play
// (7), Stop (8), the number keys 1 to 9 (codes 9 to 17) and the play time.
// A click on an enabled key sends the owner's message with the key's code in
// wParam. Keys are drawn by the bar itself; their tips come from the owner.

#include "platform/core/WinTypes.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class CPreviewControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstCode = 1;
    static constexpr int kLastCode = 17;

    explicit CPreviewControl(QWidget* parent = nullptr);

    // Clicks send message (wParam the code, lParam 0) to target.
    void SetNotifyMessage(QObject* target, UINT message);
    // Tips for the codes 1 to 17, in order (fewer: the rest without).
    void SetTips(const QStringList& tips);
    void EnableAllButtons(BOOL redraw = TRUE);
    void DisableAllButtons(BOOL redraw = TRUE);
    void EnableButton(int code, BOOL redraw = TRUE);
    void DisableButton(int code, BOOL redraw = TRUE);
    BOOL IsButtonEnabled(int code) const;
    void ShowPlayTime(const QString& text);
    QString PlayTime() const { return m_time; }
    // The bar's own size.
    QSize GetSize() const { return sizeHint(); }
    QSize sizeHint() const override;
    // Where a key is (for tests and tips).
    QRect ButtonRect(int code) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int codeAt(const QPoint& p) const;
    void paintKey(QPainter& p, int code) const;

    QPointer<QObject> m_target;
    UINT m_message = 0;
    QStringList m_tips;
    bool m_enabled[kLastCode + 1] = {};
    int m_pressed = 0;
    int m_hot = 0;
    QString m_time = QStringLiteral("00:00:00");
};
