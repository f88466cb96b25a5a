#pragma once
// What assistive tools see of a tasks pane: the pane (a pane named by its
// title) with, in reading order, its navigation row (a toolbar whose Back,
// Forward, Home and page buttons are items with their names and states),
// then per group of the current page its caption (a button, expanded or
// collapsed) and its tasks (links for tasks with a command, static text for
// labels, hosted widgets as themselves), then its scroll bar. The task or
// caption under the mouse is the pane's focused item and is announced when
// it changes. Items press (a task runs, a caption collapses or expands, a
// navigation button runs or drops its list).

class CUIFTasksPane;
class QAccessibleInterface;

// Makes Qt build these descriptions for every tasks pane and its
// navigation row (once per process).
void InstallTasksPaneAccessibility();
// Announces the pane's current item (its hot task or caption) while an
// assistive tool listens.
void NotifyTasksPaneCurrentItem(CUIFTasksPane* pane);
