/*
 * Assembles the bootstrap script the page gets at document creation, in the main world of the top
 * frame only. The frozen configuration object comes first, then four resource scripts joined by
 * newlines.
 */
#include "app/PageScripts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScripts, "tovu.scripts")

namespace {

QString resourceText(const QString &path)
{
    QFile file(path);
    // A missing resource is logged and gives an empty string, so the script is still built without
    // it.
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcScripts) << "missing page script" << path;
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString PageScripts::configScript(const Config &config)
{
    const QJsonObject object{
        {"apiUrl", config.apiUrl}, {"accountOrigin", config.accountOrigin}, {"version", config.version}};
    // Compact JSON gives one object literal, and Object.freeze keeps page code from changing its
    // keys.
    return "window.__TOVU_CONFIG__ = Object.freeze("
           + QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + ");\n";
}

QWebEngineScript PageScripts::bootstrap(const Config &config)
{
    QWebEngineScript script;
    script.setName("tovu-bootstrap");
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    // qwebchannel.js ships inside Qt WebChannel as a resource.
    script.setSourceCode(configScript(config) + resourceText(":/qtwebchannel/qwebchannel.js") + "\n"
                         + resourceText(":/tovu/ipcBootstrap.js") + "\n" + resourceText(":/tovu/externalLinks.js") + "\n"
                         + resourceText(":/tovu/appOriginFetch.js"));
    return script;
}
