/*
 * Runs one chain of long-polls on the loop: poll() sends a request, its ending leads to replied()
 * or failed(), and each of these starts or schedules the next poll, so two polls never overlap.
 * take() moves the cursor _lastPush through a reply and hands each new push to deliver(), which
 * announces it only when the permission is given and the app is in the foreground. Local
 * notifications run apart from this, each on its own timer. Lifetimes tie the timers to the
 * bridge.
 */
#include "core/native/desktop/DesktopPushNotificationBridge.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/log/Logger.h"
#include "core/sdk/VonoSdkErrors.h"
#include "core/value/Json.h"
#include "platform/Loop.h"
#include "platform/Random.h"
#include "platform/net/IHttpTransport.h"

namespace qx {

namespace {

// The period of a recurrence code in seconds; 0 for none.
double periodSeconds(int recurrenceType) {
    // Unknown codes also give 0, which makes arm() treat the notification as a single one.
    switch (recurrenceType) {
        case 1: return 86400;
        case 2: return 7 * 86400;
        case 3: return 30 * 86400;
        case 4: return 365 * 86400;
        default: return 0;
    }
}

}  // namespace

DesktopPushNotificationBridge::DesktopPushNotificationBridge() = default;

DesktopPushNotificationBridge::DesktopPushNotificationBridge(PushSource source) : _source(std::move(source)) {
    // The empty check must come first, since back() on an empty string is undefined.
    if (!_source->url.empty() && _source->url.back() != '/') _source->url += '/';
    pollLater(0);
}

DesktopPushNotificationBridge::~DesktopPushNotificationBridge() = default;

void DesktopPushNotificationBridge::pollLater(TimeMs delay) {
    Loop::current().callLater(delay, [this] { poll(); }, _pollLife);
}

void DesktopPushNotificationBridge::poll() {
    const std::optional<Session> session = _source->session ? _source->session() : std::nullopt;
    // Signing out forgets the cursor, so even the same player signing in again begins with a poll
    // that only learns the last id; pushes from the time between are not delivered.
    if (!session || session->userId.empty() || session->authToken.empty()) {
        _pollUser.clear();
        _lastPush.reset();
        _quickReplies = 0;
        _failures = 0;
        return pollLater(IDLE_MS);
    }
    // Both id and token must match, so a new token for the same player is polled again.
    if (_refused && _refused->userId == session->userId && _refused->authToken == session->authToken)
        return pollLater(IDLE_MS);
    _refused.reset();
    // The cursor and the wait counters belong to one player and must not carry over to the next.
    if (session->userId != _pollUser) {
        _pollUser = session->userId;
        _lastPush.reset();
        _quickReplies = 0;
        _failures = 0;
    }
    HttpRequest request;
    request.url = _source->url + POLL_PATH;
    request.fields = {{"userId", session->userId}, {"authToken", session->authToken}};
    if (_lastPush) request.fields.emplace_back("after", std::to_string(*_lastPush));
    auto body = std::make_shared<std::string>();
    // The handlers may run after the bridge is gone, so the guard is checked before anything
    // touches this.
    const Guard guard = _pollLife.guard();
    const TimeMs sentAt = Loop::current().now();
    // Each ending goes on from the loop, never inside the transport's call.
    auto ended = [this, guard](std::function<void()> next) {
        if (guard.expired()) return;
        Loop::current().callLater(0, std::move(next), _pollLife);
    };
    HttpHandlers handlers;
    handlers.progress = [body](std::string_view bytes, std::int64_t, std::int64_t) { body->append(bytes); };
    handlers.complete = [this, body, ended, polled = *session, sentAt] {
        ended([this, body, polled, sentAt] { replied(*body, polled, sentAt); });
    };
    handlers.ioError = [this, ended](const HttpIoError& error) { ended([this, text = error.text] { failed(text); }); };
    handlers.securityError = [this, ended](const std::string& text) { ended([this, text] { failed(text); }); };
    // Overwrites the previous poll's handle. A handler that called poll() directly would do so
    // while its own connection was still calling it, which is why the endings go through the loop.
    _poll = IHttpTransport::current().send(request, std::move(handlers));
}

void DesktopPushNotificationBridge::replied(const std::string& body, const Session& session, TimeMs sentAt) {
    const Either parsed = Json::parse(body);
    if (parsed.isLeft() || !parsed.getRight().isObject()) return failed("no JSON object");
    const Value& reply = parsed.getRight();
    if (reply.has("error")) {
        const std::string error = reply.get("error").toText();
        // Any other error code counts as a passing failure and is tried again after a growing
        // wait.
        if (!VonoSdkErrors::isAuthenticationFailure(error)) return failed(error);
        Logger::warn("[DesktopPushNotificationBridge]", "the push address refused the session: " + error);
        _refused = session;
        // The player may have signed in anew while the poll was held, so the session is read
        // again; a refusal of the old credentials must not be reported against the new ones.
        const std::optional<Session> now = _source->session ? _source->session() : std::nullopt;
        if (now && now->userId == session.userId && now->authToken == session.authToken && _source->sessionRefused)
            _source->sessionRefused(error);
        return pollLater(IDLE_MS);
    }
    _failures = 0;
    const Took took = take(reply, session.userId);
    // Quick empty replies wait about 1000, 2000, then 4000 ms and so on; an empty reply after
    // 20000 ms was held by the server and is followed at once. Learning the cursor or restarting
    // it does not count as empty.
    if (took == Took::Nothing && Loop::current().now() - sentAt < QUICK_REPLY_MS)
        return pollLater(backoff(QUICK_BACKOFF_MS, QUICK_BACKOFF_MAX_MS, ++_quickReplies));
    _quickReplies = 0;
    poll();
}

void DesktopPushNotificationBridge::failed(const std::string& what) {
    const TimeMs wait = backoff(ERROR_BACKOFF_MS, ERROR_BACKOFF_MAX_MS, ++_failures);
    Logger::warn("[DesktopPushNotificationBridge]",
                 "the push poll failed (" + what + "); the next in " + std::to_string(wait) + " ms");
    pollLater(wait);
}

TimeMs DesktopPushNotificationBridge::backoff(TimeMs base, TimeMs ceiling, int count) {
    TimeMs wait = base;
    // With base 5000 a count of 1 gives 5000, 4 gives 40000, and 7 reaches 320000, cut to 300000.
    // Stopping at the ceiling also keeps a long row of failures from overflowing.
    for (int i = 1; i < count && wait < ceiling; ++i) wait *= 2;
    wait = std::min(wait, ceiling);
    // The jitter comes after the cut, so a wait can pass the ceiling: 300000 ms may become nearly
    // 360000.
    const double spread = JITTER * (2 * Random::current().nextDouble() - 1);
    return static_cast<TimeMs>(static_cast<double>(wait) * (1 + spread));
}

DesktopPushNotificationBridge::Took DesktopPushNotificationBridge::take(const Value& reply, const std::string& userId) {
    if (userId != _pollUser) return Took::Nothing;
    const Value& lastValue = reply.get("last");
    const std::optional<std::int64_t> last = lastValue.isNumber() ? std::optional(lastValue.toInt()) : std::nullopt;
    if (!_lastPush) {
        // The first poll only learns where the player's pushes stand.
        _lastPush = last;
        return _lastPush ? Took::Learnt : Took::Nothing;
    }
    // Ids below the cursor: the server numbers the pushes from the start again; its pushes up to
    // its last are new ones.
    const bool restarted = last && *last < *_lastPush;
    if (restarted) {
        Logger::warn("[DesktopPushNotificationBridge]", "the push ids start again from " + std::to_string(*last) +
                                                             " (after " + std::to_string(*_lastPush) + ")");
        // Lowest possible cursor, so the renumbered ids pass the check below. With the cursor at
        // 120 and a reply whose last is 3, pushes 1 to 3 are taken and a leftover 121 is skipped.
        _lastPush = std::numeric_limits<std::int64_t>::min();
    }
    Took took = restarted ? Took::Restarted : Took::Nothing;
    if (const Value::List* pushes = reply.get("pushes").asList()) {
        for (const Value& push : *pushes) {
            const Value& id = push.get("id");
            // Relies on ascending ids: of 5, 7, 6 the 6 is dropped, as is a repeated id.
            if (!id.isNumber() || id.toInt() <= *_lastPush || (restarted && id.toInt() > *last)) continue;
            // The cursor moves before delivery and whatever the payload is, so a push without a
            // usable payload is not asked for again.
            _lastPush = id.toInt();
            took = Took::Delivered;
            if (push.get("payload").isObject()) deliver(push.get("payload"));
        }
    }
    // Needed even when no push was taken, or the next poll would send the lowest possible number
    // as its cursor.
    if (restarted) _lastPush = last;
    return took;
}

void DesktopPushNotificationBridge::deliver(const Value& payload) {
    // Counts before the permission check, so receivedCount() includes pushes that are then
    // dropped.
    ++_received;
    if (!_granted) return;
    if (!_inForeground) {
        Logger::warn("[DesktopPushNotificationBridge]", "push (" + payload.get("type").toText() + ") shown outside the app");
        return;
    }
    notificationReceived.dispatch(payload);
}

FuturePtr DesktopPushNotificationBridge::areNotificationsEnabled() { return Future::completed(Value(_granted)); }

void DesktopPushNotificationBridge::grant() {
    if (_granted) return;
    _granted = true;
    permissionChanged.dispatch(true);
}

void DesktopPushNotificationBridge::scheduleLocalNotification(const LocalNotification& notification) {
    // The timestamp is in seconds since the epoch, the loop's clock in milliseconds. A time
    // already past gives a delay of 0.
    const double delayMs = static_cast<double>(notification.timestamp) * 1000 - Loop::current().epochMs();
    arm(notification, std::max(0.0, delayMs));
}

void DesktopPushNotificationBridge::arm(const LocalNotification& notification, double delayMs) {
    auto& owner = _pending[notification.id];
    // Replacing the lifetime ends the timer of an earlier notification with the same id, so the
    // newer one takes its place.
    owner = std::make_unique<Lifetime>();
    Loop::current().callLater(
        static_cast<TimeMs>(delayMs),
        [this, notification] {
            Logger::warn("[DesktopPushNotificationBridge]",
                         "local notification " + std::to_string(notification.id) + " (" + notification.categoryId +
                             "): " + notification.title + " - " + notification.message);
            // A recurring notification arms itself again under the same id and stays in
            // pendingCount(); its next period runs from now. A single one removes itself.
            if (const double period = periodSeconds(notification.recurrenceType); period > 0)
                arm(notification, period * 1000);
            else
                _pending.erase(notification.id);
        },
        *owner);
}

// For a recurring notification this ends the series; an id that is not pending is ignored.
void DesktopPushNotificationBridge::cancelLocalNotification(int id) { _pending.erase(id); }

}  // namespace qx
