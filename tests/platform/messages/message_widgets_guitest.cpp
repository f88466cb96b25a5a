#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A page as the program writes them: a Q_OBJECT widget class that takes the
// receiver base in place of its Qt base and re-translates on 0x12d8.
class TranslatingPage : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    explicit TranslatingPage(QStringList* log, QWidget* parent = nullptr)
        : CMessageReceiver<QDialog>(parent)
        , m_log(log)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Total albums:"), this));
        MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
            m_log->append(objectName());
            return LRESULT(1);
        });
    }

private:
    QStringList* m_log;
};

} // namespace

TEST(MessageWidgets, LanguageChangeReachesEveryPageOfTheMainWindow)
{
    QStringList log;
    QWidget mainWindow;
    auto* organise = new TranslatingPage(&log, &mainWindow);
    organise->setObjectName(QStringLiteral("CPageEditorNew"));
    auto* albumEditor = new TranslatingPage(&log, organise);
    albumEditor->setObjectName(QStringLiteral("AlbumEditorDlg"));
    auto* burn = new TranslatingPage(&log, &mainWindow);
    burn->setObjectName(QStringLiteral("CBurnPage"));
    burn->setEnabled(false); // disabled and hidden windows are translated too
    mainWindow.show();

    SendMessageToDescendants(&mainWindow, WM_LANGUAGE_CHANGED);
    EXPECT_EQ(log, QStringList({"CPageEditorNew", "AlbumEditorDlg", "CBurnPage"}));
    EXPECT_EQ(SendMessage(burn, WM_LANGUAGE_CHANGED), 1);
    EXPECT_TRUE(qobject_cast<QDialog*>(organise)); // still a proper Qt class
}

#include "message_widgets_guitest.moc"
