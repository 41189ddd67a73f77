#pragma once
#include <QWebEnginePage>

// The page of the main window. Its top frame never leaves the application's
// origin: the host's bridge is meant for the client only, so links elsewhere
// open in the system's browser instead.
class HostPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

    static bool isAppUrl(const QUrl &url);
    static bool isExternalUrl(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;
};
