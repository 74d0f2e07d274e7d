#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/native/IPushNotificationBridge.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/net/HttpConnection.h"

namespace qx {

// The desktop's stand-in for the device's push service. No push service reaches a desktop, so
// no token ever comes; given a push address (the local server's, as the run command passes it),
// the stand-in takes the signed-in player's pushes from it as a device's push service would:
// one long-poll at a time with the player's session (the server holds it until a push comes),
// each push delivered as a received notification while the app is in the foreground, and only
// logged while it is in the background (the player did not tap it). After a reply that brought
// pushes, or one the server held, the next poll goes at once; after quick empty replies it waits
// QUICK_BACKOFF_MS, doubled each time up to QUICK_BACKOFF_MAX_MS, and after failures (no reply,
// a broken one, a refused poll) ERROR_BACKOFF_MS doubled up to ERROR_BACKOFF_MAX_MS, each wait
// drawn within JITTER of its length (from Random, on the loop's clock). Where the server's
// last push id falls below the cursor, its ids start again: so does the cursor. A refusal of the player's credentials goes to the session
// (PushSource::sessionRefused), and that session is polled no more. Without a session it looks
// again every IDLE_MS. Without an address nothing is ever received. The permission works as on
// a phone: off until the app registers, when the system's question is answered by allowing
// notifications (announced once), with every channel on; nothing is received before. The
// stand-in's system settings are those of a device that allows them: opening them grants the
// permission too. Local notifications are kept on the loop and logged when they are due;
// recurring ones come again after their period (a month counted as 30 days, a year as 365).
class DesktopPushNotificationBridge final : public IPushNotificationBridge {
public:
    // The signed-in player's id and session token.
    struct Session {
        std::string userId;
        std::string authToken;
    };
    // Where the pushes come from and for whom.
    struct PushSource {
        // The push address, ending in "/" (one is added when missing).
        std::string url;
        // The signed-in player's session; none while nobody is signed in.
        std::function<std::optional<Session>()> session;
        // Told when the push address refuses the session's credentials, with the error code
        // ("AUTHENTICATION_FAILED"), while that session is still the player's.
        std::function<void(const std::string& error)> sessionRefused;
    };
    // The path of the long-poll under the push address.
    static constexpr const char* POLL_PATH = "push/poll";
    // Without a session: the next look at it.
    static constexpr TimeMs IDLE_MS = 2000;
    // An empty reply sooner than this was not held by the server: a quick reply.
    static constexpr TimeMs QUICK_REPLY_MS = 5000;
    static constexpr TimeMs QUICK_BACKOFF_MS = 1000;
    static constexpr TimeMs QUICK_BACKOFF_MAX_MS = 60000;
    static constexpr TimeMs ERROR_BACKOFF_MS = 5000;
    static constexpr TimeMs ERROR_BACKOFF_MAX_MS = 300000;
    // A wait is drawn uniformly within this fraction either side of its length.
    static constexpr double JITTER = 0.2;

    // A desktop without pushes.
    DesktopPushNotificationBridge();
    // A desktop that takes its pushes from source; the first poll goes out on the loop.
    explicit DesktopPushNotificationBridge(PushSource source);
    ~DesktopPushNotificationBridge() override;
    DesktopPushNotificationBridge(const DesktopPushNotificationBridge&) = delete;
    DesktopPushNotificationBridge& operator=(const DesktopPushNotificationBridge&) = delete;

    bool isSupported() const override { return true; }
    // Asks for the permission, which the stand-in grants.
    void registerForNotifications(const std::string&, const std::vector<Category>&) override { grant(); }
    void createChannels(const std::vector<Channel>&) override {}
    // The permission now.
    FuturePtr areNotificationsEnabled() override;
    bool isChannelEnabled(const std::string&) const override { return true; }
    bool canOpenSettings() const override { return true; }
    // The player turns the app's notifications on there.
    void openSettings(const std::optional<std::string>&) override { grant(); }
    void checkPendingAppSettingsRequest() override {}
    std::optional<std::string> setBadgeNumber(int) override { return std::nullopt; }
    void setIsAppInForeground(bool inForeground, const std::string&) override { _inForeground = inForeground; }
    void storeDeliveryReportUrl(const std::string&, const std::string&) override {}
    void scheduleLocalNotification(const LocalNotification& notification) override;
    void cancelLocalNotification(int id) override;

    // Whether the app's notifications are allowed.
    bool permissionGranted() const { return _granted; }
    // The number of local notifications waiting.
    std::size_t pendingCount() const { return _pending.size(); }

    // The pushes received so far.
    std::size_t receivedCount() const { return _received; }

private:
    void arm(const LocalNotification& notification, double delayMs);
    // Allows the app's notifications; a change is announced.
    void grant();
    // What a poll's reply did.
    enum class Took { Nothing, Learnt, Restarted, Delivered };

    // Sends the next long-poll, or looks again later without a session.
    void poll();
    void pollLater(TimeMs delay);
    // Goes on after a poll's reply (sent at sentAt) for that session.
    void replied(const std::string& body, const Session& session, TimeMs sentAt);
    // Goes on after a poll that failed; what for the log.
    void failed(const std::string& what);
    // Takes a poll's reply: the pushes after the last one taken, in order.
    Took take(const Value& reply, const std::string& userId);
    void deliver(const Value& payload);
    // The wait after count quick replies or failures in a row: base doubled up to ceiling,
    // with jitter.
    static TimeMs backoff(TimeMs base, TimeMs ceiling, int count);

    bool _granted = false;
    bool _inForeground = true;
    std::optional<PushSource> _source;
    // The player the pushes were taken for, and the id of the last push taken (none before the
    // first poll for that player, which only learns it).
    std::string _pollUser;
    std::optional<std::int64_t> _lastPush;
    // Quick empty replies and failures in a row.
    int _quickReplies = 0;
    int _failures = 0;
    // The session whose credentials the push address refused; never polled again.
    std::optional<Session> _refused;
    std::size_t _received = 0;
    HttpConnection _poll;
    Lifetime _pollLife;

    // One lifetime per pending id: ending it drops the notification's timer.
    std::map<int, std::unique_ptr<Lifetime>> _pending;
};

}  // namespace qx
