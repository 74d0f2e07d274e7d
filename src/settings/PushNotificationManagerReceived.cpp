// Received, starter and tapped notifications.
#include "settings/PushNotificationManager.h"

#include "app/Game.h"
#include "chat/services/ChatService.h"
#include "core/util/Base64.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/sdk/RealTimeService.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "server/IDeepLinkingController.h"
#include "server/IGameHost.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "tracking/ClientLog.h"
#include "tracking/IAttributionDataProvider.h"
#include "tracking/TrackerController.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// A field given as a text or a whole number, as text; none for anything else.
std::optional<std::string> idText(const Value& field) {
    // A text "42" and a whole number 42 both give "42", while an empty text or a fraction gives
    // none.
    if (field.isText() && !field.text().empty()) return field.text();
    if (field.isInt()) return std::to_string(field.toInt());
    return std::nullopt;
}

// False as well when there is no game, no screen manager or no current screen.
bool currentScreenIs(const char* className) {
    Game* game = Game::current();
    ScreenManager* screens = game ? game->screenManager().get() : nullptr;
    const DisplayObjectPtr screen = screens ? screens->getCurrentScreen() : nullptr;
    return screen && ClassName::implements(*screen, className);
}

}  // namespace

void PushNotificationManager::debugClientLog(const std::string& message) {
    // Redaction happens here, so it covers the whole message whichever caller built it. Without a
    // tracker the message is dropped.
    if (TrackerController* tracker = TrackerController::instance())
        tracker->clientLog(ClientLog(LogLevel::DEBUG, 0, Logger::redactText(message)));
}

std::string PushNotificationManager::payloadForLog(const Value& payload) {
    if (payload.isNull()) return "null";
    // The copy matters: onReceived logs a payload first and then builds the chat record from it,
    // which still needs `fullMessage`.
    Value copy = payload.deepCopy();
    if (copy.isObject()) copy.remove("fullMessage");
    return Json::stringify(Logger::redact(copy));
}

// Needs a sender, a numeric `sentAt` and a thread id, plus an image or a text. On Android,
// `quavixId` 42, `groupId` "abc", `sentAt` 1000 and `fullMessage` "hi" give `updateTime` 1000 and
// a contact with `userId` "42", `contactId` "YWJj" and one message of type "text".
std::optional<Value> PushNotificationManager::chatRecordOf(const Value& payload) {
    if (!payload.isObject()) return std::nullopt;
    const std::optional<std::string> sender = idText(payload.get("quavixId"));
    const Value& sentAt = payload.get("sentAt");
    if (!sender || !sentAt.isNumber()) return std::nullopt;
    // The thread id sits in a different place on each platform: inside `aps` on iOS, at the top
    // level elsewhere.
    const Value& thread = DeviceUtil::isiOS() ? payload.get("aps").get("thread-id") : payload.get("groupId");
    const std::optional<std::string> threadId = idText(thread);
    if (!threadId) return std::nullopt;

    Value message = Value::object({{"fromUserId", *sender}, {"fromApp", "Quavix"}, {"sentAt", sentAt}});
    const Value& image = payload.get("image");
    // An image wins over a text: when both are present, `fullMessage` is not read.
    if (!image.isNull()) {
        message.set("type", "json/image");
        // `data` holds JSON as text, not a nested object. On iOS it is rebuilt from the image's
        // fields, so an image that is no object makes no record.
        if (DeviceUtil::isiOS()) {
            if (!image.isObject()) return std::nullopt;
            message.set("data", Json::stringify(Value::object({{"url", image.get("url")},
                                                               {"width", image.get("width")},
                                                               {"height", image.get("height")},
                                                               {"provider", ""}})));
        } else {
            // An image that is already text is passed on unchanged, since stringifying it again
            // would wrap it in a second layer of quotes.
            message.set("data", image.isText() ? image.text() : Json::stringify(image));
        }
    } else {
        const Value& text = payload.get("fullMessage");
        if (!text.isText()) return std::nullopt;
        message.set("type", "text");
        message.set("data", text.text());
    }
    Value chat = Value::object({{"messages", Value::list({message})}});
    Value contact = Value::object({{"userId", *sender}, {"contactId", Base64::encode(*threadId)}, {"chat", chat}});
    return Value::object({{"updateTime", sentAt}, {"contact", contact}});
}

void PushNotificationManager::onStarter(const Value& payload) {
    debugClientLog("PushNotificationManager.onStarterNotificationReceived :: params " + payloadForLog(payload));
    // A starter notification takes the background path, so it ends up in onTap.
    onReceived(payload, false);
}

void PushNotificationManager::onReceived(const Value& payload, bool inForeground) {
    debugClientLog(std::string("PushNotificationManager.onNotificationReceived :: ")
                       .append(inForeground ? "foreground" : "background")
                       .append(" with params: ") + payloadForLog(payload));
    // Outside the foreground a received notification is handled as a tap, and a null payload stops
    // after the log.
    if (!inForeground) {
        if (!payload.isNull()) onTap(payload);
        return;
    }
    // Done before the type is looked at, so each foreground notification asks for the refresh,
    // chat or not.
    SessionProxy::instance().shouldRefreshNextTime();
    if (!payload.isObject() || payload.get("type") != Value("chat")) return;
    const std::optional<std::string> sender = idText(payload.get("quavixId"));
    if (!sender) return;
    // What a chat message updates depends on the screen: the list takes the unread count, an open
    // chat takes the message itself, and other screens take neither.
    if (currentScreenIs("PvpListScreen")) {
        const Value& unread = payload.get("nbUnread");
        // A payload without `nbUnread` leaves the count unchanged instead of setting it to zero.
        if (!unread.isNull()) {
            if (ChatService* chats = Vono::chatService())
                chats->setUnreadCountForUserId(*sender, static_cast<int>(unread.toInt()));
        }
    } else if (currentScreenIs("ChatScreen")) {
        if (const std::optional<Value> record = chatRecordOf(payload)) Vono::realTime().onMessageReceived(*record);
    }
}

// Lets the deep link controller take the payload first, then reports the click, and reports the
// app opening only if the controller gave a path.
void PushNotificationManager::onTap(const Value& payload) {
    std::optional<std::string> appOpenPath;
    if (IDeepLinkingController* links = IDeepLinkingController::installed())
        appOpenPath = links->ingestPushNotifArgument(payload);
    std::string trackingId = payload.get("trackingId").isNull() ? std::string() : payload.get("trackingId").toText();
    const std::string category = (DeviceUtil::isiOS() ? payload.get("type") : payload.get("android_channel_id")).toText();
    const Value& notifId = payload.get("notifId");
    // With no tracking id, a local notification is reported under its text key. If id 7 belongs to
    // "dailyGift", the tracking id is "dailyGift"; if no key holds 7, it is "7".
    if (trackingId.empty() && !notifId.isNull()) {
        // The fallback -1 cannot match a key, because ids start at 1.
        const std::optional<std::string> key = keyOfLocalNotificationId(notifId.toInt(-1));
        trackingId = key ? *key : notifId.toText();
    }
    if (TrackerController* tracker = TrackerController::instance()) tracker->notificationClicked(category, trackingId);
    // The click above is already reported, so a notification without a path still counts as
    // clicked.
    if (!appOpenPath) return;
    // A payload's own path may be an auto-login link: its token is not reported.
    ServerCallManager::instance().trackAppOpened(Logger::redactText(*appOpenPath));
    if (IGameHost* host = IGameHost::installed())
        if (IAttributionDataProvider* attribution = host->attributionDataProvider())
            attribution->trackOpenedFromPushNotification();
}

}  // namespace qx
