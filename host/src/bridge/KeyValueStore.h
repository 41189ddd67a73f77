#pragma once
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <optional>

class CommandRegistry;

// The shell's key-value store: named JSON stores kept as files in the user's
// data folder, saved on every change. Store names are plain file names, so a
// page can never reach a file outside the stores' folder.
class KeyValueStore {
public:
    explicit KeyValueStore(QString folder);

    void registerCommands(CommandRegistry &registry);

    static bool isValidName(const QString &name);
    // nullopt when the name is not a plain file name.
    std::optional<QJsonObject> load(const QString &name);
    // Returns an error text, empty on success.
    QString save(const QString &name, const QJsonObject &content);

private:
    QString m_folder;
    QHash<QString, QJsonObject> m_stores;
};
