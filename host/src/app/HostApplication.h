/*
 * Holds every component of the running host and the private start-up steps that run calls in
 * order, plus the handlers for a second launch, a page start and a restart.
 */
#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/EmbeddedFileTable.h"
#include "app/LaunchLinkRouter.h"
#include "app/LaunchOptions.h"
#include "bridge/CommandDispatcher.h"
#include "bridge/CommandRegistry.h"
#include "bridge/HostBridge.h"
#include "bridge/PageEventHub.h"
#include "bridge/PermissionSet.h"

class EmbeddedSchemeHandler;
class HttpCommandSet;
class KeyValueStore;
class MainWindow;
class PrinterCommands;
class QWebChannel;
class QWebEngineProfile;
class SingleInstanceGuard;

// The program's run operation: builds the application in its start-up order,
// one small step per component, and runs it until the window closes.
class HostApplication {
public:
    static int run(int argc, char **argv);

private:
    // Only run constructs one; the constructor builds the members that depend on the registry but
    // starts nothing.
    HostApplication(QStringList arguments, LaunchOptions options, QString dataFolder);
    ~HostApplication();

    bool startSingleInstance(const QString &key);  // 1; false when another instance took the launch
    void startLogging();                           // 2
    void startHttpClient();                        // 3
    void startOpenerStoreAndProcess();             // 4-7
    void startPrinters();
    void startDeepLinks();                         // 8
    void createMainWindow();
    void setup();                                  // 10
    int exec();                                    // 12

    void onSecondLaunch(const QStringList &arguments);
    void onPageStarted();
    void restart();

    const QStringList m_arguments;
    const LaunchOptions m_options;
    const QString m_dataFolder;

    // Declared before m_dispatcher and m_bridge, which are initialised from it and from
    // m_permissions, so this order must stay.
    CommandRegistry m_registry;
    const PermissionSet m_permissions;
    CommandDispatcher m_dispatcher;
    HostBridge m_bridge;
    PageEventHub m_events;
    const LaunchLinkRouter m_links;
    QString m_currentLink;
    const EmbeddedFileTable m_files;

    std::unique_ptr<SingleInstanceGuard> m_guard;
    std::unique_ptr<HttpCommandSet> m_http;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<PrinterCommands> m_printers;
    // Declared before m_profile, so the profile is destroyed first and never refers to a freed
    // scheme handler.
    std::unique_ptr<EmbeddedSchemeHandler> m_schemeHandler;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebChannel> m_channel;
    // A guarded pointer: the window deletes itself on close, so this becomes null rather than
    // dangling, and the destructor deletes the window first if it is still alive.
    QPointer<MainWindow> m_window;
};
