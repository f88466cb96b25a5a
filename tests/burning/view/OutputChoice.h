#pragma once
// Picking an entry of the burn page's output list as a person does: with the
// keyboard on the list, one step at a time.

#include <QComboBox>
#include <QTest>

namespace burntest {

inline void stepOutputListTo(QComboBox* combo, int target)
{
    combo->setFocus();
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
}

} // namespace burntest
