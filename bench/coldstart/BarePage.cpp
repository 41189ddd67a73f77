// A window of the same size and engine as the program, showing the page given as
// its argument: what a start costs before any of the program's own work.
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char **argv)
{
    // Drawn the way the program draws (without the GPU, in software throughout).
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains("--disable-gpu"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QWebEngineView view;
    view.resize(1400, 900);
    view.setWindowFlag(Qt::FramelessWindowHint);
    view.show();
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    return app.exec();
}
