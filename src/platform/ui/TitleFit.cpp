#include "platform/ui/TitleFit.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace qfu {

namespace {

// The title bar's icon and its minimise, maximise and close buttons, with
// the gaps between them, in the themes window managers ship.
constexpr int kTitleBarAllowance = 120;

} // namespace

int TitleBarWidth(const QString& title, const QFont& font)
{
    QFont bold(font);
    bold.setBold(true);
    const int wanted = QFontMetrics(bold).horizontalAdvance(title) + kTitleBarAllowance;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : wanted;
    return std::min(wanted, most);
}

void KeepTitleWhole(QDialog* dialog)
{
    if (!dialog)
        return;
    const int width = TitleBarWidth(dialog->windowTitle(), dialog->font());
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        // QMessageBox fixes its own size as it is shown; a spacer across its
        // grid is what it measures.
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                          1, grid->columnCount());
        return;
    }
    dialog->setMinimumWidth(std::max(dialog->minimumWidth(), width));
}

} // namespace qfu
