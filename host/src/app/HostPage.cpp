#include "app/HostPage.h"

#include <QDesktopServices>
#include <QLoggingCategory>

#include "app/AppConfig.h"

Q_LOGGING_CATEGORY(lcPage, "tovu.page")

bool HostPage::isAppUrl(const QUrl &url)
{
    return url.scheme() == QLatin1String(AppConfig::appScheme) && url.host() == QLatin1String(AppConfig::appHost);
}

bool HostPage::isExternalUrl(const QUrl &url)
{
    static const QStringList schemes{"http", "https", "mailto", "tel"};
    return url.isValid() && schemes.contains(url.scheme());
}

bool HostPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame || isAppUrl(url))
        return true;
    if (type == NavigationTypeLinkClicked && isExternalUrl(url))
        QDesktopServices::openUrl(url);
    else
        qCInfo(lcPage) << "blocked navigation away from the application to" << url.scheme() + "://" + url.host();
    return false;
}

QWebEnginePage *HostPage::createWindow(WebWindowType)
{
    // One window only; links meant for a new window are opened by the
    // external-link handler in the system's browser.
    return nullptr;
}

void HostPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                        const QString &source)
{
    // Page errors are worth a record; its chatter is not.
    if (level == ErrorMessageLevel)
        qCWarning(lcPage).noquote() << "page error:" << message << "at" << source + ":" + QString::number(line);
}
