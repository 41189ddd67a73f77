/*
 * Serves the store_ commands from JSON objects cached per store name and written back to one file
 * per store. Each command first loads its store, reading the file into the cache on first use. It
 * then either reads from the store or changes a copy and saves it. Saving updates the cache before
 * writing, so the cache shows the change even when the write fails.
 */
#include "bridge/KeyValueStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

#include "bridge/CommandRegistry.h"

KeyValueStore::KeyValueStore(QString folder) : m_folder(std::move(folder)) {}

bool KeyValueStore::isValidName(const QString &name)
{
    // The first character may not be a dot, and at most 100 characters are allowed.
    // "settings.json" passes; ".hidden", "a/b" and "a..b" do not.
    static const QRegularExpression plain("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,99}$");
    return plain.match(name).hasMatch() && !name.contains("..");
}

std::optional<QJsonObject> KeyValueStore::load(const QString &name)
{
    if (!isValidName(name))
        return std::nullopt;
    auto it = m_stores.find(name);
    if (it == m_stores.end()) {
        QFile file(m_folder + "/" + name);
        QJsonObject content;
        // A missing or unreadable file, or one that does not hold a JSON object, gives an empty
        // store, which is cached like any other.
        if (file.open(QIODevice::ReadOnly))
            content = QJsonDocument::fromJson(file.readAll()).object();
        it = m_stores.insert(name, content);
    }
    return *it;
}

QString KeyValueStore::save(const QString &name, const QJsonObject &content)
{
    m_stores.insert(name, content);
    if (!QDir().mkpath(m_folder))
        return "cannot create " + m_folder;
    // QSaveFile writes to a temporary file and replaces the store's file only on commit, so a
    // failed write leaves the old content in place.
    QSaveFile file(m_folder + "/" + name);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(QJsonDocument(content).toJson(QJsonDocument::Compact));
    return file.commit() ? QString() : file.errorString();
}

void KeyValueStore::registerCommands(CommandRegistry &registry)
{
    using Read = std::function<QJsonValue(const QJsonObject &store, const CommandCall &call)>;
    using Change = std::function<void(QJsonObject &store, const CommandCall &call)>;
    const ArgSpec path = ArgSpec::string("path");
    const ArgSpec key = ArgSpec::string("key");

    // Readers answer from the cached object and never touch the file after its first load.
    const auto reader = [this, &registry](QString name, QList<ArgSpec> args, Read read) {
        registry.add({std::move(name), std::move(args),
                      [this, read](const CommandCall &call, const CommandReply &reply) {
                          const auto store = load(call.string("path"));
                          if (!store)
                              reply.reject("invalid store name: " + call.string("path"));
                          else
                              reply.resolve(read(*store, call));
                      },
                      true});
    };
    // Writers change a copy and then save it as the new store content; an error text from save
    // rejects the call.
    const auto writer = [this, &registry](QString name, QList<ArgSpec> args, Change change) {
        registry.add({std::move(name), std::move(args),
                      [this, change](const CommandCall &call, const CommandReply &reply) {
                          auto store = load(call.string("path"));
                          if (!store) {
                              reply.reject("invalid store name: " + call.string("path"));
                              return;
                          }
                          change(*store, call);
                          // save does not check the name itself; it is reached only after load has
                          // accepted the name.
                          const QString error = save(call.string("path"), *store);
                          if (error.isEmpty())
                              reply.resolve();
                          else
                              reply.reject(error);
                      },
                      true});
    };

    reader("store_get", {path, key}, [](const QJsonObject &s, const CommandCall &c) {
        const QJsonValue value = s.value(c.string("key"));
        // A missing key is answered with null rather than left out.
        return value.isUndefined() ? QJsonValue() : value;
    });
    reader("store_has", {path, key}, [](const QJsonObject &s, const CommandCall &c) { return s.contains(c.string("key")); });
    reader("store_keys", {path}, [](const QJsonObject &s, const CommandCall &) { return QJsonArray::fromStringList(s.keys()); });
    // Entries come as [key, value] pairs in the object's sorted key order.
    reader("store_entries", {path}, [](const QJsonObject &s, const CommandCall &) {
        QJsonArray entries;
        for (auto it = s.begin(); it != s.end(); ++it)
            entries.append(QJsonArray{it.key(), it.value()});
        return entries;
    });
    reader("store_length", {path}, [](const QJsonObject &s, const CommandCall &) { return static_cast<int>(s.size()); });
    writer("store_set", {path, key, ArgSpec::any("value")},
           [](QJsonObject &s, const CommandCall &c) { s.insert(c.string("key"), c.value("value")); });
    writer("store_delete", {path, key}, [](QJsonObject &s, const CommandCall &c) { s.remove(c.string("key")); });
    // Clearing still writes the file, as an empty object.
    writer("store_clear", {path}, [](QJsonObject &s, const CommandCall &) { s = QJsonObject(); });
}
