// The result screen's bottom set, social request step, taps and leaving.
#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "party/logic/Party.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Tween.h"
#include "pvp/QuizController.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/QuizStateShowResults.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/BackgroundSoundPlayer.h"
#include "results/FacebookRequestSender.h"
#include "results/FastResultAnimator.h"
#include "results/GameHeader.h"
#include "results/GoldRushNextButton.h"
#include "results/GoldRushNextChallengeButton.h"
#include "results/PreviousWeekAnimator.h"
#include "results/ResultScreen.h"
#include "results/ResultScreenStates.h"
#include "results/SongResultInfoContainer.h"
#include "results/WaitingChallengeAnimator.h"
#include "server/IDailyBonusController.h"
#include "server/IGameHost.h"
#include "server/IPartyService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserStatusService.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/LargeBottomButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

using Set = ResultScreen::BottomSet;

// Null when no session proxy exists, so callers test the pointer before asking about playlists or
// double coins.
std::shared_ptr<User> resultScreenButtonsCurrentUser() {
    return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
}

// Screen units per design unit of a set. It serves as a factor and as a divisor, so a ratio that
// is zero or negative falls back to 1.
double widthScale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

// Null comes back for a null holder, a holder without children, an unknown name or a child that is
// not a text field, so one test at the caller covers all four.
std::shared_ptr<TextField> fieldOf(const DisplayObjectPtr& holder, std::string_view name) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(holder);
    return container ? std::dynamic_pointer_cast<TextField>(container->getChildByName(name)) : nullptr;
}

// Accepts a null holder, which lets lookups be nested: childOf(childOf(clip, "button"), "button")
// is null if either level is absent.
DisplayObjectPtr childOf(const DisplayObjectPtr& holder, std::string_view name) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(holder);
    return container ? container->getChildByName(name) : nullptr;
}

// Child 0 is taken as the background shape of a button or set, which carries no name to look it up
// by.
DisplayObjectPtr resultScreenButtonsFirstChild(const DisplayObjectPtr& holder) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(holder);
    return container && container->numChildren() > 0 ? container->getChildAt(0) : nullptr;
}

// The container with a set's named children: a double-coins clip's drawn view, else the set.
std::shared_ptr<DisplayObjectContainer> contentOf(const std::shared_ptr<Sprite>& set) {
    // A null set passes through as null: the cast fails and the set itself is returned, so
    // bottomContent() is null while no set is shown.
    if (auto goldRush = std::dynamic_pointer_cast<GoldRushCountdownButton>(set)) return goldRush->view();
    return set;
}

// How far a set's drawing reaches below and above its own top, in the screen's units; art that
// starts below the set's origin (the double-coins sets) is measured from where it is drawn.
struct SetExtent {
    double top = 0;
    double bottom = 0;
};
SetExtent extentOf(const std::shared_ptr<Sprite>& set) {
    if (!set) return {};
    // The bounds are in the parent's units and include the set's own y. Taking y off makes the
    // result independent of where the set stands, so a value measured while it waits below the
    // stage holds for its final place. A set at y 1000 drawn from 1030 to 1180 gives top 30 and
    // bottom 180.
    const auto r = set->getBounds(set->parent());
    return {r.y - set->y(), r.y + r.height - set->y()};
}

// On a device with a bottom safe area, a white strip under the set's background, as high as the
// margin and 1 more design unit, makes the set reach the screen's lower edge.
void addBottomStrip(const std::shared_ptr<DisplayObjectContainer>& content, const DisplayObjectPtr& background) {
    // The margin is in screen units but the strip lives inside the scaled set, hence the division.
    // With a margin of 34 and a scale of 2 the strip is 34 / 2 + 1 = 18 units high. It starts 1
    // unit above the background's edge and so reaches 17 units, or 34 on screen, past it.
    const double margin = MobileDeviceUtil::getPossibleBottomOffset();
    if (margin <= 0 || !content || !background) return;
    const auto drawn = background->getBounds(content.get());
    auto strip = std::make_shared<Shape>();
    strip->setName("bottomStrip");
    strip->graphics().beginFill(0xFFFFFF);
    strip->graphics().drawRect(0, 0, drawn.width, margin / widthScale() + 1);
    strip->graphics().endFill();
    strip->setX(drawn.x);
    // Overlaps the background by the extra unit: no seam between them.
    strip->setY(drawn.y + drawn.height - 1);
    // Directly above the background in the drawing order: it covers the edge there and stays
    // behind the buttons that are drawn later.
    content->addChildAt(strip, content->getChildIndex(background) + 1);
}

// Widens a button's shape to width in its parent's units: only its middle stretches, so that its
// rounded ends keep their shape.
void resultScreenButtonsWiden(DisplayObject& shape, double width) {
    // Measured in the shape's own units, since the scale grid is given in them. Half of the
    // shorter side counts as the rounded end: a shape of 300 by 80 keeps 40 units at both ends and
    // stretches the 220 between them.
    const Rectangle own = shape.getBounds(&shape);
    const double end = std::min(own.width, own.height) / 2;
    // A shape no wider than it is high has no middle left to stretch; it gets no grid and is
    // simply widened as a whole.
    if (own.width > 2 * end && own.height > 0)
        shape.setScale9Grid(Rectangle{own.x + end, own.y, own.width - 2 * end, own.height});
    shape.setWidth(width);
}

// Widens a button's shapes now and again on every frame it shows: the timeline puts back the
// place of a shape that enters or changes on a frame (the pressed look).
void widenOnEveryFrame(const DisplayObjectPtr& button, std::function<void(DisplayObjectContainer&)> widen,
                       const Guard& owner) {
    // The function passed in may run many times on the same button, so it has to set absolute
    // widths; one that added an amount would grow the button on every frame. Callers that need the
    // growth must measure it before this call.
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
    if (!container) return;
    widen(*container);
    auto clip = std::dynamic_pointer_cast<MovieClip>(button);
    if (!clip) return;
    // The scripts are stored in the clip itself. A strong pointer in them would make the clip own
    // itself and keep it from being freed.
    const std::weak_ptr<MovieClip> weak = clip;
    for (int i = 0; i < clip->totalFrames(); ++i)
        clip->addFrameScript(i, [weak, widen] {
            if (auto c = weak.lock()) widen(*c);
        }, owner);
}

// Moves the named children of a widened button by half of what it grew, keeping them centred.
void shiftLabels(const DisplayObjectPtr& button, double grow) {
    // Counting starts at 1 because child 0 is the widened shape, and other children named
    // "background" are widened by the caller too. With a growth of 60 the remaining children move
    // 30 to the right. A null container ends the loop before it starts.
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
    for (int i = 1; container && i < container->numChildren(); ++i) {
        const DisplayObjectPtr c = container->getChildAt(i);
        if (c->name() != "background") c->setX(c->x() + grow / 2);
    }
}

// The try-again label, one line or two at its own size, stands in the middle of its button's
// background (the field as drawn holds two lines from its top).
void centreOnItsLines(TextField& label, const DisplayObjectPtr& background) {
    // Without a background the height is worked out from the label, taking the space below it to
    // equal the space above: y 10 and height 60 give 80.
    const double room = background ? background->height() : label.y() * 2 + label.height();
    // The height has to be settled before y, which is computed from it. With a room of 100, a text
    // 36 high and a gutter of 2, the field becomes 40 high and stands at y 30. The cap at the room
    // keeps y from going negative.
    label.setHeight(std::min(room, label.textHeight() + 2 * TextEngine::GUTTER));
    label.setY(std::round((room - label.height()) / 2));
}

// The room kept between the replay label's lines and its coin, and from the button's edges, in the
// button's units.
constexpr double REPLAY_COIN_GAP = 20;
constexpr double REPLAY_EDGE = 12;

// On a widened button the replay label takes the room left of its coin (one line where it fits),
// and the label and the coin stand together in the button's middle.
void centreReplayLabelAndCoin(const DisplayObjectPtr& button, double buttonWidth) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
    auto label = container ? std::dynamic_pointer_cast<TextField>(container->getChildByName("text")) : nullptr;
    const DisplayObjectPtr coin = container ? container->getChildByName("textCoin") : nullptr;
    // The label and the coin are placed as a pair, so a button lacking one of them keeps its
    // layout.
    if (!label || !coin || container->numChildren() == 0) return;
    const Rectangle coinBox = coin->getBounds(container.get());
    // The field may grow but does not shrink below its drawn width. On a button 600 wide with a
    // coin of 80 it gets 600 - 80 - 20 - 24 = 476. The text is wrapped only after this, because
    // the line breaks depend on the width.
    label->setWidth(std::max(label->width(), buttonWidth - coinBox.width - REPLAY_COIN_GAP - 2 * REPLAY_EDGE));
    UIUtils::wrapEvenly(*label);
    centreOnItsLines(*label, container->getChildAt(0));
    // The width of the wrapped lines, not of the field, decides the centring; the field is usually
    // wider than its text.
    const double lines = label->textWidth();
    // Lines of 300, the gap of 20 and a coin of 80 make 400. On a button 600 wide the pair starts
    // at 100, the lines' middle falls at 250 and the coin's left edge at 420.
    const double start = (buttonWidth - (lines + REPLAY_COIN_GAP + coinBox.width)) / 2;
    label->setX(start + lines / 2 - label->width() / 2);
    // Moves the coin by the distance between its wanted and its present left edge, which also
    // holds for a coin whose drawing does not begin at its own x.
    coin->setX(coin->x() + start + lines + REPLAY_COIN_GAP - coinBox.x);
}

// Below this share of its size on one line, the next-game label takes two lines where they fit
// the button at a larger size.
constexpr double NEXT_GAME_ONE_LINE_SHARE = 0.8;
// The least room kept above and below a label of two lines, in the button's units.
constexpr double NEXT_GAME_LABEL_MARGIN = 14;

// Sets the label at the largest size, from size down, whose two lines fit width and height; false
// (the label left on one line) where two lines fit at no size above floor.
bool wrapNextGameLabel(TextField& label, int size, int floor, double width, double height) {
    // The format and the width are kept so that a failed try can put the label back exactly as it
    // came.
    const TextFormat before = label.getTextFormat();
    const double boxWidth = label.width();
    label.setMultiline(true);
    label.setWordWrap(true);
    // The gutters are added on both sides so that the text itself gets the full width asked for.
    label.setWidth(width + 2 * TextEngine::GUTTER);
    // The floor itself is not tried, as the label already fits on one line at that size. From 40
    // with a floor of 24, the sizes 40 down to 25 are tried, and the first that fits is the
    // largest.
    for (; size > floor; --size) {
        TextFormat format;
        format.size = size;
        label.setTextFormat(format);
        // Exactly two lines are required: a size that still needs three, or that already fits on
        // one, is passed over.
        if (label.numLines() == 2 && label.textWidth() <= width && label.textHeight() <= height) return true;
    }
    label.setMultiline(false);
    label.setWordWrap(false);
    label.setWidth(boxWidth);
    label.setTextFormat(before);
    return false;
}

}  // namespace

// --- Choosing the set

ResultScreen::BottomSet ResultScreen::chooseBottomSet(const BottomSetInputs& in) {
    // Practice is decided first and ignores the outcome and the challenge counts. An unfinished
    // home tip comes before the playlist and VIP tests, so even an owner gets the continue button
    // until it is done.
    if (in.isPractice) {
        if (!in.homeTipComplete) return Set::ContinueButton;
        if (in.ownsPlaylist || in.isVip) return Set::TryAgain;
        return Set::CreateGamePractice;
    }
    if (in.outcome == ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT) {
        // Waiting challenges win over the party offer, whatever the number of challenges.
        if (in.pendingChallenges > 0) return Set::NextChallenge;
        // The limit itself does not count: with 5 challenges the create-game set is chosen, with 6
        // the party set. Early players are never offered the party.
        if (!in.isEarly && in.challengeCount > MAX_CHALLENGES_BEFORE_PARTY) return Set::Party;
        return Set::CreateGameChallenge;
    }
    // Every outcome of a challenge other than waiting for the opponent ends here.
    return Set::Footer;
}

ResultScreen::BottomSetLabel ResultScreen::labelOf(BottomSet set, bool isInFTUE, bool canCreateGame,
                                                   bool isPreviousQuiz) {
    // Label and leave type are returned together so that the button's text and the action bindSet
    // ties to it cannot drift apart.
    switch (set) {
    case Set::ContinueButton: return {"CONTINUE_BTN", QuizStateShowResults::RETURN_TO_HOME_SCREEN};
    case Set::TryAgain: return {"PLAY_AGAIN_FOR", QuizStateShowResults::TRY_AGAIN};
    case Set::CreateGamePractice:
        return {isInFTUE ? "PLAY_ANOTHER_BTN" : "CREATE_GAME_BTN", QuizStateShowResults::CREATE_GAME};
    case Set::CreateGameChallenge:
        // The set keeps its drawing but its main button turns into a way home, so both buttons of
        // the set then lead to the home screen.
        if (!canCreateGame) return {"CONTINUE_BTN", QuizStateShowResults::RETURN_TO_HOME_SCREEN};
        return {isInFTUE ? "PICK_NEW_OPPONENT" : "CREATE_GAME_BTN", QuizStateShowResults::GO_TO_NEXT_CHALLENGE};
    case Set::NextChallenge: return {"NEXT_GAME_LABEL", QuizStateShowResults::GO_TO_NEXT_CHALLENGE};
    case Set::Party: return {"LETS_PLAY_PARTY", QuizStateShowResults::GO_TO_PARTY_LIST};
    case Set::Footer:
        return {isPreviousQuiz ? "PLAY_YOUR_TURN_LABEL" : "PICK_YOUR_PLAYLIST_LABEL", QuizStateShowResults::CONTINUE_PVP};
    case Set::None: break;
    }
    // Both strings are empty; the tap handler in bindSet matches no leave type then and does
    // nothing.
    return {};
}

ResultScreen::BottomSetInputs ResultScreen::currentInputs() const {
    // Anything that cannot be asked leaves a harmless default: no user or quiz means no owned
    // playlist, no host means no VIP, no controller means no pending challenges.
    BottomSetInputs in;
    in.isPractice = _isPractice;
    in.outcome = _quizResultState;
    in.homeTipComplete = UserStatusService::isHomeTipComplete();
    const auto user = resultScreenButtonsCurrentUser();
    const QuizPtr quiz = _presenter ? _presenter->quizModel() : nullptr;
    in.ownsPlaylist = user && quiz && user->isOwningGenreId(quiz->getPlaylistId());
    IGameHost* host = IGameHost::installed();
    in.isVip = host && host->isCurrentUserVip();
    const QuizController* controller = QuizController::instance();
    in.pendingChallenges = controller ? controller->getCachedPendingChallengeNumber() : 0;
    in.isEarly = UserCategory::isEarly();
    // The status array may hold something other than a list; asList() is then null and the count
    // stays 0, which rules out the party set.
    if (SessionProxy::exists())
        if (const Value::List* list = SessionProxy::instance().getPvpStatusArray().asList())
            in.challengeCount = static_cast<int>(list->size());
    return in;
}

// --- Building the set

void ResultScreen::createResultButtons(const FuturePtr& waitingFuture, double nextButtonDelay) {
    if (_cleanedUp) return;
    // The back key stays off while the set is built. registerBack() turns it on again for the
    // button sets; with the footer this method leaves it off.
    NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
    const Set set = chooseBottomSet(currentInputs());
    _bottomSet = set;
    std::shared_ptr<Sprite> clip = buildSet(set);
    if (!clip) return;
    if (set != Set::Footer) registerBack();
    // Placed out of sight below the stage until the set slides in.
    clip->setY(UIUtils::stageHeight());
    // The future may complete after the screen is gone. The guard is tested before _cleanedUp,
    // because that member may be read only while the screen still exists.
    const Guard alive = _setLife.guard();
    // Without a future nothing is scheduled here and the set stays parked below the stage.
    if (waitingFuture)
        waitingFuture->onSuccess([this, alive, set, nextButtonDelay] {
            if (!alive.expired() && !_cleanedUp) slideIn(set, nextButtonDelay);
        });
}

// Creates the set's clip, makes it the shown one, then binds and stretches it. The order of the
// last two depends on the set, because some layouts need the text and some texts need the layout.
std::shared_ptr<Sprite> ResultScreen::buildSet(BottomSet set) {
    const char* linkage = nullptr;
    switch (set) {
    case Set::ContinueButton: linkage = CONTINUE_BUTTON; break;
    case Set::TryAgain: linkage = TRY_AGAIN_BUTTONS; break;
    case Set::CreateGamePractice:
    case Set::CreateGameChallenge:
    case Set::NextChallenge: linkage = NEXT_CHALLENGE_BUTTONS; break;
    case Set::Party: linkage = PARTY_BUTTONS; break;
    case Set::Footer: linkage = FOOTER; break;
    case Set::None: return nullptr;
    }
    // Challenge sets show the countdown while double coins run; practice never does.
    const auto user = resultScreenButtonsCurrentUser();
    const bool goldRush = !_isPractice && user && user->goldRushActive() &&
                          (set == Set::Footer || set == Set::NextChallenge || set == Set::CreateGameChallenge);
    std::shared_ptr<Sprite> clip;
    if (goldRush && set == Set::Footer)
        clip = std::make_shared<GoldRushNextButton>();
    else if (goldRush)
        clip = std::make_shared<GoldRushNextChallengeButton>();
    else
        clip = ClipLibrary::instance().create(linkage);
    const std::shared_ptr<DisplayObjectContainer> content = contentOf(clip);
    // Returning before the members are assigned keeps the previously shown set in place when a
    // clip cannot be created.
    if (!clip || !content) return nullptr;
    // The scale comes before the stretching and centring: stretchForTablet() computes in units of
    // the scaled set, and the centring reads the clip's width on screen.
    clip->setScaleX(widthScale());
    clip->setScaleY(widthScale());
    if (set == Set::Footer) {
        // At most one of the two pointers is set. bottomClip() prefers the footer, so a footer
        // left over here would hide a new button set from the layout.
        _nextButtonAnimation = clip;
        _nextChallengeButtons.reset();
        if (auto still = std::dynamic_pointer_cast<MovieClip>(content)) still->stop();
    } else {
        _nextChallengeButtons = clip;
        _nextButtonAnimation.reset();
    }
    addChild(clip);
    // A two-button set is stretched first, so that its label is fitted to the widened button.
    const bool twoButtons = !goldRush && (set == Set::NextChallenge || set == Set::CreateGamePractice ||
                                          set == Set::CreateGameChallenge);
    if (twoButtons) stretchForTablet(set, content, true);
    bindSet(set, content, goldRush);
    // The other sets are stretched with their text in place: the footer's contents move with its
    // label, and the replay label is wrapped and centred by the width of its words.
    if (!twoButtons) stretchForTablet(set, content);
    // Added after the stretching, because the strip copies the background's width at this moment.
    if (set == Set::Footer || set == Set::Party) addBottomStrip(content, childOf(content, set == Set::Party ? "bg" : "background"));
    // Centred once stretched.
    if (set == Set::Footer) clip->setX(DeviceUtil::isTablet() ? (UIUtils::stageWidth() - clip->width()) / 2 : 0);
    // The continue button is narrower than the stage on tablets by 20 units, which this splits
    // evenly between both sides.
    if (set == Set::ContinueButton) clip->setX((UIUtils::stageWidth() - clip->width()) / 2);
    return clip;
}

// Here clip is the container with the named children, which for a double-coins set is its drawn
// view and not the sprite that was added to the screen.
void ResultScreen::bindSet(BottomSet set, const std::shared_ptr<DisplayObjectContainer>& clip, bool goldRush) {
    // With no quiz controller the player counts as able to create a game.
    const BottomSetLabel label = labelOf(set, !UserCategory::isFTUEComplete(),
                                         !QuizController::instance() ||
                                             QuizController::instance()->canShowCreateGameAfterChallenge(),
                                         _isPreviousQuiz);
    ITranslationManager* texts = UIUtils::translationManager();
    DisplayObjectPtr main;
    // The continue set has no separate button inside: the clip itself is tapped and holds the
    // text.
    if (set == Set::ContinueButton)
        main = clip;
    else if (set == Set::Party)
        main = childOf(clip, "button");
    else if (set == Set::Footer)
        main = goldRush ? childOf(clip, "button") : childOf(childOf(clip, "button"), "button");
    else
        main = childOf(clip, "nextChallengeButton");
    if (auto field = fieldOf(main, "text"); field && texts) {
        texts->setText(field, label.key, {}, set != Set::TryAgain);
        const auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(main);
        // The replay label is wrapped and centred here for phones; on tablets
        // centreReplayLabelAndCoin() does it again for the wider button.
        if (set == Set::TryAgain) {
            UIUtils::wrapEvenly(*field);
            centreOnItsLines(*field, button && button->numChildren() > 0 ? button->getChildAt(0) : nullptr);
        }
    }
    // Copied into the handler, which outlives this call and its local label.
    const std::string type = label.leaveType;
    // Routes the main button's tap by leave type rather than by set, so a create-game button that
    // was turned into a continue button goes home. The footer's type is absent because the footer
    // binds its own tap below.
    auto onMain = [this, type] {
        if (type == QuizStateShowResults::RETURN_TO_HOME_SCREEN)
            onHomeClicked();
        else if (type == QuizStateShowResults::TRY_AGAIN)
            onPlayAgainClicked();
        else if (type == QuizStateShowResults::CREATE_GAME)
            onCreateGameClicked();
        else if (type == QuizStateShowResults::GO_TO_NEXT_CHALLENGE)
            onNextChallengeClicked();
        else if (type == QuizStateShowResults::GO_TO_PARTY_LIST)
            onPartyClick();
    };
    if (set == Set::Footer) {
        if (auto button = std::dynamic_pointer_cast<MovieClip>(main)) {
            button->gotoAndStop(1);
            LargeBottomButtonHelper::setup(button);
            // The button looks pressed while the footer, its tap target, is.
            ButtonHelper::setupButton(button, clip);
        }
        // The footer as a whole is the tap target; with its children active, the tap would be
        // aimed at whatever piece lies under the finger.
        clip->setMouseChildren(false);
        addEventListenerSafe(clip, MouseEvent::CLICK, [this] { onContinueChallengeClicked(); });
        // The footer has no home button and no badge, so the rest does not concern it.
        return;
    }
    // The next-challenge set and the continue button keep their look when pressed.
    const bool pressedLook = set != Set::NextChallenge && set != Set::ContinueButton;
    if (main) {
        addEventListenerSafe(main, MouseEvent::CLICK, onMain);
        if (pressedLook) ButtonHelper::setupButton(main);
    }
    if (auto home = std::dynamic_pointer_cast<DisplayObjectContainer>(childOf(clip, "homeButton"))) {
        home->setMouseChildren(false);
        addEventListenerSafe(home, MouseEvent::CLICK, [this] { onHomeClicked(); });
        if (pressedLook) ButtonHelper::setupButton(home);
    }
    // The double-coins clip shows its countdown in place of the badge.
    if (set == Set::NextChallenge && !goldRush) renderNextChallengeBadge(std::dynamic_pointer_cast<MovieClip>(main));
    if (set == Set::Party) setupPartyBadge(main);
}

void ResultScreen::setupPartyBadge(const DisplayObjectPtr& button) {
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(childOf(button, "badge"));
    if (!holder) return;
    IPartyService* parties = IPartyService::installed();
    const std::shared_ptr<Party> party = parties ? parties->getOpenPartyImInterestedIn() : nullptr;
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    // The old view is dropped before the holder is used again for a new badge or for its plain
    // first frame.
    _partyBadgeView.reset();
    if (party && !party->badgeId().empty() && factory) {
        _partyBadgeView = factory->create(holder);
        if (_partyBadgeView) _partyBadgeView->setBadge(std::make_shared<PartyBadge>(party->badgeId(), 0, 0, 0));
        return;
    }
    // Reached without an open party of interest, without a badge id or without a factory: the
    // holder goes back to its first frame.
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(holder)) clip->gotoAndStop(1);
}

void ResultScreen::renderNextChallengeBadge(const MovieClipPtr& button) {
    if (!button) return;
    const QuizController* controller = QuizController::instance();
    const int pending = controller ? controller->getCachedPendingChallengeNumber() : 0;
    _badge = ClipLibrary::instance().create(BADGE);
    if (!_badge) return;
    auto number = fieldOf(_badge, "textfield");
    if (number) {
        number->setText(std::to_string(pending));
        // One figure is enlarged and moved 2 left, two figures are just moved 2 left, and from 100
        // on the font is reduced and the number moved 4 down.
        if (pending < 10) {
            // The badge's field centres a figure of its size on the disc.
            TextFormat format = number->getTextFormat();
            format.size = 40;
            number->setTextFormat(format);
            number->setX(number->x() - 2);
        } else if (pending <= 99) {
            number->setX(number->x() - 2);
        } else {
            UIUtils::reduceFontSizeIfWidthTooBig(number, 5);
            number->setY(number->y() + 4);
        }
    }
    // A clip's width is given in its parent's units. Dividing by the scale gives the button's own
    // units, in which the label and badge are placed; the tiny lower bound prevents a division by
    // zero.
    const double buttonWidth = button->width() / std::max(1e-9, button->scaleX());
    const double buttonHeight = button->height() / std::max(1e-9, button->scaleY());
    auto label = fieldOf(button, "text");
    const double badgeWidth = _badge->width();
    // The label and the badge share the label's room: a long label gives way to the badge, its
    // line about the same middle.
    const double room = label ? label->width() - 2 * TextEngine::GUTTER - badgeWidth - 20 : 0;
    if (label && label->textWidth() > room) {
        // The middle is noted before the font changes, since the text height used here is lost
        // afterwards.
        const double middle = label->y() + TextEngine::GUTTER + label->textHeight() / 2;
        // The size may be unset in the text's format; the field's default format and then 12 stand
        // in for it.
        const int size = label->getTextFormat().size.value_or(label->defaultTextFormat().size.value_or(12));
        UIUtils::reduceFontSizeToFitSpecifiedWidth(label, room);
        // Far smaller on one line, it takes two where the button's height holds them larger.
        const int oneLine = label->getTextFormat().size.value_or(size);
        // With a size of 50 reduced to 36, the share is under 0.8 (40), so two lines are tried
        // from 50 down to 37. If none fits, the label stays on one line at 36.
        if (oneLine < NEXT_GAME_ONE_LINE_SHARE * size)
            wrapNextGameLabel(*label, size, oneLine, room,
                              buttonHeight - 2 * NEXT_GAME_LABEL_MARGIN - 2 * TextEngine::GUTTER);
        // Fits the field to its final text, one line or two, and puts its middle back where it was
        // before the change.
        label->setHeight(label->textHeight() + 2 * TextEngine::GUTTER);
        label->setY(middle - TextEngine::GUTTER - label->textHeight() / 2);
    }
    // Measured again, as the fitting above may have changed the text's width.
    const double labelWidth = label ? label->textWidth() : 0;
    // Label, gap and badge are centred as one group. On a button 600 wide, a text of 316 and a
    // badge of 60 make 396: the label starts at 102 and the badge at 438, ending at 498 with 102
    // left over.
    const double start = (buttonWidth - (labelWidth + badgeWidth + 20)) / 2;
    if (label) {
        label->setWidth(labelWidth + 4);
        label->setX(start);
    }
    _badge->setX(start + labelWidth + 20);
    _badge->setY(buttonHeight / 2 - _badge->height() / 2);
    // As the button's last child the badge is drawn over its shapes and moves with the button.
    button->addChild(_badge);
}

void ResultScreen::stretchForTablet(BottomSet set, const std::shared_ptr<DisplayObjectContainer>& clip, bool labelRoom) {
    if (!DeviceUtil::isTablet() || !clip) return;
    // The stage's width in the set's own units: a stage of 1536 at a scale of 1.5 gives 1024.
    const double w = UIUtils::stageWidth() / widthScale();
    const Guard owner = _setLife.guard();
    if (set == Set::ContinueButton) {
        if (auto bg = resultScreenButtonsFirstChild(clip)) resultScreenButtonsWiden(*bg, w - 20);
        if (auto text = fieldOf(clip, "text")) text->setX((w - 20 - text->width()) / 2);
        return;
    }
    if (set == Set::Footer) {
        // Wider than the stage by 20 units, so that the centring in buildSet() can leave some of
        // it hanging over both edges.
        if (auto bg = childOf(clip, "background")) bg->setWidth(w + 20);
        // The plain footer holds its large button one level deeper than the double-coins one.
        DisplayObjectPtr button = childOf(clip, "button");
        if (auto inner = childOf(button, "button")) button = inner;
        // Every shape of the button (its shadow and face) spans the new width.
        widenOnEveryFrame(button, [width = w - 20](DisplayObjectContainer& shapes) {
            for (int i = 0; i < shapes.numChildren(); ++i) {
                const DisplayObjectPtr c = shapes.getChildAt(i);
                // Text fields and the icon are left out: they are moved below to stay beside the
                // centred label, while stretching would distort them.
                if (!std::dynamic_pointer_cast<TextField>(c) && c->name() != "icon") resultScreenButtonsWiden(*c, width);
            }
        }, owner);
        if (auto text = fieldOf(button, "text")) {
            // The label is centred on the new width and the icon and expiry text move by the same
            // distance, which keeps the spacing between them.
            const double moved = (w - 20 - text->width()) / 2 - text->x();
            text->setX(text->x() + moved);
            for (const char* name : {"icon", "expirationText"})
                if (auto c = childOf(button, name)) c->setX(c->x() + moved);
        }
        return;
    }
    auto home = childOf(clip, "homeButton");
    auto main = childOf(clip, set == Set::Party ? "button" : "nextChallengeButton");
    if (set == Set::Party)
        if (auto bg = childOf(clip, "bg")) bg->setWidth(w);
    if (auto bg = resultScreenButtonsFirstChild(home)) {
        // Read before the widening; afterwards the background has its new width and the difference
        // would be 0.
        const double grow = w / 4 - bg->width();
        widenOnEveryFrame(home, [width = w / 4](DisplayObjectContainer& button) {
            if (button.numChildren() > 0) resultScreenButtonsWiden(*button.getChildAt(0), width);
        }, owner);
        shiftLabels(home, grow);
    }
    // The main button begins 10 units right of the widened home button. At a width of 1024 the
    // home button takes 256 and the main one 768 - 30 = 738; with the gap that is 1004, which
    // leaves 20 for the outer edges.
    if (main && home) main->setX(home->x() + w / 4 + 10);
    if (auto bg = resultScreenButtonsFirstChild(main)) {
        const double grow = w * 3 / 4 - 30 - bg->width();
        // Its first child and any other background of the double-coins button.
        widenOnEveryFrame(main, [width = w * 3 / 4 - 30](DisplayObjectContainer& button) {
            for (int i = 0; i < button.numChildren(); ++i)
                if (i == 0 || button.getChildAt(i)->name() == "background") resultScreenButtonsWiden(*button.getChildAt(i), width);
        }, owner);
        auto label = labelRoom ? fieldOf(main, "text") : nullptr;
        // The field takes the whole growth and keeps its left edge, so its middle moves by half of
        // it. The other children move by that half below, which keeps them in line with the label.
        if (label) label->setWidth(label->width() + grow);
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(main);
        for (int i = 1; label && container && i < container->numChildren(); ++i)
            if (const DisplayObjectPtr c = container->getChildAt(i); c != label && c->name() != "background")
                c->setX(c->x() + grow / 2);
        // Also taken when the label was asked for but not found, so the children are centred in
        // either case.
        if (!label) shiftLabels(main, grow);
        // Replaces the plain shift for the replay set: the coin's place depends on how the words
        // wrap in the new width.
        if (set == Set::TryAgain) centreReplayLabelAndCoin(main, w * 3 / 4 - 30);
    }
}

double ResultScreen::finalTop(BottomSet set, const std::shared_ptr<Sprite>& clip) const {
    const double h = UIUtils::stageHeight();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    // The safe-area margin is not taken off here, because the strip already counts in the clip's
    // height and fills it. The extra 1 lets the footer reach just past the stage's lower edge.
    if (set == Set::Footer) return h - clip->height() + 1;
    if (set == Set::Party) {
        auto bg = resultScreenButtonsFirstChild(contentOf(clip));
        // Measured by the background alone, so the strip hangs below into the margin. With a stage
        // of 1920, a background of 200, a scale of 1.5 and a margin of 40 the set ends at 1920 -
        // 300 - 40 = 1580.
        return h - (bg ? bg->height() : 0) * widthScale() - bottom;
    }
    // The lowest drawn point, not the clip's height, is set on the margin's edge; art that starts
    // below the set's origin would otherwise end too low.
    return h - extentOf(clip).bottom - bottom;
}

double ResultScreen::bottomSetTop() const {
    const std::shared_ptr<Sprite> clip = bottomClip();
    if (!clip) return UIUtils::stageHeight();
    // Uses the final place instead of the present y, so the rows can be laid out while the set is
    // still waiting below the stage.
    return finalTop(_bottomSet, clip) + extentOf(clip).top;
}

void ResultScreen::slideIn(BottomSet set, double nextButtonDelay) {
    std::shared_ptr<Sprite> clip = bottomClip();
    if (!clip) return;
    const double target = finalTop(set, clip);
    const Guard owner = _setLife.guard();
    if (set == Set::Footer) {
        // The footer alone follows the delay passed in; the party set waits a fixed 0.8 seconds
        // and the remaining sets have their own timing.
        Tween::to(clip, 0.8, {{"y", target}}, {.delay = nextButtonDelay, .ease = "popUp", .owner = owner});
    } else if (set == Set::Party) {
        Tween::to(clip, 0.8, {{"y", target}}, {.delay = 0.8, .ease = "popUp", .owner = owner});
    } else {
        const std::weak_ptr<Sprite> weak = clip;
        // One frame passes first, then half a second of delay and half a second of movement. The
        // clip is held weakly, so a set replaced in the meantime is not kept alive by the pending
        // call.
        Tween::delayedCall(
            1,
            [weak, target, owner] {
                if (auto c = weak.lock())
                    Tween::to(c, 0.5, {{"y", target}}, {.delay = 0.5, .ease = "linear", .owner = owner});
            },
            {.useFrames = true, .owner = owner});
    }
}

void ResultScreen::registerBack() {
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    // The old callback goes first: when a set is built again, two registered callbacks would both
    // answer one press of the back key.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { onHomeClicked(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
}

// --- The header

void ResultScreen::createGameHeader() {
    // Does nothing once a header exists, and there is nothing to show in it without a presenter.
    if (_gameResultHeader || !_presenter) return;
    _gameResultHeader = std::make_shared<GameHeader>(_quizResultState, _presenter, _pvpStatus);
    _gameResultHeader->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (const auto& view = _gameResultHeader->view()) view->stop();
    setupGameHeaderButtons(false);
    _gameResultHeader->setup(false);
}

void ResultScreen::setupGameHeaderButtons(bool fastResult) {
    if (!_gameResultHeader) return;
    // On the fast path the score and the buttons are brought in at once instead of by the header's
    // timeline.
    if (fastResult) {
        showNewHighScore();
        showChatShareButtons();
        return;
    }
    // Hidden until the chat and share frame is reached. In practice, or before the first-time
    // experience is complete, no script is set for that frame and nothing in this method shows
    // them again.
    for (const char* name : {"chatBubble", "iosShare", "androidShare"})
        if (auto child = _gameResultHeader->child(name)) child->setAlpha(0);
    const MovieClipPtr& view = _gameResultHeader->view();
    if (!view) return;
    const Guard alive = _lifetime.guard();
    // Frame scripts count from 0.
    if (!_isPractice && UserCategory::isFTUEComplete())
        view->addFrameScript(CHAT_SHARE_FRAME - 1, [this] { if (!_cleanedUp) showChatShareButtons(); }, alive);
    view->addFrameScript(HIGH_SCORE_FRAME - 1, [this] { if (!_cleanedUp) showNewHighScore(); }, alive);
    // The script is stored in the view and so must not own it, or the view would keep itself
    // alive.
    const std::weak_ptr<MovieClip> weak = view;
    view->addFrameScript(HEADER_STOP_FRAME - 1, [weak] {
        if (auto v = weak.lock()) v->stop();
    }, alive);
}

// --- The social request step

void ResultScreen::playWaitingChallengeAnimation(std::function<void()> doneCallback) {
    // Practice has no opponent to notify; the caller's next step runs at once.
    if (_isPractice) {
        if (doneCallback) doneCallback();
        return;
    }
    _doneFacebookRequestFlowCallback = std::move(doneCallback);
    _requestSender = std::make_shared<FacebookRequestSender>(
        _pvpStatus, _presenter, std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this()));
    const Guard alive = _lifetime.guard();
    // Subscribed before the request is started further down, so that the handler is in place when
    // the answer comes.
    _requestSender->future()->onResult([this, alive](const Either& result) {
        if (alive.expired() || _cleanedUp) return;
        exitSendingAnimationAfterRequest(result.getRight());
    });
    _sendingChallengeAnimator = std::make_shared<WaitingChallengeAnimator>(
        _requestSender, std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this()), lowScreenDetected());
    _sendingChallengeAnimator->playAnimation({});
    _sendingChallengeAnimator->startFacebookRequest();
}

void ResultScreen::exitSendingAnimationAfterRequest(const Value& data) {
    // The result is announced before the animation leaves. The next step is handed to the
    // animator's exit, or run directly when there is no animator.
    dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::FACEBOOK_REQUEST_SENT, data));
    auto done = std::move(_doneFacebookRequestFlowCallback);
    if (_sendingChallengeAnimator)
        _sendingChallengeAnimator->exitOut(done);
    else if (done)
        done();
}

// --- Taps

void ResultScreen::onHomeClicked() {
    // Reached from the home button, from main buttons that lead home, and from the back key, so it
    // cannot count on a tap having happened.
    stopSocialOnLeave();
    UIUtils::playClick();
    setMouseEnabled(false);
    setMouseChildren(false);
    playEnvelopeAnimation(QuizStateShowResults::RETURN_TO_HOME_SCREEN);
}

void ResultScreen::onPlayAgainClicked() {
    stopSocialOnLeave();
    UIUtils::playClick();
    setMouseEnabled(false);
    setMouseChildren(false);
    playEnvelopeAnimation(QuizStateShowResults::TRY_AGAIN);
}

void ResultScreen::onCreateGameClicked() {
    stopSocialOnLeave();
    UIUtils::playClick();
    setMouseEnabled(false);
    setMouseChildren(false);
    playEnvelopeAnimation(QuizStateShowResults::CREATE_GAME);
}

void ResultScreen::onNextChallengeClicked() {
    stopSocialOnLeave();
    UIUtils::playClick();
    setMouseEnabled(false);
    setMouseChildren(false);
    playEnvelopeAnimation(QuizStateShowResults::GO_TO_NEXT_CHALLENGE);
}

void ResultScreen::onPartyClick() {
    stopSocialOnLeave();
    UIUtils::playClick();
    // Leaves the mouse switch to transitionToNewState(), which turns input off first thing for
    // every leave type.
    playEnvelopeAnimation(QuizStateShowResults::GO_TO_PARTY_LIST);
}

// Plays nothing itself: the leave type goes straight on to the transition.
void ResultScreen::playEnvelopeAnimation(const std::string& type) { transitionToNewState(type); }

void ResultScreen::onContinueChallengeClicked() {
    // A second tap while the rows are still sliding in would otherwise queue a second exit.
    if (_footerTapped || _cleanedUp) return;
    stopSocialOnLeave();
    UIUtils::playClick();
    _footerTapped = true;
    const Guard alive = _lifetime.guard();
    auto go = [this, alive] {
        if (!alive.expired() && !_cleanedUp) exitGameResultAnimation();
    };
    // The exit moves the rows from where they stand, so it waits until their slide in has
    // finished.
    if (!_slideInQuestionFuture || _slideInQuestionFuture->isComplete())
        go();
    else
        _slideInQuestionFuture->onSuccess(go);
}

// --- Continue exit

void ResultScreen::exitGameResultAnimation() {
    // Decided before the exit starts and carried into the step that runs after it.
    const bool weekClosed = isPreviousQuizCountingForPreviousWeek() && _showWeeklyMatchup;
    playExitAnimation([this, weekClosed] {
        if (!weekClosed) {
            transitionToNewState(QuizStateShowResults::CONTINUE_PVP);
            return;
        }
        // When the earlier round belonged to a week that has closed, the top bar, fresh music and
        // the week's animation come first, and the leave is sent from the animation's end.
        initTopBar();
        if (_player) _player->stop();
        fadeInBackgroundMusic();
        playNewWeekAnimation([this] { transitionToNewState(QuizStateShowResults::CONTINUE_PVP); });
    });
}

void ResultScreen::playExitAnimation(std::function<void()> step) {
    const Guard owner = _lifetime.guard();
    for (const auto& panel : {_userPanel, _opponentPanel})
        if (panel) panel->setVisible(false);
    Tween::to(_scrollContainer, EXIT_DURATION, {{"alpha", 0}}, {.owner = owner});
    if (_gameResultHeader) _gameResultHeader->setVisible(false);
    // The set is hidden before the pointers are dropped, as bottomClip() finds nothing afterwards.
    // From then on the layout methods report no bottom set.
    if (auto set = bottomClip()) set->setVisible(false);
    _nextButtonAnimation.reset();
    _nextChallengeButtons.reset();
    // All rows drop by a full stage height, which keeps their spacing and takes them off the
    // screen.
    const double drop = UIUtils::stageHeight();
    for (const auto& row : _songInfoPanels)
        Tween::to(row, EXIT_DURATION, {{"y", row->y() + drop}}, {.ease = "linear", .owner = owner});
    // A separate timed call and not the end of a tween, so the step still follows when there are
    // no rows.
    Tween::delayedCall(EXIT_DURATION, std::move(step), {.owner = owner});
}

// --- Leaving

void ResultScreen::transitionToNewState(const std::string& type) {
    // 1.
    setMouseEnabled(false);
    setMouseChildren(false);
    _stageColourRemoved.disconnect();
    // 2. to 4.
    if (!_hasDispatchedEvent) {
        // Set before anything is dispatched, so a second leave, for example by the back key,
        // cannot send another event. It also covers the time spent on the daily-bonus screen.
        _hasDispatchedEvent = true;
        // Going home and continuing the challenge never lead through the daily bonus.
        const bool mayDetour = type == QuizStateShowResults::TRY_AGAIN || type == QuizStateShowResults::CREATE_GAME ||
                               type == QuizStateShowResults::GO_TO_NEXT_CHALLENGE ||
                               type == QuizStateShowResults::GO_TO_PARTY_LIST;
        const IDailyBonusController* bonus = IDailyBonusController::installed();
        const std::optional<int> day = bonus ? bonus->rewardToGrantFullDayIndex() : std::nullopt;
        ScreenManager* manager = ScreenManager::installedManager();
        // The order of the tests matters: showDailyBonusScreen() acts as well as answers, so it is
        // called last, once a nonzero day index and a manager are known. If it returns false the
        // screen leaves directly.
        if (mayDetour && day && *day != 0 && manager && manager->showDailyBonusScreen(true)) {
            // The change that brought the daily-bonus screen is past; the next one leaves it.
            const std::weak_ptr<Object> self = weak_from_this();
            // The listener holds the screen weakly and keeps the leave type, which is sent when
            // the player moves on from the bonus; if the screen is gone by then, nothing happens.
            _screenChangeListener = manager->onCurrentScreenHasChanged().addOnce([self, type] {
                if (auto screen = std::dynamic_pointer_cast<ResultScreen>(self.lock())) screen->dispatchLeave(type);
            });
        } else {
            dispatchLeave(type);
        }
    }
    // 5.
    if (_sendingChallengeAnimator) _sendingChallengeAnimator->completeDurationLog();
}

void ResultScreen::dispatchLeave(const std::string& type) {
    // The dispatch may destroy the screen: keep it alive until it returns.
    auto keep = shared_from_this();
    // The screen is cleaned up before listeners hear of the leave, since they may build the next
    // screen during the dispatch.
    cleanUp();
    dispatchEvent(type);
}

// --- Layout values

int ResultScreen::getQuestionTargetHeight() const {
    double h = UIUtils::stageHeight();
    // Tablets can be turned, so the shorter side is used and rows keep their height in both
    // positions. For 2048 by 1536 with no margins that is 1536 / 8.5, cut to 180.
    if (DeviceUtil::isTablet()) h = std::min<double>(UIUtils::stageWidth(), UIUtils::stageHeight());
    h -= MobileDeviceUtil::getPossibleTopOffset() + MobileDeviceUtil::getPossibleBottomOffset();
    return static_cast<int>(h / QUESTION_HEIGHT_PERCENT);
}

double ResultScreen::getFooterHeight() const {
    if (_nextButtonAnimation) return _nextButtonAnimation->height();
    if (!_nextChallengeButtons) return 0;
    const auto first = resultScreenButtonsFirstChild(contentOf(_nextChallengeButtons));
    // A child's height is in the set's units and is scaled to match the other heights here.
    const double firstHeight = first ? first->height() * widthScale() : 0.0;
    // The party set's background spans it (its strip hangs below); in the other sets the first
    // child spans the set unless the drawing reaches past it.
    if (_bottomSet == Set::Party) return firstHeight;
    const SetExtent extent = extentOf(_nextChallengeButtons);
    // The larger of the two: drawing that reaches past the first child is counted, so the rows
    // above do not run into it.
    return std::max(firstHeight, extent.bottom - extent.top);
}

std::shared_ptr<DisplayObjectContainer> ResultScreen::bottomContent() const { return contentOf(bottomClip()); }

bool ResultScreen::isGoldRushSet() const {
    return std::dynamic_pointer_cast<GoldRushCountdownButton>(bottomClip()) != nullptr;
}

// The clip's plain height on screen, without the corrections getFooterHeight() makes; 0 while the
// footer or nothing is shown.
double ResultScreen::nextChallengeButtonHeight() const { return _nextChallengeButtons ? _nextChallengeButtons->height() : 0; }

int ResultScreen::actionBottomButtonYPosition() const {
    if (!bottomClip()) return UIUtils::stageHeight();
    // With a stage of 1920, a set of 300 and margins of 60 above and 40 below this gives 1520.
    // Without a set the stage height is returned with no margins taken off.
    return static_cast<int>(UIUtils::stageHeight() - getFooterHeight() - MobileDeviceUtil::getPossibleTopOffset() -
                            MobileDeviceUtil::getPossibleBottomOffset());
}

}  // namespace qx
