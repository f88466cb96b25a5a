#pragma once
// Window updates of a widget held back for the length of a scope: the album
// editor's list and photo page are refilled in one go and painted once.

#include <QPointer>
#include <QWidget>

class UpdatesLocked {
public:
    explicit UpdatesLocked(QWidget* w)
        : m_widget(w)
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(false);
    }
    ~UpdatesLocked()
    {
        if (m_widget) {
            m_widget->setUpdatesEnabled(true);
            m_widget->update();
        }
    }
    UpdatesLocked(const UpdatesLocked&) = delete;
    UpdatesLocked& operator=(const UpdatesLocked&) = delete;

private:
    QPointer<QWidget> m_widget;
};
