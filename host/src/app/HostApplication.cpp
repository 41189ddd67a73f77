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
#include <QWebEngineView>
#include <cstdio>

#include "app/AppConfig.h"
#include "app/EmbeddedClientFiles.h"
#include "app/EmbeddedSchemeHandler.h"
#include "app/HostLog.h"
#include "app/HostPage.h"
#include "app/MainWindow.h"
#include "app/PageScripts.h"
#include "app/SingleInstanceGuard.h"
#include "bridge/HttpCommandSet.h"
#include "bridge/KeyValueStore.h"
#include "bridge/ShellCommands.h"
#include "platform/SchemeRegistrar.h"
#include "platform/TerminationHandler.h"
#include "printer/PrinterCommands.h"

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
        } else if (arguments[i].startsWith("--api-url=")) {
            kept << arguments[i];
        }
    }
    return kept;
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

    // A later launch hands over before anything else starts, and opens no window.
    const QString instanceKey = SingleInstanceGuard::keyFor(AppConfig::identifier, dataFolder);
    if (SingleInstanceGuard::handOver(instanceKey, arguments, QDir::currentPath()))
        return 0;

    // When the engine draws without the GPU it hands the window finished pictures:
    // pushing each through an emulated OpenGL as well only costs the window's thread,
    // which also serves the page its files (a start took twice as long that way).
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains("--disable-gpu"))
        qputenv("QT_QUICK_BACKEND", "software");
    EmbeddedSchemeHandler::registerScheme();  // must precede the application object
    QApplication app(argc, argv);
    app.setApplicationDisplayName(AppConfig::productName);
    TerminationHandler::install();

    HostApplication host(arguments, options, dataFolder);
    if (!host.startSingleInstance(instanceKey))
        return 0;  // an instance that started a moment ago took this launch
    host.startLogging();
    host.startHttpClient();
    host.startOpenerStoreAndProcess();
    host.startPrinters();
    host.startDeepLinks();
    host.createMainWindow();
    host.setup();
    return host.exec();
}

HostApplication::HostApplication(QStringList arguments, LaunchOptions options, QString dataFolder)
    : m_arguments(std::move(arguments)),
      m_options(std::move(options)),
      m_dataFolder(std::move(dataFolder)),
      m_permissions(PermissionSet::mainWindow()),
      m_dispatcher(m_registry, m_permissions),
      m_bridge(m_dispatcher),
      m_events({kDeepLinkEvent}, [this](const QString &event, const QJsonValue &payload) { m_bridge.sendEvent(event, payload); }),
      m_links({AppConfig::deepLinkScheme}),
      m_files(embeddedClientFiles(), embeddedClientBlob())
{
}

HostApplication::~HostApplication()
{
    delete m_window.data();  // the page goes before its profile
}

bool HostApplication::startSingleInstance(const QString &key)
{
    m_guard = std::make_unique<SingleInstanceGuard>(key);
    if (m_guard->claim(m_arguments, QDir::currentPath()) == SingleInstanceGuard::Claim::HandedOver)
        return false;
    QObject::connect(m_guard.get(), &SingleInstanceGuard::secondLaunch, m_guard.get(),
                     [this](const QStringList &arguments, const QString &) { onSecondLaunch(arguments); });
    return true;
}

void HostApplication::startLogging()
{
    HostLog::install(m_dataFolder + "/logs/tovu.log", AppConfig::logLevel, AppConfig::logFileSizeLimit);
    qCInfo(lcHost).noquote() << AppConfig::productName << AppConfig::version << "starting; service at" << m_options.apiUrl;
}

void HostApplication::startHttpClient()
{
    // The scope also admits the configured service, which may be self-hosted elsewhere.
    UrlScope scope(AppConfig::serviceDomain);
    scope.allowOrigin(QUrl(m_options.apiUrl));
    m_http = std::make_unique<HttpCommandSet>(scope);
    m_http->registerCommands(m_registry);
}

void HostApplication::startOpenerStoreAndProcess()
{
    // The opener's link handler is part of the page scripts; the updater comes with its feature.
    m_store = std::make_unique<KeyValueStore>(m_dataFolder + "/stores");
    m_store->registerCommands(m_registry);
}

void HostApplication::startPrinters()
{
    m_printers = std::make_unique<PrinterCommands>(Printer::forThisSystem());
    m_printers->registerCommands(m_registry);
}

void HostApplication::startDeepLinks()
{
    // The link the system started the program for is the current link.
    m_currentLink = m_links.soleLink(m_arguments).value_or(QString());
    ShellCommands::registerCommands(m_registry, m_events,
                                    {[this] { return m_currentLink; }, [this] { restart(); }});
}

void HostApplication::createMainWindow()
{
    m_schemeHandler = std::make_unique<EmbeddedSchemeHandler>(m_files);
    m_profile = std::make_unique<QWebEngineProfile>(QStringLiteral("main"));  // persistent, in the data folder
    m_profile->installUrlSchemeHandler(AppConfig::appScheme, m_schemeHandler.get());

    auto *page = new HostPage(m_profile.get());
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    page->scripts().insert(PageScripts::bootstrap({m_options.apiUrl, AppConfig::accountOrigin, AppConfig::version}));
    m_channel = std::make_unique<QWebChannel>();
    m_channel->registerObject(QStringLiteral("tovu"), &m_bridge);
    page->setWebChannel(m_channel.get());
    QObject::connect(&m_bridge, &HostBridge::pageHello, &m_bridge, [this] { onPageStarted(); });

    m_window = new MainWindow(page);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(m_window, &QObject::destroyed, qApp, &QCoreApplication::quit);
}

void HostApplication::setup()
{
    // Failures here are ignored: the program works without them.
    if (MainWindow *main = MainWindow::find(AppConfig::windowLabel))
        main->setWindowFlag(Qt::FramelessWindowHint, true);
    const QString error = SchemeRegistrar::forThisSystem()->registerScheme(AppConfig::deepLinkScheme,
                                                                           QCoreApplication::applicationFilePath());
    if (!error.isEmpty())
        qCInfo(lcHost).noquote() << "link scheme not registered:" << error;
    if (!m_currentLink.isEmpty())
        m_events.emitEvent(kDeepLinkEvent, m_currentLink);  // held until the page listens
}

int HostApplication::exec()
{
    m_window->show();
    m_window->view()->page()->load(QUrl(AppConfig::appOrigin() + "/"));
    return QApplication::exec();
}

void HostApplication::onSecondLaunch(const QStringList &arguments)
{
    if (const auto sole = m_links.soleLink(arguments))
        m_currentLink = *sole;
    if (MainWindow *window = MainWindow::find(AppConfig::windowLabel)) {
        if (window->isMinimized())
            window->showNormal();
        window->show();
        window->raise();
        window->activateWindow();
    }
    for (const QString &link : m_links.linksForSecondLaunch(arguments))
        m_events.emitEvent(kDeepLinkEvent, link);
}

void HostApplication::onPageStarted()
{
    // A new document starts with no listeners, no open requests and no answers owed.
    m_bridge.pageReset();
    m_events.pageReset();
    m_http->pageReset();
}

void HostApplication::restart()
{
    m_guard->close();  // let the new process become the running instance
    QProcess::startDetached(QCoreApplication::applicationFilePath(), restartArguments(m_arguments));
    QCoreApplication::quit();
}
