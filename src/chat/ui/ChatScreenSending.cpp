// The chat screen: what the comment box and the list hand it (sends, retries, links,
// profiles) and the notifications check before a send.
#include <utility>

#include "chat/ChatController.h"
#include "chat/ChatStatus.h"
#include "chat/ISendingMessage.h"
#include "chat/PendingConfirmationImageMessage.h"
#include "chat/PendingConfirmationMessage.h"
#include "chat/services/VonoChat.h"
#include "chat/ui/ChatScreen.h"
#include "chat/ui/ChatScreenContent.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/KeyboardDownState.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TextUtil.h"
#include "pvp/PvPStatus.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "ui/IProfileController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/MultiUrlPopup.h"

namespace qx {

namespace {

// Looks the key up in the installed translation manager, or in UIUtils when none is installed, so
// the popup texts below resolve either way.
std::string chatScreenSendingTranslated(const std::string& key) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key);
    return UIUtils::translate(key);
}

// Returns the text without blanks at either end, or an empty string when it holds nothing else.
// For "  hi \n" the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2. The
// early return matters: substr would throw on npos as a start.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// A held game context wins over the caller's name. Text sends drop that context once used, so the
// name has to be asked for before the reset.
std::string ChatScreen::trackingScreenName(const char* otherwise) const { return _additionalContext ? "quiz" : otherwise; }

// Sends a text, or sends it again when retrying is given. Blank text and a missing controller give
// a failed future before a pending bubble is made or the game context is used up, so the next real
// text still carries it.
FuturePtr ChatScreen::sendTextMessage(const std::string& text, const std::shared_ptr<ISendingMessage>& retrying) {
    stopRefresh();
    checkNotifications();
    const std::string message = trimmed(text);
    if (message.empty()) return Future::failed(Value("empty message"));
    ChatController* chat = ChatController::instance();
    if (!chat) return Future::failed(Value("no chat controller"));
    const Value boxState = _chatBox ? Value(_chatBox->getCurrentState()) : Value();
    // A retry is the same send again, under the stamp of its first attempt: the server keeps one
    // copy, and the list knows the copy as the pending item.
    auto earlier = std::dynamic_pointer_cast<VonoMessage>(retrying);
    // A retried item that is no VonoMessage has no stamp to reuse and gets a new one. The same
    // stamp goes to the server here and to the pending item below; the two must stay equal for the
    // list to match them.
    const std::string stamp = earlier ? earlier->sentStamp() : VonoMessage::sentAtTextOfMs(Loop::current().epochMs());
    FuturePtr sent = chat->sendMessage(_pvpStatus, message, boxState, _additionalContext, trackingScreenName("chat"), stamp);
    // The send can finish after the screen is gone, so each callback that touches members tests
    // this guard first.
    Guard alive = _life.guard();
    sent->onResult([this, alive] {
        if (!alive.expired()) afterSendResult();
    });
    if (_pvpStatus && _pvpStatus->getChatStatus()) _pvpStatus->getChatStatus()->updateChatSendNextMessageTimestamp();
    // A retry hands the new future to the item already in the list. Making a pending message here
    // as well would show the same text twice.
    if (retrying)
        retrying->retry(sent);
    else if (_chatScreen)
        _chatScreen->createFakeMessage(message, sent, _additionalContext ? Value(*_additionalContext) : Value(), stamp);
    // Only the first text after a game carries its round.
    _additionalContext.reset();
    sent->onSuccess([this, alive] {
        if (!alive.expired() && _chatScreen) _chatScreen->repositionChatElements();
    });
    return sent;
}

// Sends a picture from a local path. An attachment with a path is used as it is, one with only
// bytes is first written to a temporary file, and one with neither fails before the chat is looked
// up.
FuturePtr ChatScreen::sendImageMessage(const ImageDisplayAttachmentPtr& attachment,
                                       const std::shared_ptr<ISendingMessage>& retrying) {
    stopRefresh();
    checkNotifications();
    if (!attachment) return Future::failed(Value("no picture"));
    // Stays empty unless this call wrote the file itself. The clean-up below depends on that: a
    // picture that arrived with its own path must not be deleted after the upload.
    std::optional<std::string> tempFile;
    if (!attachment->fileBytes.empty() && attachment->localPath.empty()) {
        auto registry = NativeServiceRegistry::instance();
        if (registry && registry->storage()) tempFile = registry->storage()->storeTempBytesAndGetPath(attachment->fileBytes);
        if (tempFile) attachment->localPath = *tempFile;
    }
    if (attachment->localPath.empty()) return Future::failed(Value("no local path"));
    Guard alive = _life.guard();
    // Context and screen name are copied now because the callback runs once the chat is found, and
    // a text sent in between may have reset _additionalContext.
    const Value context = _additionalContext ? Value(*_additionalContext) : Value();
    const std::string screen = trackingScreenName("profile");
    return ChatController::getChatFromPvp(_pvpStatus)->map([this, alive, attachment, retrying, tempFile, context,
                                                             screen](const Value& chatValue) -> Value {
        ChatController* chat = ChatController::instance();
        // The chat may arrive after the screen has gone. An empty value then ends the chain with
        // no upload started and no bubble added.
        if (alive.expired() || !chat) return Value();
        ProgressorPtr progressor = chat->sendImage(chatValue.as<VonoChat>(), attachment, screen);
        progressor->onResult([this, alive, tempFile] {
            if (alive.expired()) return;
            afterSendResult();
            if (tempFile && _chatBox) _chatBox->resetMessage();
        });
        // Captures the path alone, not the screen, so the temporary file is removed even when the
        // user has left before the upload succeeds. The registry is looked up again at that time
        // for the same reason.
        if (tempFile)
            progressor->onSuccess([tempFile] {
                auto registry = NativeServiceRegistry::instance();
                if (registry && registry->storage())
                    registry->storage()->removeFile(*tempFile);
                else
                    Logger::warn("Error deleting temp file for chat image");
            });
        if (retrying) {
            retrying->retry(progressor);
        } else if (_chatScreen) {
            _chatScreen->createFakeImageMessage(attachment, context, progressor);
            progressor->onSuccess([this, alive] {
                if (!alive.expired() && _chatScreen) _chatScreen->repositionChatElements();
            });
        }
        // The progressor is handed on as a plain Future, the type the Value is built from here.
        return Value(std::static_pointer_cast<Future>(progressor));
    });
}

void ChatScreen::repositionList(double coveredHeight) {
    _keyboardPadding = coveredHeight;
    rebuildScrollEngine();
}

void ChatScreen::profileClicked(const std::string& userId) {
    // Profile taps do nothing while a game context is held; they work again once a text has used
    // it up.
    if (_additionalContext) return;
    if (IProfileController* profiles = IProfileController::installed()) profiles->showProfileFromId(userId);
}

void ChatScreen::showLinks(const std::vector<std::string>& links) {
    if (_chatBox) _chatBox->setCommentBoxState<KeyboardDownState>();
    if (ScreenManager* s = ScreenManager::installedManager()) s->setCurrentPopUp(std::make_shared<MultiUrlPopup>(links));
}

// --- Notifications

void ChatScreen::checkNotifications() {
    // The pending flag spans the whole check, from the query to the moment the popup is due, so
    // several quick sends lead to one popup.
    if (DeviceUtil::isWeb() || _notificationCheckPending) return;
    std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr;
    // The flag is kept per user and ends the check for good. With no session or user the check
    // goes on.
    if (user && user->hasFlag(UserFlagsController::SEEN_CHAT_NOTIFICATIONS_POPUP)) return;
    auto registry = NativeServiceRegistry::instance();
    std::shared_ptr<IPushNotificationManager> push = registry ? registry->pushNotificationManager() : nullptr;
    if (!push) return;
    _notificationCheckPending = true;
    Guard alive = _life.guard();
    push->nativeNotificationsEnabled()->onResult([this, alive, push](const Either& result) {
        if (alive.expired()) return;
        // A failed query counts as notifications being off, so it leads to the popup just as a
        // plain "no" does.
        const bool enabled = result.isRight() && result.getRight().toBool();
        // Both switches have to be on: notifications as a whole and the "chat" channel. With the
        // channel alone turned off, the popup still comes.
        if (enabled && push->isNativeChannelEnabled("chat")) {
            _notificationCheckPending = false;
            return;
        }
        // Two timers in a row: the first has the comment box react as to a click outside it, the
        // second opens the popup after a further delay. Both are bound to _life, which is why they
        // use this without testing the guard.
        Loop::current().callLater(NOTIFICATION_KEYBOARD_DELAY_MS, [this] {
            if (_chatBox) _chatBox->onClickOut();
            Loop::current().callLater(NOTIFICATION_POPUP_DELAY_MS, [this] {
                _notificationCheckPending = false;
                // Set before the popup opens and whatever the answer, so a user who declines is
                // not asked again.
                UserFlagsController::instance().setFlag(UserFlagsController::SEEN_CHAT_NOTIFICATIONS_POPUP);
                ScreenManager* s = ScreenManager::installedManager();
                if (!s) return;
                s->showTwoButtonPopupWithFuture(chatScreenSendingTranslated("CHAT_NOTIFICATIONS_BTN_LABEL"), chatScreenSendingTranslated("CHAT_NOTIFS_OFF_POPUP_TEXT"),
                                                chatScreenSendingTranslated("TURN_ON"), chatScreenSendingTranslated("NO_THANKS"), std::string(NOTIFICATIONS_POPUP_TYPE))
                    ->onSuccess([] {
                        // Captures nothing and looks the manager up again, since the answer can
                        // come long after this screen was destroyed.
                        if (ScreenManager* again = ScreenManager::installedManager()) again->showNotificationsSettings();
                    });
            }, _life);
        }, _life);
    });
}

}  // namespace qx
