#pragma once
// Bars the docking tests dock: a bar of another kind with a fixed size, and
// a sizing bar of a size and minimum.

#include "uiframework/docking/SizingControlBar.h"

#include <QWidget>
#include <gtest/gtest.h>

class FixedBar : public QWidget {
public:
    explicit FixedBar(QSize size) : m_size(size) {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

inline CUIFSizingControlBar* MakeSizingBar(UINT id, QSize size, QSize minimum = QSize(40, 60))
{
    auto* bar = new CUIFSizingControlBar;
    bar->Create(QString("Bar %1").arg(id), nullptr, size, TRUE, id);
    bar->SetMinSize(minimum);
    return bar;
}
