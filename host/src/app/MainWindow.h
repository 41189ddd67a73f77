#pragma once
#include <QMainWindow>

class FramelessFrame;
class QWebEnginePage;
class QWebEngineView;

// The program's only window: frameless (the page draws its own title bar)
// around the web view that shows the client.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWebEnginePage *page, QWidget *parent = nullptr);

    // Looks a window up by its label, the way commands that need it do.
    static MainWindow *find(const QString &label);

    QWebEngineView *view() const { return m_view; }
    void toggleMaximize();
    void toggleDevTools();
    // Moves the window with the pointer while the button pressed on the page's title bar is held.
    void startMove();

private:
    QWebEngineView *m_view;
    FramelessFrame *m_frame;
    QWebEngineView *m_devTools = nullptr;
};
