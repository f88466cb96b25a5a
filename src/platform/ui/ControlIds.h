#pragma once
// Control ids and command ids. Every control that the program's texts, layout
// tables and tests refer to by a number carries that number as a property, and
// every menu or toolbar command is a QAction carrying its command id, so that
// code finds them the way the numbers name them.

#include "platform/core/WinTypes.h"

#include <QObject>
#include <QRect>
#include <QWidget>

class QAction;

namespace qfu {

void setControlId(QObject* control, int id);
// The control's id, or fallback when it has none.
int controlId(const QObject* control, int fallback = 0);

// The descendant of parent (not parent itself) with the id, nearest first
// (breadth-first, children in order); null when there is none.
QObject* findControlObject(QObject* parent, int id);

// The same, as a T (a QWidget unless asked otherwise); null when the control
// with the id is not a T.
template <class T = QWidget>
T* findControl(QObject* parent, int id)
{
    return qobject_cast<T*>(findControlObject(parent, id));
}

// Gives control the id and returns it, so that a control is made and
// numbered in one expression.
template <class T>
T* withId(T* control, int id)
{
    setControlId(control, id);
    return control;
}

// Creates a T child of parent carrying id, placed at rect (dialogs built in
// code lay their controls out this way).
template <class T>
T* createControl(QWidget* parent, int id, const QRect& rect)
{
    auto* control = new T(parent);
    setControlId(control, id);
    control->setGeometry(rect);
    return control;
}

void setCommandId(QAction* action, UINT id);
// The action's command id, 0 when it has none.
UINT commandId(const QAction* action);

// The action with the command id among parent, its descendants and the
// actions added to any of those widgets (a menu's, a toolbar's), nearest first;
// null when there is none.
QAction* findAction(QObject* parent, UINT id);

} // namespace qfu
