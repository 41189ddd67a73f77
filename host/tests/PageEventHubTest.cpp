/*
 * Tests the hub that passes events to the page. An event named at construction is held while
 * nobody listens and is replayed once to the first listener. Other events with no listener are
 * dropped. A page reset forgets all listeners, so events are held again until the new page
 * listens.
 */
#include <gtest/gtest.h>

#include "bridge/PageEventHub.h"

namespace {

struct Recorder {
    QStringList delivered;
    PageEventHub::Deliver deliver()
    {
        // Records each delivery as "event:payload" so the tests can compare the order and content
        // of calls.
        return [this](const QString &event, const QJsonValue &payload) { delivered << event + ":" + payload.toString(); };
    }
};

} // namespace

TEST(PageEventHub, HeldEventsWaitForTheFirstListenerOthersAreDropped)
{
    Recorder page;
    PageEventHub hub({"deep-link"}, page.deliver());
    hub.emitEvent("deep-link", "tovu://orders/1");  // the link the program was started for
    hub.emitEvent("other", "lost");
    EXPECT_TRUE(page.delivered.isEmpty());

    // Listening releases the held link once; the second listen adds no copy.
    hub.listen("deep-link");
    hub.listen("deep-link");  // a second listener does not replay
    EXPECT_EQ(page.delivered, QStringList{"deep-link:tovu://orders/1"});

    hub.emitEvent("deep-link", "tovu://orders/2");
    EXPECT_EQ(page.delivered.size(), 2);
}

TEST(PageEventHub, NewPageStartsWithoutListeners)
{
    Recorder page;
    PageEventHub hub({"deep-link"}, page.deliver());
    hub.listen("deep-link");
    // After the reset the next deep-link is held, because the new page has not listened yet.
    hub.pageReset();
    hub.emitEvent("deep-link", "tovu://orders/3");
    EXPECT_TRUE(page.delivered.isEmpty());
    hub.listen("deep-link");
    EXPECT_EQ(page.delivered, QStringList{"deep-link:tovu://orders/3"});

    // With no listener left, the deep-link is held instead of delivered, so the count stays at
    // one.
    hub.unlisten("deep-link");
    hub.emitEvent("deep-link", "tovu://orders/4");  // held again once nobody listens
    EXPECT_EQ(page.delivered.size(), 1);
}
