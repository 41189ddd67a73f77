/*
 * Registers the shell's own commands: fixed application facts, listening for and emitting events
 * through the event hub, queries and actions on the main window, opening links, and exiting or
 * restarting the process. Every command is built through the shell helper, so all of them carry
 * the same trailing flag. Window commands also go through onWindow, which finds the window again
 * on each call. Hooks supply the current deep link and the restart action. The event hub is held
 * by reference, so it must outlive the registered handlers.
 */
#include "bridge/ShellCommands.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>

#include "app/AppConfig.h"
#include "app/HostPage.h"
#include "app/MainWindow.h"
#include "bridge/CommandRegistry.h"
#include "bridge/OsError.h"
#include "bridge/PageEventHub.h"

namespace {

using Handler = CommandSpec::Handler;

CommandSpec shell(QString name, QList<ArgSpec> args, Handler handler)
{
    return {std::move(name), std::move(args), std::move(handler), true};
}

CommandSpec constant(QString name, QJsonValue value)
{
    // The value is captured once at registration, so each call answers the same thing.
    return shell(std::move(name), {}, [value](const CommandCall &, const CommandReply &reply) { reply.resolve(value); });
}

QJsonObject sizeJson(const QSize &size)
{
    return {{"width", size.width()}, {"height", size.height()}};
}

QJsonObject pointJson(const QPoint &point)
{
    return {{"x", point.x()}, {"y", point.y()}};
}

// A command on the window "main"; it is looked up by its label on every call.
CommandSpec onWindow(QString name, QList<ArgSpec> args, std::function<QJsonValue(MainWindow &, const CommandCall &)> action)
{
    return shell(std::move(name), std::move(args), [action](const CommandCall &call, const CommandReply &reply) {
        // Looking the window up on each call means a missing window rejects the command instead of
        // leaving a stale reference behind.
        MainWindow *window = MainWindow::find(AppConfig::windowLabel);
        if (!window) {
            reply.reject(QStringLiteral("window %1 not found").arg(AppConfig::windowLabel));
            return;
        }
        // Whatever the action returns becomes the answer; actions with no result return a null
        // value.
        reply.resolve(action(*window, call));
    });
}

void registerAppInfo(CommandRegistry &registry)
{
    registry.add(constant("app_version", QString::fromUtf8(AppConfig::version)));
    registry.add(constant("app_name", QString::fromUtf8(AppConfig::productName)));
    registry.add(constant("app_identifier", QString::fromUtf8(AppConfig::identifier)));
    registry.add(constant("app_shell_version", QString::fromLatin1(qVersion())));
    // No bundle type is reported, so the page gets null.
    registry.add(constant("app_bundle_type", QJsonValue::Null));
    registry.add(constant("app_supports_multiple_windows", false));
}

void registerEvents(CommandRegistry &registry, PageEventHub &events)
{
    const ArgSpec event = ArgSpec::string("event");
    // Listen and unlisten resolve whatever the hub's count does, so unlistening from an event that
    // was never listened to still succeeds.
    registry.add(shell("event_listen", {event}, [&events](const CommandCall &call, const CommandReply &reply) {
        events.listen(call.string("event"));
        reply.resolve();
    }));
    registry.add(shell("event_unlisten", {event}, [&events](const CommandCall &call, const CommandReply &reply) {
        events.unlisten(call.string("event"));
        reply.resolve();
    }));
    // The page's own events go through the hub just like host events, so they reach current
    // listeners, or are held only if their name is one of the held kinds.
    registry.add(shell("event_emit", {event, ArgSpec::any("payload").optional()},
                       [&events](const CommandCall &call, const CommandReply &reply) {
                           events.emitEvent(call.string("event"), call.value("payload"));
                           reply.resolve();
                       }));
    registry.add(shell("event_emit_to", {ArgSpec::string("target"), event, ArgSpec::any("payload").optional()},
                       [&events](const CommandCall &call, const CommandReply &reply) {
                           // The window "main" is the only target there is.
                           if (call.string("target") == AppConfig::windowLabel)
                               events.emitEvent(call.string("event"), call.value("payload"));
                           // Any other target is answered with success, and its event is dropped.
                           reply.resolve();
                       }));
}

void registerWindow(CommandRegistry &registry)
{
    // query and action wrap onWindow for commands without arguments. A query's read becomes the
    // answer, and an action answers null.
    const auto query = [&registry](QString name, std::function<QJsonValue(MainWindow &)> read) {
        registry.add(onWindow(std::move(name), {}, [read](MainWindow &w, const CommandCall &) { return read(w); }));
    };
    const auto action = [&registry](QString name, std::function<void(MainWindow &)> act) {
        registry.add(onWindow(std::move(name), {}, [act](MainWindow &w, const CommandCall &) {
            act(w);
            return QJsonValue();
        }));
    };
    query("window_inner_size", [](MainWindow &w) { return sizeJson(w.size()); });
    // Outer size and position come from the frame geometry, which includes the window's
    // decorations; inner size is the widget's own size.
    query("window_outer_size", [](MainWindow &w) { return sizeJson(w.frameGeometry().size()); });
    query("window_outer_position", [](MainWindow &w) { return pointJson(w.frameGeometry().topLeft()); });
    // The scale factor is the device pixel ratio, for example 2.0 on a screen that doubles its
    // pixels.
    query("window_scale_factor", [](MainWindow &w) { return w.devicePixelRatioF(); });
    query("window_is_maximized", [](MainWindow &w) { return w.isMaximized(); });
    query("window_is_minimized", [](MainWindow &w) { return w.isMinimized(); });
    query("window_is_fullscreen", [](MainWindow &w) { return w.isFullScreen(); });
    query("window_is_focused", [](MainWindow &w) { return w.isActiveWindow(); });
    query("window_is_visible", [](MainWindow &w) { return w.isVisible(); });
    query("window_title", [](MainWindow &w) { return w.windowTitle(); });
    // The theme is always reported as light.
    query("window_theme", [](MainWindow &) { return QStringLiteral("light"); });
    // The cursor position is in global screen coordinates and does not depend on the window.
    query("window_cursor_position", [](MainWindow &) { return pointJson(QCursor::pos()); });
    query("window_monitors", [](MainWindow &) {
        QJsonArray monitors;
        // Each screen yields its name, its top-left position, its size in device-independent
        // pixels and its pixel ratio.
        for (const QScreen *screen : QGuiApplication::screens())
            monitors.append(QJsonObject{{"name", screen->name()},
                                        {"position", pointJson(screen->geometry().topLeft())},
                                        {"size", sizeJson(screen->geometry().size())},
                                        {"scaleFactor", screen->devicePixelRatio()}});
        return monitors;
    });
    action("window_minimize", [](MainWindow &w) { w.showMinimized(); });
    action("window_maximize", [](MainWindow &w) { w.showMaximized(); });
    action("window_unmaximize", [](MainWindow &w) { w.showNormal(); });
    action("window_toggle_maximize", [](MainWindow &w) { w.toggleMaximize(); });
    action("window_close", [](MainWindow &w) { w.close(); });
    action("window_focus", [](MainWindow &w) {
        w.raise();
        w.activateWindow();
    });
    action("window_start_dragging", [](MainWindow &w) { w.startMove(); });
    action("window_toggle_devtools", [](MainWindow &w) { w.toggleDevTools(); });
    // Known to the shell but outside the window's permission set.
    registry.add(onWindow("window_set_title", {ArgSpec::string("title")}, [](MainWindow &w, const CommandCall &call) {
        w.setWindowTitle(call.string("title"));
        return QJsonValue();
    }));
    registry.add(onWindow("window_set_size", {ArgSpec::integer("width", 1, 100000), ArgSpec::integer("height", 1, 100000)},
                          [](MainWindow &w, const CommandCall &call) {
                              w.resize(static_cast<int>(call.integer("width")), static_cast<int>(call.integer("height")));
                              return QJsonValue();
                          }));
}

void registerOpener(CommandRegistry &registry)
{
    registry.add(shell("opener_open_url", {ArgSpec::string("url"), ArgSpec::string("with").optional()},
                       [](const CommandCall &call, const CommandReply &reply) {
                           // The URL is parsed in strict mode, so malformed text gives an invalid
                           // URL rather than a repaired one.
                           const QUrl url(call.string("url"), QUrl::StrictMode);
                           // Only what a browser, mail or phone program opens; never local files or programs.
                           if (!HostPage::isExternalUrl(url)) {
                               reply.reject("opening this URL is not allowed: " + call.string("url"));
                               return;
                           }
                           // Example: if no program opens a mailto URL, the page gets "no program
                           // opens mailto links".
                           if (QDesktopServices::openUrl(url))
                               reply.resolve();
                           else
                               reply.reject("no program opens " + url.scheme() + " links");
                       }));
    registry.add(shell("opener_reveal_item", {ArgSpec::string("path")}, [](const CommandCall &call, const CommandReply &reply) {
        const QFileInfo item(call.string("path"));
        if (!item.exists()) {
            // A missing path reports the system's not-found text with code 2, in the same form as
            // other system errors.
            reply.reject(OsError::text("No such file or directory", 2));
            return;
        }
        // The item's containing folder is opened, not the item itself: "/data/report.txt" opens
        // "/data".
        QDesktopServices::openUrl(QUrl::fromLocalFile(item.absolutePath()));
        reply.resolve();
    }));
}

void registerProcess(CommandRegistry &registry, std::function<void()> restart)
{
    registry.add(shell("process_exit", {ArgSpec::integer("code", INT_MIN, INT_MAX).optional()},
                       [](const CommandCall &call, const CommandReply &reply) {
                           // The answer is resolved before the event loop is told to exit; a
                           // missing code exits with 0.
                           reply.resolve();
                           QApplication::exit(static_cast<int>(call.integer("code", 0)));
                       }));
    registry.add(shell("process_restart", {}, [restart](const CommandCall &, const CommandReply &reply) {
        // The answer is resolved before the restart hook runs.
        reply.resolve();
        restart();
    }));
}

} // namespace

void ShellCommands::registerCommands(CommandRegistry &registry, PageEventHub &events, Hooks hooks)
{
    registerAppInfo(registry);
    registerEvents(registry, events);
    registerWindow(registry);
    // The link hook is called on each request, so the answer shows the link that is current at
    // that moment.
    registry.add(shell("deep_link_get_current", {}, [current = hooks.currentLink](const CommandCall &, const CommandReply &reply) {
        const QString link = current();
        // An empty link is answered with null; any other link comes as a one-element array.
        reply.resolve(link.isEmpty() ? QJsonValue() : QJsonValue(QJsonArray{link}));
    }));
    registerOpener(registry);
    registerProcess(registry, std::move(hooks.restart));
}
