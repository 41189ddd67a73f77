/*
 * Decides whether the page's HTTP commands may reach a URL. Only valid http or https URLs with a
 * host pass. Loopback names pass on either scheme, and HTTPS hosts pass when they are the service
 * domain or sit at most two labels below it. Any other URL passes only if it matches an added
 * origin on scheme, host and port.
 */
#include "bridge/UrlScope.h"

namespace {

int defaultPort(const QString &scheme)
{
    return scheme == "https" ? 443 : 80;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host()
           && a.port(defaultPort(a.scheme())) == b.port(defaultPort(b.scheme()));
}

} // namespace

UrlScope::UrlScope(QString serviceDomain) : m_serviceDomain(serviceDomain.toLower()) {}

void UrlScope::allowOrigin(const QUrl &origin)
{
    if (origin.isValid() && !origin.host().isEmpty())
        m_origins.append(origin);
}

bool UrlScope::allows(const QUrl &url) const
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme != "http" && scheme != "https")
        return false;
    const QString host = url.host().toLower();  // QUrl already normalises the case
    if (host.isEmpty())
        return false;

    if (host == "localhost" || host.endsWith(".localhost") || host == "127.0.0.1")
        return true;

    if (scheme == "https" && !m_serviceDomain.isEmpty()) {
        if (host == m_serviceDomain)
            return true;
        const QString suffix = "." + m_serviceDomain;
        if (host.endsWith(suffix)) {
            // With service domain "svc.test", host "a.b.svc.test" gives labels ["a","b"] and
            // passes, while "a.b.c.svc.test" gives three labels and falls through to the origin
            // list.
            const QStringList labels = host.left(host.size() - suffix.size()).split('.');
            const bool wellFormed = std::none_of(labels.begin(), labels.end(), [](const QString &l) { return l.isEmpty(); });
            if (wellFormed && labels.size() <= 2)
                return true;
        }
    }
    return std::any_of(m_origins.begin(), m_origins.end(), [&](const QUrl &origin) { return sameOrigin(origin, url); });
}
