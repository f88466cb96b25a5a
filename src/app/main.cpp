// The program. Until the main window lands this starts a minimal window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Glennary Vivoduvevevo"));
    label.resize(640, 480);
    label.show();
    return app.exec();
}
