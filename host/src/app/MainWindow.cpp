/*
 * Builds the frameless main window around a web view that shows a given page. It adds maximize
 * toggling, moving through FramelessFrame, lookup by label and a separate developer-tools window.
 */
#include "app/MainWindow.h"

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/AppConfig.h"
#include "app/FramelessFrame.h"

MainWindow::MainWindow(QWebEnginePage *page, QWidget *parent) : QMainWindow(parent), m_view(new QWebEngineView(this)), m_frame(new FramelessFrame(this))
{
    setObjectName(AppConfig::windowLabel);
    setWindowTitle(AppConfig::windowTitle);
    resize(AppConfig::windowSize);
    setMinimumSize(AppConfig::windowMinimumSize);
    // The view becomes the page's parent, so the page is deleted with the view.
    page->setParent(m_view);
    m_view->setPage(page);
    setCentralWidget(m_view);
}

MainWindow *MainWindow::find(const QString &label)
{
    // Returns the first top-level MainWindow whose object name equals label, or nullptr when none
    // does.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<MainWindow *>(widget); window && window->objectName() == label)
            return window;
    return nullptr;
}

void MainWindow::toggleMaximize()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainWindow::startMove()
{
    m_frame->startMove();
}

void MainWindow::toggleDevTools()
{
    if (m_devTools && m_devTools->isVisible()) {
        m_devTools->close();
        return;
    }
    if (!m_devTools) {
        m_devTools = new QWebEngineView;
        // Closing only hides the tools window, so the next toggle shows the same one. It has no
        // parent and is deleted once this window is destroyed.
        m_devTools->setAttribute(Qt::WA_DeleteOnClose, false);
        m_devTools->resize(1000, 700);
        m_view->page()->setDevToolsPage(m_devTools->page());
        connect(this, &QObject::destroyed, m_devTools, &QObject::deleteLater);
    }
    m_devTools->show();
}
