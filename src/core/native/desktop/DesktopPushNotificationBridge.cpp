#include "core/native/desktop/DesktopPushNotificationBridge.h"

#include <algorithm>
#include <utility>

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "platform/Loop.h"
#include "platform/net/IHttpTransport.h"

namespace qx {

namespace {

// The period of a recurrence code in seconds; 0 for none.
double periodSeconds(int recurrenceType) {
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
    if (!_source->url.empty() && _source->url.back() != '/') _source->url += '/';
    pollLater(0);
}

DesktopPushNotificationBridge::~DesktopPushNotificationBridge() = default;

void DesktopPushNotificationBridge::pollLater(TimeMs delay) {
    Loop::current().callLater(delay, [this] { poll(); }, _pollLife);
}

void DesktopPushNotificationBridge::poll() {
    const std::optional<Session> session = _source->session ? _source->session() : std::nullopt;
    if (!session || session->userId.empty() || session->authToken.empty()) {
        _pollUser.clear();
        _lastPush.reset();
        return pollLater(IDLE_MS);
    }
    if (session->userId != _pollUser) {
        _pollUser = session->userId;
        _lastPush.reset();
    }
    HttpRequest request;
    request.url = _source->url + POLL_PATH;
    request.fields = {{"userId", session->userId}, {"authToken", session->authToken}};
    if (_lastPush) request.fields.emplace_back("after", std::to_string(*_lastPush));
    auto body = std::make_shared<std::string>();
    const Guard guard = _pollLife.guard();
    const std::string userId = session->userId;
    // Each ending goes on from the loop, never inside the transport's call.
    auto ended = [this, guard](std::function<void()> next) {
        if (guard.expired()) return;
        Loop::current().callLater(0, std::move(next), _pollLife);
    };
    HttpHandlers handlers;
    handlers.progress = [body](std::string_view bytes, std::int64_t, std::int64_t) { body->append(bytes); };
    handlers.complete = [this, body, ended, userId] {
        ended([this, body, userId] {
            const Either parsed = Json::parse(*body);
            if (parsed.isLeft() || !parsed.getRight().isObject() || parsed.getRight().has("error")) {
                Logger::warn("[DesktopPushNotificationBridge]", "the push address refused the poll: " +
                                                                     (parsed.isRight() ? parsed.getRight().get("error").toText()
                                                                                       : std::string("no JSON")));
                return pollLater(RETRY_MS);
            }
            take(parsed.getRight(), userId);
            poll();
        });
    };
    handlers.ioError = [this, ended](const HttpIoError&) { ended([this] { pollLater(RETRY_MS); }); };
    handlers.securityError = [this, ended](const std::string&) { ended([this] { pollLater(RETRY_MS); }); };
    _poll = IHttpTransport::current().send(request, std::move(handlers));
}

void DesktopPushNotificationBridge::take(const Value& reply, const std::string& userId) {
    if (userId != _pollUser) return;
    const bool first = !_lastPush.has_value();
    if (const Value& last = reply.get("last"); last.isNumber() && first) _lastPush = last.toInt();
    const Value::List* pushes = reply.get("pushes").asList();
    if (!pushes || first) return;
    for (const Value& push : *pushes) {
        const Value& id = push.get("id");
        if (!id.isNumber() || id.toInt() <= *_lastPush) continue;
        _lastPush = id.toInt();
        if (push.get("payload").isObject()) deliver(push.get("payload"));
    }
}

void DesktopPushNotificationBridge::deliver(const Value& payload) {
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
    const double delayMs = static_cast<double>(notification.timestamp) * 1000 - Loop::current().epochMs();
    arm(notification, std::max(0.0, delayMs));
}

void DesktopPushNotificationBridge::arm(const LocalNotification& notification, double delayMs) {
    auto& owner = _pending[notification.id];
    owner = std::make_unique<Lifetime>();
    Loop::current().callLater(
        static_cast<TimeMs>(delayMs),
        [this, notification] {
            Logger::warn("[DesktopPushNotificationBridge]",
                         "local notification " + std::to_string(notification.id) + " (" + notification.categoryId +
                             "): " + notification.title + " - " + notification.message);
            if (const double period = periodSeconds(notification.recurrenceType); period > 0)
                arm(notification, period * 1000);
            else
                _pending.erase(notification.id);
        },
        *owner);
}

void DesktopPushNotificationBridge::cancelLocalNotification(int id) { _pending.erase(id); }

}  // namespace qx
