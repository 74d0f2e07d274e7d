// The profile screen's interaction panel (share, challenge, play, chat, stats), the VIP tooltip
// and the challenge and play buttons.
#include <cmath>

#include "app/Game.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/util/DateHelper.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "profile/screens/ProfileScreen.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "pvp/QuizController.h"
#include "quiz/screen/PowerUpHelper.h"
#include "server/IChatController.h"
#include "server/ProfileDetails.h"
#include "server/ProfileSummary.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

// Uses the installed translation manager when there is one and falls back to UIUtils::translate
// otherwise, so labels still get a text when no manager is installed.
std::string profileScreenInteractionTranslated(const std::string& key, const Value& values = {}) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key, values);
    return UIUtils::translate(key, values);
}

// Does nothing when the clip is null, is not a container or has no text field of that name, so
// callers can pass the result of getChildByName unchecked. The text goes in before the autosize
// call, because the fit depends on the new text.
void setLabel(const DisplayObjectPtr& clip, std::string_view child, const std::string& text) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(clip);
    if (!container) return;
    if (auto field = std::dynamic_pointer_cast<TextField>(container->getChildByName(child))) {
        FontManager::setFormatedText(field, text);
        UIUtils::autosize(field);  // shrunk to fit, as a longer language needs
    }
}

// Accepts null, since some frames of the panel may lack the child that was looked up.
void profileScreenInteractionShow(const DisplayObjectPtr& d, bool visible) {
    if (d) d->setVisible(visible);
}

// NaN, zero and negative values all count as no known update time. Callers test this before they
// hand lastUpdate to DateHelper.
bool hasLastUpdate(const PvPStatus& game) { return !std::isnan(game.lastUpdate) && game.lastUpdate > 0; }

}  // namespace

// Chooses one state for the panel from the profile flags, the PvP status and the challenge limits,
// then leaves the drawing to the render methods. Those methods use _interaction without a check of
// their own, so the early return here protects them when this is the caller. It can run again
// after data arrives, as each state sets its texts and visibility anew.
void ProfileScreen::setupActionButtons() {
    if (!_interaction) return;
    // One true condition is enough. The result matters in two branches: a previous opponent
    // without a recent game, and a profile without a PvP status.
    const bool blockedOrLimited = hasOpponentReachedMaxPvpsForChallenges() || hasReachedMaxPvpsForChallenges() ||
                                  hasOpponentReachedMaxPvpsButCanBeChallengeIfVip() || isProfileBlockedByUser();
    if (_isOwnProfile) {
        auto share = _interaction->getChildByName("shareUsername");
        setLabel(share, "textfield", profileScreenInteractionTranslated("SHARE_INFO_BTN"));
        setLabel(_interaction, "reply", profileScreenInteractionTranslated("SHARE_INFO_EXPLANATION"));
        return;
    }
    // Tested before the null check on _pvpStatus, so a previous opponent may have no status at
    // all. A game last updated three days ago gives the game over state, while one from ten days
    // ago, or one without a valid time, goes on to the limits and then to the challenge button.
    if (_isPreviousOpponent) {
        if (_pvpStatus && hasLastUpdate(*_pvpStatus) && !DateHelper::hasItBeenMoreThanAWeek(_pvpStatus->lastUpdate))
            renderGameOverState();
        else if (blockedOrLimited)
            renderNotAvailableState();
        else
            renderTurnToPlayState(true);
        renderChatState();
        return;
    }
    // With no game between the two players the method returns before renderChatState, so the chat
    // controls are left as they are.
    if (!_pvpStatus) {
        if (blockedOrLimited)
            renderNotAvailableState();
        else
            renderChallengeUserState();
        return;
    }
    // A deleted game takes priority over whose turn it is. If the game is live and it is the
    // opponent's turn, neither branch runs and the play area keeps its current look; the chat
    // state is still refreshed.
    if (_pvpStatus->hasBeenDeleted())
        renderGameOverState();
    else if (_pvpStatus->getIsUserTurn())
        renderTurnToPlayState(false);
    renderChatState();
}

void ProfileScreen::renderGameOverState() {
    profileScreenInteractionShow(_interaction->getChildByName("challengePlayButton"), false);
    setLabel(_interaction->getChildByName("notAvailableButton"), "text", profileScreenInteractionTranslated("CHALLENGE_BTN"));
    auto reply = std::dynamic_pointer_cast<TextField>(_interaction->getChildByName("reply"));
    if (!reply) return;
    // Stays empty without a status or a valid update time. An empty string then clears and hides
    // the reply field, so no countdown appears without a time to show.
    const std::string left = _pvpStatus && hasLastUpdate(*_pvpStatus)
                                 ? DateHelper::timeLeftBeforeBeingAbleToRechallengeOpponent(_pvpStatus->lastUpdate)
                                 : std::string();
    reply->setText(left.empty() ? std::string() : profileScreenInteractionTranslated("CAN_RECHALLENGE_IN", Value::object({{"n", left}})));
    reply->setVisible(!left.empty());
}

void ProfileScreen::renderNotAvailableState() {
    auto notAvailable = _interaction->getChildByName("notAvailableButton");
    profileScreenInteractionShow(notAvailable, true);
    profileScreenInteractionShow(_interaction->getChildByName("challengePlayButton"), false);
    auto reply = std::dynamic_pointer_cast<TextField>(_interaction->getChildByName("reply"));
    // Until the details arrive the button carries a loading text and the explanation is hidden.
    // The return also guarantees that _profileDetails is set for the log call further down.
    if (!_profileDetails) {
        setLabel(notAvailable, "text", profileScreenInteractionTranslated("LOADING_DATA"));
        profileScreenInteractionShow(reply, false);
        return;
    }
    setLabel(notAvailable, "text", profileScreenInteractionTranslated("CHALLENGE_BTN"));
    if (reply) {
        // The order decides which reason is shown when several apply: a blocked profile whose
        // owner also has too many challenges shows the blocked text. The remaining cases share the
        // VIP text.
        const char* key = isProfileBlockedByUser()                      ? "OPPONENT_BLOCKED_DESC"
                          : hasOpponentReachedMaxPvpsForChallenges()    ? "OPPONENT_HAS_TOO_MANY_CHALLENGES"
                                                                        : "VIP_TOO_MANY_CHALLENGES";
        reply->setText(profileScreenInteractionTranslated(key));
        reply->setVisible(true);
    }
    // This is the VIP state of the profile being viewed, not of the current user.
    const bool vip = _profileSummary && _profileSummary->vipActive();
    if (vip)
        Logger::customError(ErrorType::DEBUG_VIDEO_REWARD_AD_TARGET_FRAME,
                            ", userVip? " + std::string(vip ? "true" : "false") + ", numOpponents? " +
                                std::to_string(_profileDetails->getOpponents().size()) + ", id? " + profileId() +
                                ", name? " + _profileDetails->getName());
}

void ProfileScreen::renderTurnToPlayState(bool asChallenge) {
    auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(_interaction->getChildByName("challengePlayButton"));
    if (!button) return;
    // The cost parts start hidden in both modes. renderChallengeUserState calls this method first
    // and then shows them again if the challenge has a price, so that order must stay.
    for (const char* cost : {"powerUp", "powerUpAmount", "powerUpBackground"}) profileScreenInteractionShow(button->getChildByName(cost), false);
    ButtonHelper::setupButton(button);
    button->setVisible(true);
    profileScreenInteractionShow(_interaction->getChildByName("notAvailableButton"), false);
    // The tap handler set in draw reads this flag at the time of the tap: true leads to
    // onChallenge, false to startTurn. It has to change together with the label.
    _buttonChallenges = asChallenge;
    auto reply = std::dynamic_pointer_cast<TextField>(_interaction->getChildByName("reply"));
    if (asChallenge) {
        // The acceptance hint needs the details; without them the reply field keeps its text and
        // visibility. Rates other than the normal and high constants get the low text.
        if (_profileDetails && reply) {
            const int rate = _profileDetails->getAcceptanceRate();
            reply->setText(profileScreenInteractionTranslated(rate == ProfileDetails::NORMAL_ACCEPTANCE_RATE ? "ACCEPT_CHALLENGE_NORMAL"
                                      : rate == ProfileDetails::HIGH_ACCEPTANCE_RATE ? "ACCEPT_CHALLENGE_OFTEN"
                                                                                     : "ACCEPT_CHALLENGE_LOW"));
            reply->setVisible(true);
        }
        setLabel(button, "text", profileScreenInteractionTranslated("CHALLENGE_BTN"));
    } else {
        if (reply) {
            reply->setText(profileScreenInteractionTranslated("TURN_TO_PLAY_LABEL"));
            reply->setVisible(true);
        }
        setLabel(button, "text", profileScreenInteractionTranslated("PLAY_BTN"));
    }
}

void ProfileScreen::renderChallengeUserState() {
    renderTurnToPlayState(true);
    auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(_interaction->getChildByName("challengePlayButton"));
    if (!button) return;
    PvPController* pvp = PvPController::instance();
    // A challenge counts as paid when there is no controller to say otherwise. A missing Facebook
    // id is passed on as an empty string.
    const bool pays = !pvp || !pvp->canChallengeWithoutPowerup(_profileId.getOpponentFacebookId().value_or(""));
    for (const char* cost : {"powerUp", "powerUpAmount", "powerUpBackground"}) profileScreenInteractionShow(button->getChildByName(cost), pays);
    if (pays) {
        auto amount = std::dynamic_pointer_cast<TextField>(button->getChildByName("powerUpAmount"));
        if (amount) PowerUpHelper::setCount(amount, button->getChildByName("powerUpBackground"), PowerUpUIManager::powerupAmount());
    }
    button->setCacheAsBitmap(true);
}

void ProfileScreen::renderChatState() {
    auto chat = _interaction->getChildByName("chatButton");
    if (!chat) return;
    auto stats = _interaction->getChildByName("statsButton");
    // A bot has no chat, so chat, stats and the default bubble are hidden and one stats button
    // takes their place.
    if (_isBot) {
        profileScreenInteractionShow(chat, false);
        profileScreenInteractionShow(stats, false);
        profileScreenInteractionShow(_interaction->getChildByName("defaultChatBubble"), false);
        // Built on the first call and kept, so repeated refreshes don't stack buttons or tap
        // handlers. Later calls only renew the label below.
        if (!_botStatsButton) {
            _botStatsButton = ClipLibrary::instance().create(INLINE_BUTTON_LINKAGE);
            _botStatsButton->setX(chat->x());
            _botStatsButton->setY(chat->y());
            // As wide as the chat and stats buttons together.
            const double right = stats ? stats->x() + stats->width() : PANEL_WIDTH - chat->x();
            // With chat at x 20 and stats at x 170 and 130 wide, right is 300 and the width 280.
            // Without a stats button the right margin mirrors the left one.
            _botStatsButton->setWidth(right - chat->x());
            _botStatsButton->setHeight(chat->height());
            _interaction->addChild(_botStatsButton);
            ButtonHelper::setupButton(_botStatsButton);
            onTap(_botStatsButton, [this] {
                UIUtils::playClick();
                if (IChatController* chats = IChatController::installed()) chats->showStats(profileId());
            });
        }
        setLabel(_botStatsButton, "textfield", profileScreenInteractionTranslated("STATS_BTN"));
        return;
    }
    setLabel(stats, "text", profileScreenInteractionTranslated("STATS_BTN"));
    setLabel(chat, "text", profileScreenInteractionTranslated("STRANGER_CHAT_BTN"));
    const int unread = _pvpStatus ? _pvpStatus->getUnreadMessageCount() : 0;
    // The old bubble goes before the count is checked, so it also disappears when the unread count
    // drops to zero.
    if (_unreadBubble) {
        if (_unreadBubble->parent()) _unreadBubble->parent()->removeChild(_unreadBubble);
        _unreadBubble.reset();
    }
    if (unread <= 0) return;
    if (auto defaultBubble = _interaction->getChildByName("defaultChatBubble")) _interaction->removeChild(defaultBubble);
    MovieClipPtr container = ClipLibrary::instance().create(CHAT_BUBBLE_LINKAGE);
    if (container->numChildren() == 0) return;
    auto bubble = std::dynamic_pointer_cast<MovieClip>(container->getChildAt(0));
    if (!bubble) return;
    // The frame and the text are set before the bubble's width is read for its position.
    bubble->gotoAndStop("newMessage");
    // 99 is shown as it is, 100 becomes 99+.
    setLabel(bubble, "text", unread > 99 ? std::string("99+") : std::to_string(unread));
    // With chat at x 20 and 200 wide and a bubble 40 wide, x is 20 + 200 - 20 - 10 = 190.
    bubble->setX(chat->x() + chat->width() - bubble->width() / 2 - 10);
    bubble->setY(chat->y() - 10);
    _interaction->addChild(bubble);
    // Kept so that the next call can remove this bubble before adding another.
    _unreadBubble = bubble;
}

void ProfileScreen::insertTooltip() {
    if (!_panels) return;
    _tooltip = ClipLibrary::instance().create(TOOLTIP_LINKAGE);
    // Starts off to the left and slides to x 0 in half a second. No y is set here; updateLayout
    // places the tooltip below the interaction panel and moves the game data down to make room.
    _tooltip->setX(-600);
    _panels->addChild(_tooltip);
    Tween::to(_tooltip, 0.5, {{"x", 0}}, {.ease = "strongOut", .owner = _life.guard()});
    setLabel(_tooltip, "textfield",
             profileScreenInteractionTranslated(hasReachedMaxPvpsForChallenges() ? "CHALLENGE_USER_LIMIT_BECOME_VIP"
                                                         : "CHALLENGE_PROFILE_LIMIT_BECOME_VIP"));
    if (auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(_tooltip->getChildByName("tryButton"))) {
        ButtonHelper::setupButton(button);
        const bool trial = Game::current() && Game::current()->isFreeVipTrialAvailable();
        if (auto label = std::dynamic_pointer_cast<TextField>(button->getChildByName("tryForFree"))) {
            label->setText(profileScreenInteractionTranslated(trial ? "TRY_MONTH_FREE_VIP" : "SUBSCRIBE_VIP"));
            label->setTextColor(VIP_LABEL_COLOR);
        }
        onTap(button, [this] { openVipShop(); });
    }
}

// --- Challenge and play

void ProfileScreen::onChallenge() {
    PvPController* pvp = PvPController::instance();
    // Checked before the click sound, so a refused challenge ends here without one.
    if (!pvp || !pvp->checkCanStartNewChallenge(false, true)) return;
    UIUtils::playClick();
    // A deleted game already has a status with an opponent id, so it restarts through startTurn
    // instead of a new challenge.
    if (_pvpStatus && _pvpStatus->hasBeenDeleted()) {
        startTurn();
        return;
    }
    // Remains an empty list when the details have not arrived; the challenge is sent all the same.
    Value best = Value::list();
    if (_profileDetails)
        for (const GenrePtr& genre : _profileDetails->getBestPlaylistInCommon())
            best.push(Value(std::static_pointer_cast<Object>(genre)));
    pvp->challengeFromProfile(profileId(), best, _profileId.getOpponentFacebookId().value_or(""));
}

void ProfileScreen::startTurn() {
    if (!_pvpStatus) return;
    // In challenge mode onChallenge has already played the click, so playing it here too would
    // double the sound.
    if (!_buttonChallenges) UIUtils::playClick();
    // Replaying a previous opponent counts as a new challenge and must pass the controller's
    // check; a turn in a running game skips it.
    if (_isPreviousOpponent) {
        PvPController* pvp = PvPController::instance();
        if (!pvp || !pvp->checkCanStartNewChallenge()) return;
    }
    if (QuizController* quiz = QuizController::instance())
        quiz->playChallengeWithUserId(_pvpStatus->getOpponentId(), _pvpStatus->hasBeenDeleted());
}

}  // namespace qx
