/*
 * Runs the conversation with one opponent at a time, named by _currentMessageOpponentId. Opening a
 * chat or the statistics sets that id and asks for the chat status; its reply sets the meeting
 * context, then the messages are fetched and displayed. Each display builds the whole list anew
 * from what ChatService holds, leaving out blocked messages and adding the meeting and online
 * rows. Sending and paging remember the id they began with and leave the display alone when it has
 * changed by the time they finish. Callbacks that use the controller carry a lifetime guard or are
 * tied to _lifetime, so they do nothing once it is gone.
 */
#include "chat/ChatController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/GameServiceFactories.h"
#include "chat/MeetingInfoMessage.h"
#include "chat/OpponentOnlineMessage.h"
#include "chat/services/ChatService.h"
#include "chat/services/VonoImageMessage.h"
#include "chat/services/VonoTextMessage.h"
#include "chat/ui/ChatScreen.h"
#include "chat/ui/ChatOptionsEvent.h"
#include "core/async/TriggerFuture.h"
#include "core/log/Logger.h"
#include "core/native/IQXFacebook.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "opponents/FacebookFriend.h"
#include "platform/EventDispatcher.h"
#include "platform/Loop.h"
#include "profile/PvPWeeklyStats.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "server/IPvPController.h"
#include "server/IShareController.h"
#include "server/ProfileProxy.h"
#include "server/ProfileService.h"
#include "server/ProfileSummary.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/IProfileController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/IBasicScreen.h"
#include "ui/navigation/IChatScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Does not own the controller: the constructor sets it, and the destructor clears it.
ChatController* instancePtr = nullptr;

// The flag is never read; initialising it is what registers the factory, during static
// initialisation.
const bool chatControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("chatController", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<ChatController>();
    return made;
});

// Null when no manager is installed or the installed one is of another class, so every use checks
// it.
ScreenManager* screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

// The chat screen on display when it shows the chat with that player; null otherwise.
ChatScreen* chatScreenWith(const std::string& opponentId) {
    ScreenManager* s = screens();
    // The result does not own the screen: use it at once and do not store it across an
    // asynchronous call.
    auto* chat = s && s->isChatScreen() ? dynamic_cast<ChatScreen*>(s->getCurrentScreen().get()) : nullptr;
    return chat && chat->pvpStatus() && chat->pvpStatus()->getOpponentId() == opponentId ? chat : nullptr;
}

// An empty id gives null without asking the controller, so callers without an opponent take their
// missing-game path.
PvPStatusPtr gameOf(const std::string& opponentId) {
    IPvPController* pvp = IPvPController::installed();
    return pvp && !opponentId.empty() ? pvp->getPvpStatus(opponentId) : nullptr;
}

// Empty when the session has no user id; requests then carry an empty `userId` instead of lacking
// the field.
std::string playerId() { return SessionProxy::instance().getUserId().value_or(""); }

void trackAction(std::string_view page, std::string_view action, std::string_view ref,
                 std::optional<std::string_view> source = {}) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(page, action, ref, source);
}

}  // namespace

ChatController::ChatController() {
    // These limits are static members of the message class, so they apply to every image message
    // and not just to those sent from here.
    VonoImageMessage::maxWidth = MAX_IMAGE_WIDTH;
    VonoImageMessage::maxHeight = MAX_IMAGE_HEIGHT;
    instancePtr = this;
    IChatController::install(this);
    // A real-time record of the conversation on display reaches the screen as after a refresh.
    ChatService::instance().realTimeChatUpdated.add(
        [this](const VonoChatPtr& chat) {
            // An unset current id equals no chat id, so records that arrive with no conversation
            // open are ignored here.
            if (chat && _currentMessageOpponentId == chat->id()) {
                clearOnlineStatus();
                displayMessages(chat->id(), true);
            }
        },
        _lifetime);
}

ChatController::~ChatController() {
    // Each registration is cleared only if it still points here. When a second controller was made
    // before this one is destroyed, the second stays installed.
    if (IChatController::installed() == this) IChatController::install(nullptr);
    if (instancePtr == this) instancePtr = nullptr;
}

ChatController* ChatController::instance() { return instancePtr; }

// --- Opening and refreshing

void ChatController::showChat(const std::string& opponentId, const std::optional<std::string>& context, bool loadOnly,
                              const std::shared_ptr<PvPStatus>& challenge, bool recreate) {
    // A game handed in by the caller wins over the lookup by opponent id.
    PvPStatusPtr game = challenge ? challenge : gameOf(opponentId);
    if (!game) {
        // Without a game the player is sent to the main screen, and the current conversation stays
        // what it was.
        if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
        return;
    }
    // Must be set before askChatStatus, which remembers this id and later compares it to tell
    // whether its reply is still wanted.
    _currentMessageOpponentId = game->getOpponentId();
    // The chat with that player already on display stays.
    if (!loadOnly && !chatScreenWith(game->getOpponentId()))
        if (ScreenManager* s = screens()) {
            std::shared_ptr<User> user = SessionProxy::instance().getUser();
            s->showChatScreen(Value(game), Value(user),
                              context ? Value(*context) : Value());
        }
    clearOnlineStatus();
    // The former conversation's meeting must not appear in this one while the new status is on its
    // way; applyChatStatus fills it again from the reply.
    _chatMeetContext = Value();
    askChatStatus(opponentId, game, recreate);
}

void ChatController::askChatStatus(const std::string& opponentId, const std::shared_ptr<PvPStatus>& pvpStatus,
                                   bool recreate) {
    // Remembered to recognise late replies. If chat A is opened and then chat B before A's status
    // comes, `asked` is A and the current id is B, so A's reply changes neither B's meeting
    // context nor its messages.
    const std::optional<std::string> asked = _currentMessageOpponentId;
    Guard alive = _lifetime.guard();
    // The messages are fetched from the success handler, so on this path a failed status request
    // leads to no fetch.
    ChatService::instance()
        .getChatStatus(Value::object({{"userId", playerId()}, {"opponentId", opponentId}}))
        ->onSuccess([this, alive, asked, pvpStatus, recreate](const Value& reply) {
            if (alive.expired()) return;
            if (asked == _currentMessageOpponentId) applyChatStatus(reply, pvpStatus);
            // Does not depend on the comparison above: chatScreenWith finds a screen only if it
            // shows the asked player, so another player's screen is never rebuilt.
            if (!recreate || !asked) return;
            if (ChatScreen* chat = chatScreenWith(*asked)) chat->createScrollableContent();
        });
}

void ChatController::applyChatStatus(const Value& reply, const std::shared_ptr<PvPStatus>& pvpStatus) {
    // Anything but an object clears the context, and messagesForDisplay then adds no meeting row.
    _chatMeetContext = reply.get("meetInfo").isObject() ? reply.get("meetInfo") : Value();
    // showStats passes no game, so its reply skips this update and goes straight on to the
    // messages.
    if (pvpStatus && pvpStatus->getChatStatus() && reply.has("opponentChatInfo"))
        pvpStatus->getChatStatus()->updateChatStatusWithOpponentInfo(reply.get("opponentChatInfo"));
    fetchAndDisplay(true);
}

void ChatController::fetchAndDisplay(bool scrollToBottom) {
    if (!_currentMessageOpponentId) return;
    Guard alive = _lifetime.guard();
    ChatService::instance().getMessages(*_currentMessageOpponentId)->onSuccess([this, alive, scrollToBottom] {
        // The current id is read again when the reply comes, because leaveChat may have cleared it
        // meanwhile. If another conversation was opened, that one is displayed, from what
        // ChatService holds for it.
        if (alive.expired() || !_currentMessageOpponentId) return;
        displayMessages(*_currentMessageOpponentId, scrollToBottom);
    });
}

void ChatController::refreshMessages(const std::optional<std::string>& checkId) {
    // With an id, only that player's open conversation is refreshed; without one, whichever is
    // open.
    if (checkId && checkId != _currentMessageOpponentId) return;
    if (!_currentMessageOpponentId) return;
    clearOnlineStatus();
    fetchAndDisplay(true);
}

void ChatController::updateOnFocusIn() {
    if (hasPendingOperations()) return;
    if (ScreenManager* s = screens(); s && s->isChatScreen()) refreshMessages();
}

void ChatController::fetchOldMessage() {
    if (!_currentMessageOpponentId) return;
    VonoChatPtr chat = ChatService::instance().getChatFor(*_currentMessageOpponentId);
    // Paging needs a message to start from, so an empty or unknown chat asks for nothing.
    if (!chat || chat->messages().empty()) return;
    const std::optional<std::string> asked = _currentMessageOpponentId;
    Guard alive = _lifetime.guard();
    // The first message in the list serves as the oldest one known, so each call reaches further
    // back from there.
    ChatService::instance().getMessagesOlderThan(chat->messages().front())->onSuccess([this, alive, asked] {
        if (alive.expired() || asked != _currentMessageOpponentId) return;
        // Older messages go in above the ones being read, hence no scroll to the bottom.
        displayMessages(*asked, false);
    });
}

void ChatController::leaveChat(const std::string& opponentId) {
    // An empty id leaves whichever conversation is open. Otherwise only the current one is left: a
    // late leaveChat for A after B was opened keeps B current.
    if (opponentId.empty() || _currentMessageOpponentId == opponentId) _currentMessageOpponentId.reset();
}

// Builds the rows in a fixed order: first the messages that are not blocked, then the meeting at
// its time, last the online row. The chat held by ChatService is not changed; only this copy of
// its list is.
std::pair<Value, bool> ChatController::messagesForDisplay(const std::string& opponentId) {
    VonoChatPtr chat = ChatService::instance().getChatFor(opponentId);
    std::vector<VonoMessagePtr> list;
    bool hasMore = false;
    if (chat) {
        for (const auto& message : chat->messages())
            if (!isBlocked(*message)) list.push_back(message);
        // A chat without a latest message reports nothing more to load, whatever its own flag
        // says.
        hasMore = chat->latestMessage() ? chat->hasMore() : false;
    }
    if (_chatMeetContext.isObject()) {
        const Value& type = _chatMeetContext.get("type");
        auto meeting = MeetingInfoMessage::createForDisplaying(
            type.isNull() ? std::nullopt : std::optional<std::string>(type.toText()), _chatMeetContext.get("date"),
            _chatMeetContext.get("by").isNull() ? std::string() : _chatMeetContext.get("by").toText());
        // The meeting goes before the first message sent later than it, and after one sent at the
        // same time. With messages at 10, 20 and 30 and a meeting at 20, it lands between 20 and
        // 30.
        const double at = meeting->sentAt();
        // A date that is not a number goes after every message (every comparison with NaN fails).
        auto it = list.begin();
        while (it != list.end() && !((*it)->sentAt() > at)) ++it;
        if (std::isnan(at)) it = list.end();
        list.insert(it, meeting);
    }
    // Picked once and then kept while set, so the online row holds its place as messages arrive.
    // If the list ends in b, b is remembered; when c comes later, the row stays between b and c.
    // The last row may be the meeting, whose id then serves. An empty list leaves the id unset.
    if (!_latestMessageIdBeforeOnlineStatus && !list.empty()) _latestMessageIdBeforeOnlineStatus = list.back()->id();
    // Looked up only after the meeting is in, since inserting into a vector can invalidate earlier
    // iterators. It stays at the end when no id is set or the id is no longer in the list, and the
    // online row then comes last.
    auto marker = list.end();
    if (_latestMessageIdBeforeOnlineStatus)
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->id() == *_latestMessageIdBeforeOnlineStatus) {
                marker = std::next(it);
                break;
            }
    list.insert(marker, OpponentOnlineMessage::getInstance());
    Value out = Value::list();
    for (const auto& item : list) out.push(Value(item));
    return {out, hasMore};
}

void ChatController::displayMessages(const std::string& opponentId, bool scrollToBottom) {
    // Another player's chat on display never gets these messages.
    if (!chatScreenWith(opponentId)) return;
    // Reads the chat as it is now, so fetches need not pass their messages along; they only have
    // to finish first.
    auto [list, hasMore] = messagesForDisplay(opponentId);
    if (ScreenManager* s = screens()) s->updateChatScreen(list, hasMore, scrollToBottom);
}

// --- Sending

FuturePtr ChatController::getChatFromPvp(const std::shared_ptr<PvPStatus>& pvpStatus,
                                         const std::shared_ptr<ProfileSummary>& profile) {
    if (!pvpStatus) return Future::failed(Value("no game"));
    const std::string opponentId = pvpStatus->getOpponentId();
    // The caller's profile is used first, then the cached one; only when both are missing is it
    // fetched.
    ProfileSummaryPtr summary = profile ? profile : ProfileService::instance().getCachedProfile(opponentId);
    if (!summary) {
        auto result = std::make_shared<TriggerFuture>();
        ProfileService::instance().getProfile(opponentId)->onResult([result, pvpStatus](const Either& e) {
            // A reply that succeeds but holds something other than a profile counts as a failure
            // too, reported as "no profile".
            ProfileSummaryPtr fetched = e.isRight() ? e.getRight().as<ProfileSummary>() : nullptr;
            if (!fetched) {
                result->fail(e.isLeft() ? e.getLeft() : Value("no profile"));
                return;
            }
            // The second call is given the fetched profile, so it cannot come back to this branch.
            // The lambda holds no controller, as getChatFromPvp is static, so the result settles
            // even after the controller is gone.
            getChatFromPvp(pvpStatus, fetched)->onResult([result](const Either& chat) { result->completeEither(chat); });
        });
        return result;
    }
    return Future::completed(Value(ChatService::instance().getChatFor(opponentId, true)));
}

FuturePtr ChatController::sendMessage(const std::shared_ptr<PvPStatus>& pvpStatus, const std::string& text,
                                      const Value&, const std::optional<std::string>& quizContext, const std::string&,
                                      const std::string& sentStamp) {
    const std::optional<std::string> asked = _currentMessageOpponentId;
    Guard alive = _lifetime.guard();
    // The chat may come only after a profile fetch, so the text, quiz context and stamp are
    // captured by value. Without a quiz context, or without a quiz controller, the message goes
    // out with a null context.
    FuturePtr send = getChatFromPvp(pvpStatus)->chain([text, quizContext, sentStamp](const Value& chatValue) {
        VonoTextMessagePtr message = VonoTextMessage::createForSending(chatValue.as<VonoChat>(), text, sentStamp);
        Value context;
        if (quizContext)
            if (QuizController* quiz = QuizController::instance()) context = quiz->getQuizContextForChat(*quizContext);
        return ChatService::instance().sendMessage(message, context);
    });
    // Inserted before the handler that erases it is attached: a handler run at once for an already
    // settled future would otherwise find nothing to erase and leave the entry behind.
    _pendingMessages.insert(send);
    // A strong pointer here would make the future hold a callback that holds the future, a cycle.
    std::weak_ptr<Future> weakSend = send;
    send->onResult([this, alive, weakSend] {
        if (alive.expired()) return;
        if (auto done = weakSend.lock()) _pendingMessages.erase(done);
    });
    send->onSuccess([this, alive, asked, text, quizContext] {
        if (alive.expired()) return;
        // Tracked even if the player has moved to another conversation; only the display step
        // below depends on that.
        trackAction("chat", "send chat message", FontManager::containsUnicodeEmoji(text) ? "emojiText" : "plainText",
                    quizContext ? "quiz" : "profile");
        if (asked == _currentMessageOpponentId) afterSend();
    });
    // Uses nothing of the controller, so it needs no guard, and the error shows even when the
    // conversation has been left.
    send->onError([] {
        if (ScreenManager* s = screens()) s->showSendMessageError();
    });
    return send;
}

ProgressorPtr ChatController::sendImage(const VonoChatPtr& chat, const ImageDisplayAttachmentPtr& attachment,
                                        const std::string& screenName) {
    // With no attachment nothing is sent and no error popup is shown; the caller learns of it from
    // the failed progressor.
    if (!attachment) return TriggerProgressor::fromFuture(Future::failed(Value("no picture")));
    const std::optional<std::string> asked = _currentMessageOpponentId;
    // The casts cut off any fraction, so a width of 640.7 becomes 640. Having a gifPlayer is what
    // makes the picture count as a GIF.
    VonoImageMessagePtr message = VonoImageMessage::createForSending(
        chat, attachment->localPath, static_cast<int>(attachment->width), static_cast<int>(attachment->height),
        attachment->provider, attachment->gifPlayer ? "image/gif" : "image/jpg");
    FuturePtr send = ChatService::instance().sendMessage(message, Value());
    auto progress = TriggerProgressor::fromFuture(send);
    // The message's progress signal must not keep the progressor alive; once nobody holds it,
    // further progress is dropped.
    std::weak_ptr<TriggerProgressor> weakProgress = progress;
    message->uploadProgress.add(
        [weakProgress](double p) {
            if (auto pending = weakProgress.lock()) pending->updateProgress(p);
        },
        _lifetime);
    Guard alive = _lifetime.guard();
    const std::string provider = attachment->provider;
    send->onSuccess([this, alive, asked, provider, screenName] {
        if (alive.expired()) return;
        if (asked == _currentMessageOpponentId) afterSend();
        trackAction("chat", "send chat image", provider, screenName);
    });
    send->onError([] {
        if (ScreenManager* s = screens()) s->showSendMessageError();
    });
    return progress;
}

void ChatController::afterSend() {
    Logger::info("Updating messages screen");
    if (!_currentMessageOpponentId) return;
    VonoChatPtr chat = ChatService::instance().getChatFor(*_currentMessageOpponentId);
    if (chat && chat->latestMessage() && chat->latestMessage()->senderId() == *_currentMessageOpponentId)
        displayMessages(*_currentMessageOpponentId, true);
}

void ChatController::markMsgAsRead(const std::string& opponentId) {
    VonoChatPtr chat = ChatService::instance().getChatFor(opponentId);
    if (chat && chat->nbUnread() > 0) ChatService::instance().markAsRead(chat);
}

// None means that no chat is known, which differs from a known chat with 0 unread.
std::optional<std::int32_t> ChatController::unreadMessageCountWith(const std::string& opponentId) const {
    VonoChatPtr chat = ChatService::instance().getChatFor(opponentId);
    if (!chat) return std::nullopt;
    // Messages that come after the block must not raise the count, so it is capped at the unread
    // count of that moment. With 3 unread at the block and 5 now the result is 3; once the chat
    // reports 0, it is 0.
    if (auto block = _blocked.find(opponentId); block != _blocked.end())
        return std::min(chat->nbUnread(), block->second.unread);
    return chat->nbUnread();
}

bool ChatController::isBlocked(const VonoMessage& message) const {
    auto block = _blocked.find(message.senderId());
    // The block hides only what that player sent after `since`. With `since` at 100, a message at
    // 100 still shows and one at 101 does not. The player's own messages carry another sender id
    // and stay.
    return block != _blocked.end() && message.sentAt() > block->second.since;
}

VonoModelPtr ChatController::chatWith(const std::string& opponentId) const {
    return ChatService::instance().getChatFor(opponentId);
}

// --- Statistics

void ChatController::showStats(const std::string& opponentId) {
    PvPStatusPtr game = gameOf(opponentId);
    if (!game) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "null pvpstatus in ChatController.showStats()");
        return;
    }
    // As in showChat, this comes before askChatStatus so that the reply is taken as current.
    _currentMessageOpponentId = game->getOpponentId();
    if (ScreenManager* s = screens()) {
        std::shared_ptr<User> user = SessionProxy::instance().getUser();
        s->showStatsScreen(Value(game), Value(user));
    }
    // No game is passed, so the opponent's chat info stays as it is. The messages are still
    // fetched, but displayMessages drops them unless the chat with that player is on display.
    askChatStatus(opponentId, nullptr, false);
}

FuturePtr ChatController::getStats(const std::shared_ptr<PvPStatus>& challenge) {
    auto result = std::make_shared<TriggerFuture>();
    // Without a challenge the request still goes out, with an empty `opponentId`.
    const std::string opponentId = challenge ? challenge->getOpponentId() : std::string();
    // The registry answers a transport failure with its own popup; the result then stays pending.
    ServerCallManager::instance().getStats(
        Value::object({{"userId", playerId()}, {"opponentId", opponentId}}), [result](const ServerCallEventPtr& event) {
            const std::string text = event ? event->target.data : std::string();
            const Either parsed = Json::parse(text);
            if (parsed.isLeft()) {
                Logger::deprecatedError("Stats", "Wrong data sent");
                result->fail();
                return;
            }
            const Value reply = parsed.getRight();
            // The JSON text "null" parses without error, so it needs a check of its own.
            if (reply.isNull()) {
                Logger::deprecatedError("Stats", "no body");
                result->fail();
                return;
            }
            // A well-formed reply may still be a refusal: an "error" field of whatever value, or a
            // `history` that is not a list, fails the result.
            if (!reply.isObject() || reply.has("error") || !reply.get("history").isList()) {
                result->fail();
                return;
            }
            // Weeks keep the order of the reply. An empty `history` completes with an empty list
            // and is not a failure.
            Value weeks = Value::list();
            for (const Value& week : *reply.get("history").asList()) weeks.push(Value(std::make_shared<PvPWeeklyStats>(week)));
            result->complete(weeks);
        });
    return result;
}

// --- Nudges

void ChatController::nudgeUser(const std::string& opponentId, const std::string& pvpId) {
    PvPStatusPtr game = gameOf(opponentId);
    PvPController* pvp = PvPController::instance();
    // pvpId is looked at only when there is no opponent id; an unknown opponent id is not retried
    // through it.
    if (!game && opponentId.empty() && pvp) game = pvp->getPvpStatusFromPvPId(pvpId);
    if (!game) {
        Logger::warn("ChatController.nudgeUser", "no game for opponent " + opponentId + " / pvp " + pvpId);
        return;
    }
    auto registry = NativeServiceRegistry::instance();
    // The conditional yields a temporary, whose life the const reference extends to the end of the
    // method.
    const auto& facebook = registry ? registry->facebook() : nullptr;
    const bool facebookOpen = facebook && facebook->isLogIn();
    // A game without an opponent id can reach its opponent only by name: the full name is matched
    // to an invitable Facebook friend, and the request goes to the id found. With Facebook closed
    // this step is skipped, and the rest still runs.
    if (opponentId.empty()) {
        if (facebookOpen)
            SessionController::instance().getInvitableFacebookFriend(game->getFullOpponentName())->onSuccess(
                [](const Value& found) {
                    if (auto friendFound = found.as<FacebookFriend>())
                        if (IShareController* share = IShareController::installed())
                            share->sendNudgeRequest(friendFound->getFacebookId());
                });
    } else if (game->nudgeWithFacebook() && facebookOpen) {
        if (IShareController* share = IShareController::installed()) share->sendNudgeRequest(game->getOpponentFacebookId());
        _lastNudgeTimestamp = static_cast<std::int64_t>(Loop::current().now());
    }
    // nudgedFriends is keyed by opponent id: a game without one records nothing there.
    const std::int64_t now = TimeUtil::getCurrentTimestampInSeconds();
    if (!opponentId.empty()) _nudgedFriends.set(opponentId, now);
    // The nudge is stamped on the game and written to disk before the server is asked, and a
    // failed call does not take it back.
    game->updateLastNotification(static_cast<double>(now));
    if (pvp) pvp->updatePvpStatusQuizStateOnDisk(*game);

    Value fields = Value::object({{"userId", playerId()}});
    if (!opponentId.empty()) fields.set("opponentId", opponentId);
    // Stands for this nudge's answer. Nudge calls go out one at a time: of three quick nudges, the
    // second is posted only when the first has been answered, and the third after the second.
    auto answered = std::make_shared<TriggerFuture>();
    _nudgeChain->onResult([fields, answered] {
        ServerCallManager::instance().nudgeUser(
            fields,
            [answered](const ServerCallEventPtr& event) {
                Logger::info("Nudge user backend response: " + (event ? event->target.data : std::string()));
                answered->complete();
            },
            [answered](const ServerCallEventPtr&) { answered->complete(); });
    });
    // Replaced only after the handler above was attached to the previous link, so this nudge waits
    // for the one before it and the next waits for this one.
    _nudgeChain = answered;
}

void ChatController::purgeOnLogout() {
    // Nudges and blocks belong to the player who logs out and must not carry over to the next one.
    _nudgedFriends = Value::object();
    _blocked.clear();
    clearOnlineStatus();
}

// --- Options and blocking

void ChatController::showChatOptions(const std::shared_ptr<PvPStatus>& pvpStatus, const Value& additionalContext) {
    ScreenManager* s = screens();
    if (!s) return;
    std::shared_ptr<IBasicScreen> screen = s->showChatOptionsScreen(Value(pvpStatus), additionalContext);
    // The options arrive as events, so a screen that cannot dispatch them is left without
    // handlers.
    auto dispatcher = std::dynamic_pointer_cast<EventDispatcher>(screen);
    if (!dispatcher) return;
    _chatOptionsScreen = std::dynamic_pointer_cast<Object>(screen);
    // One handler serves all these types, and onOptionsEvent tells them apart. A new option needs
    // an entry here as well as a branch there, or its event never arrives.
    for (const char* type : {ChatOptionsEvent::SHOW_PROFILE, ChatOptionsEvent::BACK,
                             ChatOptionsEvent::TURN_OFF_NOTIFICATIONS, ChatOptionsEvent::TURN_ON_NOTIFICATIONS,
                             ChatOptionsEvent::BLOCK_USER, ChatOptionsEvent::ERASE_CONVERSATION,
                             ChatOptionsEvent::REPORT_USER})
        dispatcher->addEventListener(
            type,
            [this](Event& event) {
                // Casting the pointer gives null for an event of another class, which is then
                // ignored; a reference cast would throw.
                if (auto* options = dynamic_cast<ChatOptionsEvent*>(&event)) onOptionsEvent(*options);
            },
            _lifetime);
}

// The event is taken by non-const reference because the notification branch hands its future back
// through event.request.
void ChatController::onOptionsEvent(ChatOptionsEvent& event) {
    const std::string& type = event.type();
    const PvPStatusPtr& game = event.pvpStatus;
    ScreenManager* s = screens();
    if (type == ChatOptionsEvent::SHOW_PROFILE) {
        if (IProfileController* profiles = IProfileController::installed()) profiles->showProfileFromPvpStatus(game);
    } else if (type == ChatOptionsEvent::BACK) {
        if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
        if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
        if (game) {
            const Value& context = event.additionalContext;
            // loadOnly is true because showPreviousScreen has just changed the screen: the
            // conversation becomes current and is loaded again, but no further chat screen is
            // opened.
            showChat(game->getOpponentId(), context.isNull() ? std::nullopt : std::optional<std::string>(context.toText()),
                     true);
        }
    } else if (type == ChatOptionsEvent::TURN_OFF_NOTIFICATIONS || type == ChatOptionsEvent::TURN_ON_NOTIFICATIONS) {
        const bool on = type == ChatOptionsEvent::TURN_ON_NOTIFICATIONS;
        if (VonoChatPtr chat = game ? ChatService::instance().getChatFor(game->getOpponentId()) : nullptr) {
            event.request = ChatService::instance().updateChatNotificationSettings(chat, on);
            trackAction("chat options screen", "chat notifications", on ? "on" : "off");
        } else {
            // A failed future is set here so that event.request holds an outcome on both paths.
            event.request = Future::failed(Value("no conversation with the opponent"));
        }
    } else if (type == ChatOptionsEvent::BLOCK_USER) {
        // Only opens the popup; no block is recorded in this branch.
        if (s) s->showBlockUserPopup(Value(game));
    } else if (type == ChatOptionsEvent::ERASE_CONVERSATION) {
        if (s) s->showEraseChatPopup(Value(game));
    } else if (type == ChatOptionsEvent::REPORT_USER) {
        if (s) s->showReportUserScreen(Value(game));
    }
}

void ChatController::blockUser(const std::shared_ptr<PvPStatus>& pvpStatus) {
    if (!pvpStatus) return;
    // Without an opponent id there is no key to block under, but the game is still deleted and the
    // main screen shown.
    if (const std::string opponentId = pvpStatus->getOpponentId(); !opponentId.empty()) {
        // After the newest message known now (the device's idea of the server's clock may lag
        // behind the times the server gives messages).
        VonoChatPtr chat = ChatService::instance().getChatFor(opponentId);
        // As the conditional makes a temporary copy, the reference stays valid for the whole
        // block.
        const VonoMessagePtr& latest = chat ? chat->latestMessage() : nullptr;
        // If the newest message is at 105 while serverTime gives 100, `since` is 105 and that
        // message stays visible; with 100 it would vanish. A time that is not finite is passed
        // over, because with NaN in `since` every comparison in isBlocked would fail and nothing
        // would be hidden.
        const double since = latest && std::isfinite(latest->sentAt()) ? latest->sentAt() : TimeUtil::serverTime();
        // Blocking the same player again replaces both values. The unread count is kept as the cap
        // for unreadMessageCountWith.
        _blocked[opponentId] = {since, chat ? chat->nbUnread() : 0};
    }
    if (PvPController* pvp = PvPController::instance()) pvp->deletePvpStatus(pvpStatus, false, true);
    ProfileProxy::instance().removeProfileDetails(pvpStatus->getOpponentId());
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
}

// Blocked messages were only filtered out of the display list and not removed from the chat by
// this class, so those the chat still holds show again at the next display, and the unread count
// is no longer capped.
void ChatController::onUserUnblocked(const std::string& opponentId) { _blocked.erase(opponentId); }

void ChatController::showInfoBannedUser() {
    if (ScreenManager* s = screens()) s->showInfoBannedUserPopup();
}

}  // namespace qx
