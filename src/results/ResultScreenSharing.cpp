/*
 * Fills the share texts for a quiz or a finished week, takes the screenshot that goes with them,
 * and places the header's chat and share buttons. Text templates come from the translations;
 * placeholders are replaced one after another, and written line breaks are converted last. A share
 * tap prepares its text at once, but the native share call happens in the screenshot's callback,
 * guarded by the screen's lifetime. On a tablet showChatShareButtons moves the buttons out of the
 * header and records their original places, which placeChatShareButtons needs whenever the layout
 * changes.
 */
#include <algorithm>
#include <string>

#include "app/Game.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IShareManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/KoreanParticle.h"
#include "core/value/Json.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPStatus.h"
#include "quiz/QuizPresenter.h"
#include "results/FastResultAnimator.h"
#include "results/GameHeader.h"
#include "results/ResultScreen.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/ShareButtonHelper.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// A Korean particle right after a filled-in word takes the form the word calls for.
void resultScreenSharingReplaceFirst(std::string& text, const std::string& placeholder, const std::string& by) {
    // Replaces the first occurrence; a text without the placeholder stays unchanged. The particle
    // is resolved at the index just past the inserted word: a three-byte name put in at 0 is
    // followed up at 3.
    if (const auto at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), by);
        KoreanParticle::resolveAfter(text, at + by.size());
    }
}

void replaceAll(std::string& text, const std::string& placeholder, const std::string& by) {
    for (auto at = text.find(placeholder); at != std::string::npos;) {
        text.replace(at, placeholder.size(), by);
        // The search goes on behind the inserted text, so a name that itself contains the
        // placeholder cannot make the loop run forever.
        at = text.find(placeholder, KoreanParticle::resolveAfter(text, at + by.size()));
    }
}

// Every backslash followed by n becomes a line break.
void breakLines(std::string& text) { replaceAll(text, "\\n", "\n"); }

// Serves as the start of the growth and also as the base of the tablet's final size, in
// showChatShareButtons and placeChatShareButtons alike. Changing it changes both.
constexpr double BUTTONS_START_SCALE = 0.6;
constexpr double BUTTONS_GROW_DURATION = 0.6;
// Space between the outcome heading and the buttons beside it, in header units.
constexpr double HEADING_GAP = 12;

void share(const ScreenshotData& data, const std::string& trackingRef) {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    // Without a registry or a share manager the call ends silently.
    if (const auto& manager = registry ? registry->shareManager() : nullptr) manager->shareScreenshot(data, trackingRef);
}

}  // namespace

ScreenshotData ResultScreen::quizResultShare(const std::string& playerName, const std::string& opponentName,
                                             int playerScore, int opponentScore,
                                             const std::optional<std::string>& userFacebookId,
                                             const std::optional<std::string>& opponentFacebookId) {
    const bool won = opponentScore < playerScore;
    ScreenshotData data;
    // One template serves both outcomes, since fillResultDescription puts in the winner's name: at
    // 7 to 5 it is the player's.
    data.description = fillResultDescription(UIUtils::translate("SCREENSHOT_QUIZ_RESULT_WIN_DESCRIPTION"), playerName,
                                             opponentName, playerScore, opponentScore);
    data.twitterDefaultText = UIUtils::translate(won ? "SCREENSHOT_QUIZ_RESULT_WIN_TWITTER_TEXT"
                                                     : "SCREENSHOT_QUIZ_RESULT_LOST_TWITTER_TEXT");
    resultScreenSharingReplaceFirst(data.twitterDefaultText, "{playerScore}", UIUtils::getFormattedNumber(playerScore));
    resultScreenSharingReplaceFirst(data.twitterDefaultText, "{oppScore}", UIUtils::getFormattedNumber(opponentScore));
    resultScreenSharingReplaceFirst(data.twitterDefaultText, "{oppName}", opponentName);
    const auto tag = [](const std::optional<std::string>& id) {
        // A missing or empty id becomes a null value rather than being dropped, so the list has
        // two entries, the player's first.
        return Value::object({{"tag_uid", id && !id->empty() ? Value(*id) : Value()}});
    };
    data.tags = Json::stringify(Value::list({tag(userFacebookId), tag(opponentFacebookId)}));
    return data;
}

std::string ResultScreen::fillResultDescription(std::string text, const std::string& playerName,
                                                const std::string& opponentName, int playerScore, int opponentScore) {
    resultScreenSharingReplaceFirst(text, "{oppName}", opponentName);
    resultScreenSharingReplaceFirst(text, "{oppScore}", UIUtils::getFormattedNumber(opponentScore));
    resultScreenSharingReplaceFirst(text, "{playerScore}", UIUtils::getFormattedNumber(playerScore));
    resultScreenSharingReplaceFirst(text, "{playerName}", playerName);
    resultScreenSharingReplaceFirst(text, "{winnerName}", opponentScore < playerScore ? playerName : opponentName);
    // Comes after the filling, so it works on the finished text.
    breakLines(text);
    return text;
}

std::string ResultScreen::finalWeekShareText(const std::string& playerName, const std::string& opponentName,
                                             int playerWeeklyScore, int opponentWeeklyScore) {
    // Picks one of three templates: equal scores take the tie, 9 against 12 the lost text and 12
    // against 9 the win.
    std::string text = UIUtils::translate(playerWeeklyScore == opponentWeeklyScore ? "SCREENSHOT_FINAL_RESULT_TIE_DESCRIPTION"
                                          : opponentWeeklyScore > playerWeeklyScore ? "SCREENSHOT_FINAL_RESULT_LOST_DESCRIPTION"
                                                                                     : "SCREENSHOT_FINAL_RESULT_WIN_DESCRIPTION");
    return fillFinalWeekText(std::move(text), playerName, opponentName, playerWeeklyScore, opponentWeeklyScore);
}

std::string ResultScreen::fillFinalWeekText(std::string text, const std::string& playerName,
                                            const std::string& opponentName, int playerWeeklyScore,
                                            int opponentWeeklyScore) {
    resultScreenSharingReplaceFirst(text, "{oppName}", opponentName);
    // Weekly scores are written as plain digits, while the quiz scores go through
    // getFormattedNumber.
    resultScreenSharingReplaceFirst(text, "{oppScore}", std::to_string(opponentWeeklyScore));
    resultScreenSharingReplaceFirst(text, "{playerScore}", std::to_string(playerWeeklyScore));
    // The player's name is filled in wherever it occurs; the other placeholders are replaced once.
    replaceAll(text, "{playerName}", playerName);
    breakLines(text);
    return text;
}

// --- The header's chat and share buttons

void ResultScreen::showChatShareButtons() {
    // Sets up the buttons in a fixed order: find them, widen the bubble's tap area, move them to
    // their tablet layer, then animate them and attach the click handlers.
    if (!_gameResultHeader || _cleanedUp) return;
    const bool web = DeviceUtil::isWeb();
    const bool tablet = DeviceUtil::isTablet();
    // 1.
    _shareButton = ShareButtonHelper::setupButtons(_gameResultHeader->child("iosShare"), _gameResultHeader->child("androidShare"));
    const DisplayObjectPtr chat = _gameResultHeader->child("chatBubble");
    // 2. The whole bubble takes taps.
    if (auto bubble = std::dynamic_pointer_cast<DisplayObjectContainer>(chat)) {
        // Measured in the bubble's own coordinates, because the area becomes its child. The fill
        // is fully transparent, so it catches taps in the gaps of the drawing without being seen.
        const Rectangle bounds = bubble->getBounds(bubble.get());
        auto area = std::make_shared<Shape>();
        area->setName("chatBubbleHitArea");
        area->graphics().beginFill(0xFFFFFF, 0);
        area->graphics().drawRect(bounds.x, bounds.y, bounds.width, bounds.height);
        area->graphics().endFill();
        bubble->addChild(area);
        // Taps are reported on the bubble as a whole and not on one of its children.
        bubble->setMouseChildren(false);
    }
    // 3.
    if (DisplayObjectContainer* layer = tablet ? chatShareLayer() : nullptr) {
        const auto home = [](const DisplayObjectPtr& o) { return o ? Point{o->x(), o->y()} : Point{}; };
        // Taken while the buttons are still in the header, where x and y are header coordinates.
        // After the move these values could no longer be read from the buttons.
        _chatShareHomes = std::make_pair(home(chat), home(_shareButton));
        for (const auto& button : {chat, _shareButton}) {
            if (!button) continue;
            // Just above the header, which they would sit under otherwise.
            if (layer == this) addChildAt(button, getChildIndex(_gameResultHeader) + 1);
            else layer->addChild(button);
        }
        // Has to come after the move: placing looks the bubble up by name in the layer and skips a
        // button with another parent.
        placeChatShareButtons();
        // Masked after the buttons have left the header, so the mask does not cut them.
        if (_flow == Flow::Waiting) maskHeaderToDivider();
    }
    // On a phone the buttons stay in the header, inherit its scale and grow to 1. On a tablet they
    // no longer inherit it, so it is multiplied in: a header scale of 1.5 gives 0.9.
    const double targetScale = tablet ? BUTTONS_START_SCALE * _gameResultHeader->scaleX() : 1;
    const TweenOptions grow{.ease = "playersComingIn", .owner = _lifetime.guard()};
    // 4. and 5.
    if (chat) {
        chat->setScaleX(BUTTONS_START_SCALE);
        chat->setScaleY(BUTTONS_START_SCALE);
        ButtonHelper::setupAlphaButton(chat);
        addEventListenerSafe(chat, MouseEvent::CLICK, [this] {
            UIUtils::playClick();
            onChatClicked();
        });
        Tween::to(chat, BUTTONS_GROW_DURATION, {{"alpha", 1}, {"scaleX", targetScale}, {"scaleY", targetScale}}, grow);
    }
    if (!_shareButton) return;
    _shareButton->setScaleX(BUTTONS_START_SCALE);
    _shareButton->setScaleY(BUTTONS_START_SCALE);
    // On the web the share button is hidden and takes no mouse input, and the early return skips
    // its handler and its growth. The chat bubble above works there as well.
    if (web) {
        _shareButton->setVisible(false);
        if (auto button = std::dynamic_pointer_cast<InteractiveObject>(_shareButton)) button->setMouseEnabled(false);
        return;
    }
    ButtonHelper::setupAlphaButton(_shareButton);
    addEventListenerSafe(_shareButton, MouseEvent::CLICK, [this] {
        UIUtils::playClick();
        onScreenShotButtonClicked();
    });
    Tween::to(_shareButton, BUTTONS_GROW_DURATION, {{"alpha", 1}, {"scaleX", targetScale}, {"scaleY", targetScale}}, grow);
}

DisplayObjectContainer* ResultScreen::chatShareLayer() const {
    // A waiting round's header stays over the scrolling content down to its divider, so the buttons
    // at its place stay on the screen above it; elsewhere they scroll with the content.
    if (_flow == Flow::Waiting && _gameResultHeader && _gameResultHeader->parent() == this)
        return const_cast<ResultScreen*>(this);
    // Elsewhere the buttons belong to the scrolling content. Callers have to check for null, as
    // the container may be missing.
    return _scrollContainer.get();
}

void ResultScreen::placeChatShareButtons() {
    DisplayObjectContainer* layer = chatShareLayer();
    // The homes are recorded in the tablet branch of showChatShareButtons, so without that step
    // nothing is moved.
    if (!_chatShareHomes || !_gameResultHeader || !layer) return;
    const DisplayObjectPtr chat = layer->getChildByName("chatBubble");
    // Guards against moving a button that sits in another parent, whose coordinates would not
    // match.
    const auto inContent = [&](const DisplayObjectPtr& button) { return button && button->parent() == layer; };
    const double scale = _gameResultHeader->scaleX();
    const MovieClipPtr heading = _fastResultAnimator ? _fastResultAnimator->headerAnimation() : nullptr;
    if (heading && heading->parent() == _scrollContainer.get()) {
        // Beside the heading at their grown size: the chat bubble left of it, the share button right.
        const Rectangle around = heading->getBounds(layer);
        // The final size is used, not the current scale, because the growth tween may still be
        // running when the buttons are placed.
        const double size = BUTTONS_START_SCALE * scale;
        const double gap = HEADING_GAP * scale;
        const auto place = [&](const DisplayObjectPtr& button, bool left) {
            if (!inContent(button)) return;
            const Rectangle own = button->getBounds(button.get());
            // The button's own bounds are scaled so that its visible edge, not its origin, keeps
            // the gap. At scale 1, with a heading from 300 to 500 and a button from 0 to 100 wide,
            // the left one gets 300 - 12 - 60 = 228 and the right one 500 + 12 = 512.
            button->setX(left ? around.x - gap - (own.x + own.width) * size : around.x + around.width + gap - own.x * size);
            // Lines up the middles: a heading at 100 with height 80 has its middle at 140, and a
            // button 100 high, shown at 0.6, gets y = 110.
            button->setY(around.y + around.height / 2 - (own.y + own.height / 2) * size);
        };
        place(chat, true);
        place(_shareButton, false);
        return;
    }
    // The header's own coordinates, as the buttons' layer sees them.
    const double top = layer == this ? _gameResultHeader->y() : _gameResultHeader->y() - _scrollContainer->y();
    const auto place = [&](const DisplayObjectPtr& button, const Point& home) {
        if (!inContent(button)) return;
        // Turns a header position into a layer position: a home of (40, 10) in a header at x 100,
        // top 20 and scale 1.5 lands at (160, 35).
        button->setX(_gameResultHeader->x() + home.x * scale);
        button->setY(top + home.y * _gameResultHeader->scaleY());
    };
    place(chat, _chatShareHomes->first);
    place(_shareButton, _chatShareHomes->second);
}

// Called when the tablet's buttons are set up in a waiting round and again after a rotation, each
// time replacing the old mask with a new one.
void ResultScreen::maskHeaderToDivider() {
    if (!_gameResultHeader) return;
    _gameResultHeader->setMask(nullptr);
    // From the header's top down to the bottom of its blue divider, across its whole width.
    const Rectangle bounds = _gameResultHeader->getBounds(_gameResultHeader.get());
    const DisplayObjectPtr divider = _gameResultHeader->child("blueDivider");
    // Without a divider the mask covers the header's full height.
    const double bottom = divider ? divider->y() + divider->height() : bounds.y + bounds.height;
    auto mask = std::make_shared<Shape>();
    mask->setName("headerMask");
    mask->graphics().beginFill(0xFFFFFF, 1);
    // The content may start above the header's origin, so the height counts from bounds.y: a start
    // at -10 and a divider ending at 200 give 210.
    mask->graphics().drawRect(bounds.x, bounds.y, bounds.width, std::max(0.0, bottom - bounds.y));
    mask->graphics().endFill();
    _gameResultHeader->setMask(mask);
}

// Used in pairs around a screenshot: true before it is taken, false once the picture has been
// shared or when none will come.
void ResultScreen::setShareHidden(bool hidden) {
    // The single button shows again only without a group.
    if (_nextButtonAnimation && (hidden || !_nextChallengeButtons)) _nextButtonAnimation->setVisible(!hidden);
    if (_nextChallengeButtons) _nextChallengeButtons->setVisible(!hidden);
    if (_inGameMessage) _inGameMessage->setVisible(!hidden);
}

void ResultScreen::onScreenShotButtonClicked() {
    if (!_presenter) return;
    const Game* game = Game::current();
    const std::string playerName = game ? game->getUserName() : std::string();
    // The texts and scores are fixed at the tap; the picture is added when it arrives.
    ScreenshotData data = quizResultShare(playerName, _presenter->opponentName().value_or(""),
                                          _presenter->userQuizScore(), _presenter->opponentQuizScore(),
                                          _presenter->userFbId(), _presenter->opponentFacebookId());
    // 1.
    setShareHidden(true);
    const Guard alive = _lifetime.guard();
    // 2.
    _screenshotStep = UIUtils::takeScreenshot(
        std::static_pointer_cast<Sprite>(shared_from_this()),
        [this, alive, data](const BitmapDataPtr& picture) mutable {
            // The guard is tested before anything else, since the code below touches the screen
            // through a raw pointer.
            if (alive.expired()) return;
            data.screenshot = picture;
            share(data, "nativeShareQuizResult");
            // The controls come back after the picture has been handed on, whether or not a share
            // manager took it.
            setShareHidden(false);
        },
        SCREENSHOT_BG_COLOR);
    // Without a stage no picture comes: nothing stays hidden.
    if (!_screenshotStep.connected()) setShareHidden(false);
}

void ResultScreen::onShareFinalWeek() {
    if (!_pvpStatus) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    const Game* game = Game::current();
    // The text is composed before the screenshot and copied into the callback, which therefore
    // reads nothing from _pvpStatus later.
    const std::string text = finalWeekShareText(game ? game->getUserName() : std::string(), _pvpStatus->getOpponentName(),
                                                _pvpStatus->getUserLastWeeklyScore(), _pvpStatus->getOpponentLastWeeklyScore());
    const Guard alive = _lifetime.guard();
    _screenshotStep = UIUtils::takeScreenshot(
        std::static_pointer_cast<Sprite>(shared_from_this()),
        [alive, text](const BitmapDataPtr& picture) {
            // The callback does not use the screen itself, yet it still shares nothing after the
            // screen's lifetime has ended.
            if (alive.expired()) return;
            ScreenshotData data;
            data.screenshot = picture;
            // The same text serves as the description and as the Twitter default, unlike the quiz
            // result with its separate templates.
            data.description = text;
            data.twitterDefaultText = text;
            share(data, "nativeShareFinalResult");
        },
        SCREENSHOT_BG_COLOR);
}

}  // namespace qx
