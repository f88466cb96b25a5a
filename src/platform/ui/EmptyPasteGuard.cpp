#include "platform/ui/EmptyPasteGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qfu {

namespace {

class EmptyPasteGuard : public QObject {
public:
    explicit EmptyPasteGuard(QObject* parent)
        : QObject(parent)
    {
        setObjectName(QStringLiteral("qfu-empty-paste-guard"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        if (!qobject_cast<QPlainTextEdit*>(watched) && !qobject_cast<QTextEdit*>(watched))
            return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return false;
        // No data at all is pasted as nothing by the field itself; data of
        // no format is what the text control cannot take.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        return data && data->formats().isEmpty();
    }
};

} // namespace

void InstallEmptyPasteGuard(QCoreApplication* app)
{
    if (!app || app->findChild<QObject*>(QStringLiteral("qfu-empty-paste-guard"), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new EmptyPasteGuard(app));
}

} // namespace qfu
