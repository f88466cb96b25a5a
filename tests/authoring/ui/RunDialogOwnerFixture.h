#pragma once
// A run dialog's owner for the dialog tests: it keeps the dialog it was given
// and every "run cancelled" state the dialog reported, in order.

#include "authoring/ui/RunDialog.h"

#include <QDialog>
#include <QList>

namespace runtest {

struct RecordingRunOwner : IRunDialogOwner {
    QDialog* dialog = nullptr;
    QList<int> cancelled;
    void SetRunDialog(QDialog* d) override { dialog = d; }
    void SetRunCancelled(int c) override { cancelled << c; }
};

} // namespace runtest
