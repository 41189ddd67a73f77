#include "platform/linux/XdgSchemeRegistrar.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/AppConfig.h"

namespace {

// Exec= quoting of the desktop entry format: a quoted argument escapes ", `, $ and \.
QString quoteExec(const QString &path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    // The file format's own escaping applies on top: a backslash is written twice.
    quoted.replace("\\", "\\\\");
    return "\"" + quoted + "\"";
}

// Runs a desktop tool only if the system has it; it is not waited for.
void runIfPresent(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (!path.isEmpty())
        QProcess::startDetached(path, arguments);
}

} // namespace

std::unique_ptr<SchemeRegistrar> SchemeRegistrar::forThisSystem()
{
    return std::make_unique<XdgSchemeRegistrar>();
}

QString XdgSchemeRegistrar::desktopFileName(const QString &scheme)
{
    return QStringLiteral("%1-%2-handler.desktop").arg(QString::fromLatin1(AppConfig::identifier), scheme);
}

QString XdgSchemeRegistrar::desktopEntry(const QString &scheme, const QString &executablePath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2 %u\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "MimeType=x-scheme-handler/%3;\n")
        .arg(QString::fromLatin1(AppConfig::productName), quoteExec(executablePath), scheme);
}

namespace {

// Whether the entry is in place as it would be written and the user's
// associations name it for the scheme: then there is nothing to redo, and the
// desktop tools (shell scripts that compete with the start-up) are not run.
bool alreadyRegistered(const QString &entryPath, const QByteArray &entry, const QString &scheme,
                       const QString &fileName)
{
    QFile existing(entryPath);
    if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != entry)
        return false;
    QFile associations(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list");
    if (!associations.open(QIODevice::ReadOnly))
        return false;
    const QByteArray wanted = ("x-scheme-handler/" + scheme + "=" + fileName).toUtf8();
    for (const QByteArray &line : associations.readAll().split('\n'))
        if (line.trimmed() == wanted || line.trimmed().startsWith(wanted + ";"))
            return true;
    return false;
}

} // namespace

QString XdgSchemeRegistrar::registerScheme(const QString &scheme, const QString &executablePath)
{
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
    if (!QDir().mkpath(applications))
        return "cannot create " + applications;
    const QByteArray entry = desktopEntry(scheme, executablePath).toUtf8();
    if (alreadyRegistered(applications + "/" + desktopFileName(scheme), entry, scheme, desktopFileName(scheme)))
        return {};
    QSaveFile file(applications + "/" + desktopFileName(scheme));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(entry);
    if (!file.commit())
        return file.errorString();
    runIfPresent("update-desktop-database", {applications});
    runIfPresent("xdg-mime", {"default", desktopFileName(scheme), "x-scheme-handler/" + scheme});
    return {};
}
