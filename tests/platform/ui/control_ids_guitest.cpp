#include "platform/ui/ControlIds.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qfu;

TEST(ControlIds, ControlsAreFoundByIdAmongDescendantsNearestFirst)
{
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    setControlId(edit, 1204);
    auto* page = new QWidget(&dialog);
    auto* nested = new QPushButton(page);
    setControlId(nested, 1286);
    auto* deepDuplicate = new QLabel(page);
    setControlId(deepDuplicate, 1204);

    EXPECT_EQ(controlId(edit), 1204);
    EXPECT_EQ(controlId(page), 0);
    EXPECT_EQ(controlId(page, -1), -1);
    EXPECT_EQ(controlId(nullptr), 0);
    EXPECT_EQ(findControl(&dialog, 1286), nested);
    EXPECT_EQ(findControl<QPushButton>(&dialog, 1286), nested);
    EXPECT_EQ(findControl<QLineEdit>(&dialog, 1286), nullptr); // a button, not an edit
    EXPECT_EQ(findControl(&dialog, 1204), edit);               // the nearer one
    EXPECT_EQ(findControl(page, 1204), deepDuplicate);
    EXPECT_EQ(findControl(&dialog, 9999), nullptr);
    EXPECT_EQ(findControl(nullptr, 1204), nullptr);

    setControlId(&dialog, 146);
    EXPECT_EQ(findControl(&dialog, 146), nullptr); // the parent itself is not searched
}

TEST(ControlIds, ActionsAreFoundByCommandIdInMenusAndWidgets)
{
    QWidget window;
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* options = file->addAction(QStringLiteral("&Options..."));
    setCommandId(options, 32788);
    QAction* newAlbum = new QAction(QStringLiteral("&New Album"), nullptr);
    setCommandId(newAlbum, 32790);
    window.addAction(newAlbum); // shown by the window, owned by nobody in its tree

    EXPECT_EQ(commandId(options), 32788u);
    EXPECT_EQ(commandId(file->menuAction()), 0u);
    EXPECT_EQ(findAction(&window, 32788), options);
    EXPECT_EQ(findAction(&window, 32790), newAlbum);
    EXPECT_EQ(findAction(bar, 32788), options);
    EXPECT_EQ(findAction(&window, 57600), nullptr);
    delete newAlbum;
}
