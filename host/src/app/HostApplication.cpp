#include "app/HostApplication.h"

#include <QApplication>
#include <QDir>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <cstdio>

#include "app/AppConfig.h"
#include "app/EmbeddedClientFiles.h"
#include "app/EmbeddedFileTable.h"
#include "app/EmbeddedSchemeHandler.h"
#include "app/HostLog.h"
#include "app/HostPage.h"
#include "app/LaunchLinkRouter.h"
#include "app/LaunchOptions.h"
#include "app/MainWindow.h"
#include "app/PageScripts.h"
#include "app/SingleInstanceGuard.h"
#include "bridge/CommandDispatcher.h"
#include "bridge/CommandRegistry.h"
#include "bridge/HostBridge.h"
#include "bridge/HttpCommandSet.h"
#include "bridge/KeyValueStore.h"
#include "bridge/PageEventHub.h"
#include "bridge/PermissionSet.h"
#include "bridge/ShellCommands.h"
#include "platform/SchemeRegistrar.h"
#include "platform/TerminationHandler.h"

Q_LOGGING_CATEGORY(lcHost, "tovu.host")

namespace {

const QString kDeepLinkEvent = QStringLiteral("deep-link");

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Arguments a restarted process keeps: the service URL, not the links.
QStringList restartArguments(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--api-url" && i + 1 < arguments.size()) {
            kept << arguments[i] << arguments[i + 1];
            ++i;
        } else if (arguments[i].startsWith("--api-url="))
            kept << arguments[i];
    }
    return kept;
}

void focusMainWindow()
{
    MainWindow *window = MainWindow::find(AppConfig::windowLabel);
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

int HostApplication::run(int argc, char **argv)
{
    const QStringList arguments = argumentList(argc, argv);
    const LaunchOptions options = LaunchOptions::parse(arguments, qEnvironmentVariable("TOVU_API_URL"));
    if (options.showVersion) {
        std::printf("tovu %s\n", AppConfig::version);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "tovu: %s\n", qPrintable(options.error));
        return 2;
    }
    QCoreApplication::setApplicationName(AppConfig::identifier);
    QCoreApplication::setApplicationVersion(AppConfig::version);
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);

    // 1. Single instance: a later launch hands over before anything else starts.
    const QString instanceKey = SingleInstanceGuard::keyFor(AppConfig::identifier, dataFolder);
    if (SingleInstanceGuard::handOver(instanceKey, arguments, QDir::currentPath()))
        return 0;

    EmbeddedSchemeHandler::registerScheme();  // must precede the application object
    QApplication app(argc, argv);
    app.setApplicationDisplayName(AppConfig::productName);
    TerminationHandler::install();
    SingleInstanceGuard guard(instanceKey);
    guard.listen();

    // 2. Logging: standard error and a size-limited file in the data folder.
    HostLog::install(dataFolder + "/logs/tovu.log", AppConfig::logLevel, AppConfig::logFileSizeLimit);
    qCInfo(lcHost).noquote() << AppConfig::productName << AppConfig::version << "starting; service at" << options.apiUrl;

    // 3. HTTP command set, limited to its scope plus the configured service's origin.
    UrlScope scope(AppConfig::serviceDomain);
    scope.allowOrigin(QUrl(options.apiUrl));
    HttpCommandSet http(scope);

    // Page-facing plumbing: commands, permission set, events.
    CommandRegistry registry;
    const PermissionSet permissions = PermissionSet::mainWindow();
    CommandDispatcher dispatcher(registry, permissions);
    HostBridge bridge(dispatcher);
    PageEventHub events({kDeepLinkEvent}, [&bridge](const QString &event, const QJsonValue &payload) {
        bridge.sendEvent(event, payload);
    });
    http.registerCommands(registry);

    // 4-7. Opener, key-value store, process control (the updater comes with its feature).
    KeyValueStore store(dataFolder + "/stores");
    store.registerCommands(registry);
    const auto restart = [&] {
        guard.close();  // let the new process become the running instance
        QProcess::startDetached(QCoreApplication::applicationFilePath(), restartArguments(arguments));
        QCoreApplication::quit();
    };

    // 8. Deep links: the link the system started us for is the current link.
    const LaunchLinkRouter links({AppConfig::deepLinkScheme});
    QString currentLink = links.soleLink(arguments).value_or(QString());
    ShellCommands::registerCommands(registry, events, {[&currentLink] { return currentLink; }, restart});

    // The window "main" and its page, from the built-in configuration.
    const EmbeddedFileTable files(embeddedClientFiles(), embeddedClientBlob());
    EmbeddedSchemeHandler schemeHandler(files);
    QWebEngineProfile profile(QStringLiteral("main"));
    profile.installUrlSchemeHandler(AppConfig::appScheme, &schemeHandler);
    auto *page = new HostPage(&profile);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    page->scripts().insert(PageScripts::bootstrap({options.apiUrl, AppConfig::accountOrigin, AppConfig::version}));
    QWebChannel channel;
    channel.registerObject(QStringLiteral("tovu"), &bridge);
    page->setWebChannel(&channel);
    // A new document in the window starts with no listeners and no open requests.
    QObject::connect(&bridge, &HostBridge::pageHello, &app, [&] {
        bridge.pageReset();
        events.pageReset();
        http.pageReset();
    });
    auto *window = new MainWindow(page);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);

    // 10. Setup step.
    if (MainWindow *main = MainWindow::find(AppConfig::windowLabel))
        main->setWindowFlag(Qt::FramelessWindowHint, true);
    if (const QString error = SchemeRegistrar::forThisSystem()->registerScheme(AppConfig::deepLinkScheme,
                                                                                 QCoreApplication::applicationFilePath());
        !error.isEmpty())
        qCInfo(lcHost).noquote() << "link scheme not registered:" << error;
    if (!currentLink.isEmpty())
        events.emitEvent(kDeepLinkEvent, currentLink);  // held until the page listens
    QObject::connect(&guard, &SingleInstanceGuard::secondLaunch, &app,
                     [&](const QStringList &handed, const QString &) {
                         if (const auto sole = links.soleLink(handed))
                             currentLink = *sole;
                         focusMainWindow();
                         for (const QString &link : links.linksForSecondLaunch(handed))
                             events.emitEvent(kDeepLinkEvent, link);
                     });

    // 12. Run.
    window->show();
    page->load(QUrl(AppConfig::appOrigin() + "/"));
    const int code = app.exec();
    delete MainWindow::find(AppConfig::windowLabel);  // the page goes before its profile
    return code;
}
