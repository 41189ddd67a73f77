#pragma once
#include <QList>
#include <QString>
#include <QUrl>

// The hosts the page's HTTP command set may reach: HTTPS on the service's
// domain and its subdomains (two levels deep), HTTP(S) on loopback names, and
// the origins added explicitly (the configured service URL).
class UrlScope {
public:
    explicit UrlScope(QString serviceDomain);

    void allowOrigin(const QUrl &origin);
    bool allows(const QUrl &url) const;

private:
    QString m_serviceDomain;
    QList<QUrl> m_origins;
};
