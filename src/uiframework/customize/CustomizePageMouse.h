#pragma once
// The Mouse page of the customisation sheet: for each view kind registered
// with the mouse manager (listed sorted), whether a double-click in it runs
// a command and which (any command of the all-commands category); a choice
// takes effect at once. UI thread only.

#include "platform/core/WinTypes.h"

#include <QWidget>

#include <functional>

class CUIFCommandCategories;
class QLabel;
class QListWidget;
class QRadioButton;

class CUIFMousePage : public QWidget {
    Q_OBJECT
public:
    CUIFMousePage(const CUIFCommandCategories& categories, QWidget* parent = nullptr);

    QListWidget* Views() const { return m_views; }
    QListWidget* Commands() const { return m_commands; }
    QRadioButton* NoCommand() const { return m_none; }
    QRadioButton* RunCommand() const { return m_run; }
    QString Description() const;
    // The description of a command (the frame's prompt for it); unset: none.
    std::function<QString(UINT)> commandDescription;

private:
    int CurrentView() const;
    void OnViewChanged();
    void EnableCommands(bool on);
    void OnCommandChosen();

    QListWidget* m_views;
    QRadioButton* m_none;
    QRadioButton* m_run;
    QListWidget* m_commands;
    QLabel* m_description;
    bool m_updating = false;
};
