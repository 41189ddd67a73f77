#include <gtest/gtest.h>

#include "bridge/UrlScope.h"

TEST(UrlScope, AllowsServiceDomainLoopbackAndTheConfiguredOrigin)
{
    UrlScope scope("tovu.cloud");
    // The configured origin is admitted only as http on port 8080; the same host without the port
    // or over https is refused.
    scope.allowOrigin(QUrl("http://crm.example.com:8080"));
    const struct {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://tovu.cloud/v1/", true},
        {"https://api.tovu.cloud/v1/auth/login/", true},
        {"https://eu.api.tovu.cloud/x", true},
        {"https://a.b.c.tovu.cloud/x", false},       // deeper than two levels
        {"http://api.tovu.cloud/x", false},          // the service only over HTTPS
        {"https://eviltovu.cloud/", false},
        {"https://tovu.cloud.evil.com/", false},
        {"http://localhost:5173/", true},
        {"https://app.localhost/", true},
        {"http://127.0.0.1:8787/v1/", true},
        {"http://127.0.0.2/", false},
        {"http://crm.example.com:8080/v1/", true},   // the configured service
        {"http://crm.example.com/v1/", false},       // ... on its own port only
        {"https://crm.example.com:8080/", false},
        {"https://example.com/", false},
        {"ftp://localhost/", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scope.allows(QUrl(c.url)), c.allowed) << c.url;
}
