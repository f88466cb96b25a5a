// Precompiled for the test programs: the widgets set, GoogleTest and Qt Test.
#include "widgets.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
