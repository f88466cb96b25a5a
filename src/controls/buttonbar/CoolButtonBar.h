#pragma once
// The skinned button bar: a row of buttons drawn from four pictures of the
// whole bar (normal, highlighted, clicked, disabled), each button being a
// rectangle of those pictures. A click on button i reaches the owner as the
// owner's own message with wParam = i (posted).
//
// A bar is an object that lives as long as the skin that made it, longer
// than the windows that show it: a window shows a bar by letting it take
// over one of its own controls (SubclassDlgItem), whose drawing, mouse and
// tool tips the bar then does. When that window goes, the bar forgets the
// control and can be shown again by the next window.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QKeyEvent;

#include <functional>

class CCoolButtonBar : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxButtons = 100;
    // The four state pictures, in this order.
    enum State { STATE_NORMAL = 0, STATE_HIGHLIGHTED = 1, STATE_CLICKED = 2, STATE_DISABLED = 3 };

    explicit CCoolButtonBar(QObject* parent = nullptr);
    ~CCoolButtonBar() override;

    // Sets up a bar of count buttons (at most 100: more are cut to 100).
    // statePaths (or stateImages) holds the four pictures in State order;
    // rects[i] is button i's rectangle in them; tips[i] its tool tip. The
    // arrays are read, not kept. All buttons start enabled. FALSE when the
    // normal picture is missing (the bar then draws nothing for it). Pictures
    // from files are checked (their headers read) here and decoded when first
    // drawn or asked for.
    BOOL Init(int count, const QRect* rects, const QString* statePaths, const QString* tips);
    BOOL Init(int count, const QRect* rects, const QImage* stateImages, const QString* tips);
    // The same for a bar that may be on screen (a skin reload): buttons keep
    // their enabled state, and the bar repaints with the new pictures.
    BOOL OnBitmapChanged(int count, const QRect* rects, const QString* statePaths, const QString* tips);
    BOOL OnBitmapChanged(int count, const QRect* rects, const QImage* stateImages, const QString* tips);

    // Takes over the owner's control with the id (or the given control).
    // FALSE when there is no such control.
    BOOL SubclassDlgItem(int id, QWidget* owner);
    BOOL SubclassWindow(QWidget* control);
    // Gives the control back; the control, or null when there was none.
    QWidget* UnsubclassWindow();
    // The control the bar occupies, null while it shows nowhere.
    QWidget* GetWnd() const { return m_window; }

    void SetNotifyMessage(QObject* owner, UINT message);
    // Turns tool tips on. firstTipId 0: the tips given to Init; otherwise the
    // tip of button i is the text of string firstTipId + i.
    void EnableToolTip(int firstTipId);
    // The size the bar needs: its normal picture's size.
    QSize GetSize() const;

    void EnableButton(int index, BOOL redraw);
    void DisableButton(int index, BOOL redraw);
    void EnableAllButtons(BOOL redraw);
    void DisableAllButtons(BOOL redraw);

    int GetButtonCount() const { return int(m_buttons.size()); }
    BOOL IsButtonEnabled(int index) const;
    QRect GetButtonRect(int index) const;
    // The tool tip shown for a button (empty while tips are off).
    QString GetToolTip(int index) const;
    // The button at a point of the bar, -1 for none.
    int HitTest(const QPoint& point) const;
    // The state's picture (a file's is decoded on this first call).
    const QImage& GetStateBitmap(State state) const;

    // The button the keyboard is on while the bar has the focus that the
    // keyboard gave it (Tab, an arrow), else -1.
    int GetKeyboardButton() const;

    // Where tip texts of string ids come from (the language layer sets it).
    static void SetStringLoader(std::function<QString(UINT)> loader);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Button {
        QRect rect;
        QString tip;
        BOOL enabled = TRUE;
    };

    // From pictures or from files (statePaths: readable files, decoded when
    // first drawn).
    BOOL Load(int count, const QRect* rects, const QImage* stateImages, const QString* statePaths,
              const QString* tips, bool keepStates);
    BOOL LoadFiles(int count, const QRect* rects, const QString* statePaths, const QString* tips, bool keepStates);
    void Paint(QWidget* control);
    void Redraw(BOOL now);
    void SetHot(int index);
    // The next enabled button after from in the direction of step, or -1.
    int NextEnabled(int from, int step) const;
    // Arrows move the keyboard's button, Space and Enter press it.
    bool OnKey(QKeyEvent* key);

    QList<Button> m_buttons;
    mutable QImage m_states[4];
    // A state's file not yet decoded (cleared once it is).
    mutable QString m_statePaths[4];
    QSize m_normalSize;
    QPointer<QWidget> m_window;
    bool m_windowTracked = false; // the control's mouse tracking before the bar took it
    int m_focus = -1;             // the button the keyboard is on
    bool m_keyboardShown = false; // the keyboard brought the focus: m_focus is drawn
    QPointer<QObject> m_owner;
    UINT m_message = 0;
    bool m_tipsOn = false;
    int m_firstTipId = 0;
    int m_hot = -1;
    int m_pressed = -1;
};
