/*
 * Slides an opponent's message in over the result screen as a bubble and leads from there to the
 * chat. The unread count decides between a single bubble and a "more" bubble, and both are then
 * placed, animated and wired by the same routine. The header's own chat bubble is hidden while a
 * message bubble is up and comes back when that one is removed, after the screen transition to the
 * chat completes. Delayed work is tied to _lifetime, and the bubble itself is held weakly by its
 * callbacks.
 */
#include <string>

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "results/BackgroundSoundPlayer.h"
#include "results/GameHeader.h"
#include "results/IInGameMessageBubble.h"
#include "results/ResultScreen.h"
#include "server/IChatController.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

IInGameMessageBubble* bubbleOf(const DisplayObjectPtr& bubble) { return dynamic_cast<IInGameMessageBubble*>(bubble.get()); }

// The class is created by name at run time, so the result must prove to be both a DisplayObject
// and an IInGameMessageBubble. Anything else gives null, which callers must check.
DisplayObjectPtr makeBubble(const char* className, const Value& argument) {
    auto bubble = std::dynamic_pointer_cast<DisplayObject>(ClassName::create(className, {argument}));
    if (!bubble || !bubbleOf(bubble)) {
        Logger::warn("ResultScreen", std::string("no message bubble registered for ") + className);
        return nullptr;
    }
    return bubble;
}

}  // namespace

void ResultScreen::showMessageBubbleIfDue() {
    if (!_presenter || !_pvpStatus) return;
    const QuizPtr quiz = _presenter->quizModel();
    const std::string message = quiz ? quiz->getMessage() : std::string();
    if (message.empty()) return;
    const int unread = _pvpStatus->getUnreadMessageCount();
    // With 0 or 1 unread the message stands alone. With 3 unread the bubble gets this message and
    // a remaining count of 2.
    if (unread <= 1)
        showInGameMessage(message);
    else
        showInGameMoreMessages(Value::object({{"firstChallengeMessage", message}, {"numUnreadMessagesLeft", unread - 1}}));
}

void ResultScreen::showInGameMessage(const std::string& message) {
    // _presenter is used unchecked here, so callers must have made sure it is set, as
    // showMessageBubbleIfDue does.
    if (_isChatFiltered || message.empty() || _presenter->isOpponentBot() || _presenter->isOpponentPvpBot()) return;
    // The message is the opponent's text: the bubble sets it as plain text.
    auto bubble = makeBubble(IInGameMessageBubble::SINGLE, Value(message));
    if (!bubble) return;
    // Hidden only once a bubble exists, so a failed creation leaves the header's chat entry on
    // show.
    setHeaderChatBubbleVisible(false);
    _inGameMessage = bubble;
    displayChatBubble(bubble, true);
    if (IChatController* chat = IChatController::installed()) chat->markMsgAsRead(_pvpStatus->getOpponentId());
}

void ResultScreen::showInGameMoreMessages(const Value& data) {
    if (_isChatFiltered) return;
    auto bubble = makeBubble(IInGameMessageBubble::MORE, data);
    if (!bubble) return;
    setHeaderChatBubbleVisible(false);
    _inGameMoreMessages = bubble;
    displayChatBubble(bubble, false);
}

void ResultScreen::displayChatBubble(const DisplayObjectPtr& bubble, bool repliesBeyondX) {
    // A ratio of zero or below falls back to 1, which keeps the bubble from vanishing or flipping.
    const double scale = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    bubble->setScaleX(scale);
    bubble->setScaleY(scale);
    DisplayObjectContainer& layer = _scrollContainer ? static_cast<DisplayObjectContainer&>(*_scrollContainer) : *this;
    layer.addChild(bubble);
    const double headerY = _gameResultHeader ? _gameResultHeader->y() : 0;
    const double headerX = _gameResultHeader ? _gameResultHeader->x() : 0;
    // With a header y of 10 and a scale of 2 this gives (10 + 190) * 2 = 400, and the slide starts
    // from x = -800.
    bubble->setY((headerY + 190) * scale);
    bubble->setX(-400 * scale);
    const Guard owner = _lifetime.guard();
    Tween::to(bubble, BUBBLE_SLIDE_DURATION, {{"x", headerX}}, {.owner = owner});
    // The click listener is stored on the bubble itself, so a strong pointer in it would keep the
    // bubble alive forever.
    const std::weak_ptr<DisplayObject> weak = bubble;
    Tween::delayedCall(BUBBLE_COLLAPSE_DELAY, [weak] {
        if (auto b = weak.lock())
            if (auto* view = bubbleOf(b)) view->collapse();
    }, {.owner = owner});
    bubble->addEventListener(MouseEvent::CLICK, [this, weak, repliesBeyondX](Event& e) {
        auto b = weak.lock();
        auto* view = b ? bubbleOf(b) : nullptr;
        if (!view || _cleanedUp) return;
        // A click on a collapsed bubble only reopens it; it takes another click to reach the chat.
        if (!view->isExpanded()) {
            view->expand();
            return;
        }
        const auto* mouse = dynamic_cast<MouseEvent*>(&e);
        // Local coordinates keep the comparison with REPLY_X independent of the bubble's position
        // and scale.
        const double x = mouse ? b->globalToLocal({mouse->stageX(), mouse->stageY()}).x : 0;
        if (!repliesBeyondX || x > IInGameMessageBubble::REPLY_X) onChatClicked();
    }, _lifetime);
}

void ResultScreen::removeMessageBubble() {
    // Takes one bubble per call, the single one first. Clearing the field makes a repeated call
    // harmless.
    DisplayObjectPtr bubble = _inGameMessage ? std::exchange(_inGameMessage, nullptr) : std::exchange(_inGameMoreMessages, nullptr);
    if (!bubble) return;
    if (auto* parent = bubble->parent()) parent->removeChild(bubble.get());
    setHeaderChatBubbleVisible(true);
}

DisplayObjectPtr ResultScreen::headerChatBubble() const {
    // On tablets the bubble moves out of the header.
    if (auto bubble = _gameResultHeader ? _gameResultHeader->child("chatBubble") : nullptr) return bubble;
    DisplayObjectContainer* layer = _chatShareHomes ? chatShareLayer() : nullptr;
    return layer ? layer->getChildByName("chatBubble") : nullptr;
}

void ResultScreen::setHeaderChatBubbleVisible(bool visible) {
    if (auto bubble = headerChatBubble()) bubble->setVisible(visible);
}

void ResultScreen::onChatClicked() {
    if (!_pvpStatus || _cleanedUp) return;
    // 1.
    std::optional<std::string> context;
    const QuizPtr quiz = _presenter ? _presenter->quizModel() : nullptr;
    // The quiz id goes along only on the first click, and not for a previous quiz, so the flag
    // must be set after this test.
    if (!_isPreviousQuiz && !_hasAlreadyClickOnChatButton && quiz) context = quiz->getQuizIdForChat();
    // 2.
    if (auto bubble = std::dynamic_pointer_cast<MovieClip>(headerChatBubble())) bubble->gotoAndStop(1);
    // 3.
    if (auto* manager = dynamic_cast<ScreenManager*>(IScreenManager::installed())) {
        const Guard alive = _lifetime.guard();
        // Registered before showChat so that a transition finishing during that call is still
        // caught.
        _chatTransitionListener = manager->transitionComplete.addOnce([this, alive] {
            if (!alive.expired()) removeMessageBubble();
        }, alive);
    }
    // 4.
    if (IChatController* chat = IChatController::installed()) chat->showChat(_pvpStatus->getOpponentId(), context, false, _pvpStatus);
    // 5.
    _hasAlreadyClickOnChatButton = true;
    if (_player) _player->pause();
}

}  // namespace qx
