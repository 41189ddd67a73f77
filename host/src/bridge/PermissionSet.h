#pragma once
#include <QSet>
#include <QString>

// Which shell features the window's page may call.
class PermissionSet {
public:
    explicit PermissionSet(QSet<QString> allowed);
    // The main window's set.
    static PermissionSet mainWindow();

    bool allows(const QString &command) const { return m_allowed.contains(command); }

private:
    QSet<QString> m_allowed;
};
