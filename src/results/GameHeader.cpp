/*
 * Builds the header from one clip, fills it with the round's data and answers taps on it. The
 * constructor scales the clip and binds badges and online lights; setup then writes names and
 * scores, has setupTopElements choose the playlist controls, and adds pictures, stars, the profile
 * tap and the unread count. Art is looked up by path in _view, and a path that finds nothing skips
 * its part. The presenter and the PvP status may each be null. _badgeFuture links the badge set-up
 * to the later move into the panels, and fitNewHighScoreMark reads the ring that setup made.
 */
#include "results/GameHeader.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/Game.h"
#include "app/loading/CachedAssetType.h"
#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/value/Json.h"
#include "party/badges/PartyBadge.h"
#include "platform/Event.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPStatus.h"
#include "quiz/QuizPresenter.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "server/IMasteryManager.h"
#include "server/ProfileId.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeView.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/MasteryStarsHelper.h"
#include "ui/helpers/OnlineStatusHelper.h"
#include "ui/helpers/SavePlaylistButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "results/ResultScreenStates.h"

namespace qx {
namespace {

constexpr const char* ME = "ME";
constexpr const char* HEADING_THEIR_TURN = "HEADING_THEIR_TURN";
constexpr const char* RESULTS_LABEL = "RESULTS_LABEL";
constexpr const char* NORMAL_FRAME = "normal";
constexpr const char* DEFAULT_FRAME = "default";
constexpr const char* NEW_MESSAGE = "newMessage";
// A long name gives up at most 4 points to fit.
constexpr int NAME_FONT_REDUCTIONS = 2;

// Null without a session as well as without a user in it, so callers test the result.
std::shared_ptr<User> currentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// A running game's answer wins. Without a game the user's own setting decides, and no user counts
// as offline.
bool isCurrentUserOnline() {
    if (Game* game = Game::current()) return game->isCurrentUserOnline();
    const auto user = currentUser();
    return user && user->getLocalSettings().userOnlineStatusShown;
}

MasteryItem masteryOf(int xp) {
    if (IMasteryManager* mastery = IMasteryManager::installed()) return mastery->getMasteryFromXp(xp);
    return MasteryItem();
}

// Grows the opponent's turn label about the middle of its field (made for a one-line score) into
// the room from under the name's line down to the stars, clear of both: centred lines sit a
// gutter below the middle of their box. False when there is no more room.
bool growTurnLabelAboutMiddle(TextField& label, const TextField* name, const DisplayObject* stars) {
    // Growing equally up and down keeps the text centred where the score would stand. With a
    // gutter of 2, a label at y 100 and 30 high has its middle at 115; name text ending at 90 and
    // stars at 150 give half = min(115 - 90 + 2, 150 - 115 - 2) = 27, so the label moves to y 88
    // and becomes 54 high.
    const double middle = label.y() + label.height() / 2;
    // The end of the name's text counts, not the end of its field. Without a name or stars the
    // label's own edge is the limit on that side.
    const double top = name ? name->y() + TextEngine::GUTTER + name->textHeight() : label.y();
    const double bottom = stars ? stars->y() : label.y() + label.height();
    const double half = std::min(middle - top + TextEngine::GUTTER, bottom - middle - TextEngine::GUTTER);
    if (2 * half <= label.height()) return false;
    label.setY(middle - half);
    label.setHeight(2 * half);
    return true;
}

}  // namespace

// _badgeFuture starts out completed, so badgeFuture() can be waited on even if setupBadges throws
// before it stores the joined future.
GameHeader::GameHeader(int quizResultState, std::shared_ptr<QuizPresenter> quizPresenter,
                       std::shared_ptr<PvPStatus> pvpStatus, std::function<void()> afterPurchaseCallback)
    : _view(ClipLibrary::instance().create(LINKAGE_NAME)),
      _quizResultState(quizResultState),
      _presenter(std::move(quizPresenter)),
      _pvpStatus(std::move(pvpStatus)),
      _afterPurchaseCallback(std::move(afterPurchaseCallback)),
      _badgeFuture(Future::completed()) {
    addChild(_view);
    setSize();
    // An exception here is logged and construction still completes. The steps run in order, so one
    // that throws also skips those after it.
    try {
        setupBadges();
        setupOnlineStatus();
        showChild("buyPlaylistSale", false);
        logFishyPlay();
    } catch (const std::exception& e) {
        Logger::caughtError(Error(std::string("[GameHeader] ") + e.what()));
    }
}

// Defined here because SavePlaylistButtonHelper is a complete type in this place; the class
// definition only declares it, which is not enough to destroy the unique_ptr.
GameHeader::~GameHeader() = default;

// --- Children

std::shared_ptr<DisplayObject> GameHeader::child(std::string_view path) const { return _view->getDescendant(path); }

// Three steps build on each other: widen the ribbon for its label, move it sideways clear of the
// edge and the share button, then lift it above the ring and the picture. It measures what is
// there at the moment of the call, so the label must already hold its final text and setup must
// have placed the ring.
void GameHeader::fitNewHighScoreMark() {
    auto mark = std::dynamic_pointer_cast<DisplayObjectContainer>(child("newHighScore"));
    if (!mark) return;
    auto label = mark->getDescendantAs<TextField>("textfield");
    auto body = mark->getChildByName("body");
    auto tail = mark->getChildByName("rightTail");
    if (!label || !body || !tail) return;
    // The field needs a gutter on both sides and one spare unit. With a gutter of 2, a text 100
    // wide in a field of 90 lacks 100 + 4 + 1 - 90 = 15. A text that fits gives zero or less, and
    // the ribbon is not narrowed.
    const double lacking = label->textWidth() + 2 * TextEngine::GUTTER + 1 - label->width();
    if (lacking > 0) {
        body->setWidth(body->width() + lacking);
        tail->setX(tail->x() + lacking);
        label->setWidth(label->width() + lacking);
        // The ribbon grew to the right only. Half of the growth, scaled into the parent's units,
        // brings its centre back: 15 at scale 1 moves it 7.5 to the left.
        mark->setX(mark->x() - lacking * mark->scaleX() / 2);
    }
    // Its tail stays on the header, a gap inside its edge.
    {
        const Rectangle box = mark->getBounds(_view.get());
        const double edge = DESIGN_WIDTH - NEW_HIGH_SCORE_EDGE_GAP;
        if (box.right() > edge) mark->setX(mark->x() - (box.right() - edge));
    }
    // Where the share button sits right above the player's picture, the mark goes left of it.
    if (!_presenter || !_presenter->isPractice()) {
        for (const char* name : {"iosShare", "androidShare"}) {
            const auto share = child(name);
            if (!share || !share->parent() || !share->visible()) continue;
            const Rectangle button = share->getBounds(_view.get());
            // Measured again for each button, because an earlier step may have moved the mark.
            const Rectangle box = mark->getBounds(_view.get());
            // A button nearer than the gap is in its way too.
            const Rectangle reach{box.x - NEW_HIGH_SCORE_MARK_GAP, box.y - NEW_HIGH_SCORE_MARK_GAP,
                                  box.width + 2 * NEW_HIGH_SCORE_MARK_GAP, box.height + 2 * NEW_HIGH_SCORE_MARK_GAP};
            // With the mark's right end at 620 and the button starting at 600, the mark moves 620
            // + 4 - 600 = 24 left and ends at 596.
            if (reach.intersects(button)) mark->setX(mark->x() - (box.right() + NEW_HIGH_SCORE_MARK_GAP - button.x));
        }
    }
    // It stands a gap above the winner's ring and the player's picture below it, never across them.
    if (mark->parent() != _view.get()) return;
    // This comes after the sideways moves, since they decide whether the mark is over the ring at
    // all. The ring is null when no winner's picture was framed, and is then skipped.
    for (const auto& below : {std::static_pointer_cast<DisplayObject>(_winnerBorder), child("profileInfo.userPicture")}) {
        if (!below || !below->parent() || !below->visible()) continue;
        const Rectangle ring = below->getBounds(_view.get());
        const Rectangle box = mark->getBounds(_view.get());
        // The mark stays where it is when it is beside the ring or starts at or below the ring's
        // middle.
        if (box.right() <= ring.x || box.x >= ring.right() || box.y >= ring.y + ring.height / 2) continue;
        // A mark ending at 60 over a ring starting at 55 goes up by 60 + 8 - 55 = 13.
        const double over = box.bottom() + NEW_HIGH_SCORE_RING_GAP - ring.y;
        if (over > 0) mark->setY(mark->y() - over);
    }
}
std::shared_ptr<TextField> GameHeader::field(std::string_view path) const { return _view->getDescendantAs<TextField>(path); }
std::shared_ptr<MovieClip> GameHeader::clip(std::string_view path) const { return _view->getDescendantAs<MovieClip>(path); }

void GameHeader::showChild(std::string_view path, bool visible) {
    if (auto c = child(path)) c->setVisible(visible);
}

// Without a translation manager the key itself is shown, and resize, center and upperCase have no
// effect. A null field is ignored, so the result of field() can be passed straight in.
void GameHeader::translateInto(const std::shared_ptr<TextField>& textField, const std::string& key, bool resize,
                               bool center, bool upperCase) {
    if (!textField) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(textField, key, {}, resize, center, upperCase);
    else
        FontManager::setFormatedText(textField, key);
}

// --- Construction

void GameHeader::setSize() {
    // Phones scale by the stage's width unless the header would then exceed its share of the
    // height; in that case scaleRatio is used. At a ratio of 1 the header is 315 high: a stage of
    // 960 allows 316.8 and keeps the ratio, one of 900 allows 297 and does not.
    const double w = UIUtils::widthScaleRatio;
    double scale = w;
    if (DeviceUtil::isTablet()) {
        const double side = DeviceUtil::isLandscape() ? UIUtils::stageWidth() : UIUtils::stageHeight();
        // With a side of 1780 and a width ratio of 1 the scale is (1780 - 500) / 640 = 2. The
        // backdrop is then 1780 / 2 = 890 design units wide and starts at (640 - 890) / 2 = -125,
        // reaching equally far past both sides.
        scale = (side - TABLET_SIDE_MARGIN * w) / DESIGN_WIDTH;
        // A side no longer than the margin gives a scale of zero or less, which must not reach the
        // division below. The negated test also catches NaN.
        if (!(scale > 0)) scale = w;
        const auto divider = child("blueDivider");
        const double bottom = divider ? divider->y() : DESIGN_HEIGHT;
        const double width = side / scale;
        _tabletBackground = std::make_shared<Shape>();
        _tabletBackground->setName("tabletBackground");
        _tabletBackground->graphics().beginFill(_presenter && _presenter->isPractice() ? PRACTICE_BACKGROUND_COLOR
                                                                                     : BACKGROUND_COLOR);
        _tabletBackground->graphics().drawRect((DESIGN_WIDTH - width) / 2, 0, width, bottom);
        _tabletBackground->graphics().endFill();
        // Index 0 puts the backdrop behind _view. As a child of the header it is scaled along with
        // it, hence its size in design units.
        addChildAt(_tabletBackground, 0);
    } else if (DESIGN_HEIGHT * w > MAX_PHONE_HEIGHT_SHARE * UIUtils::stageHeight()) {
        scale = UIUtils::scaleRatio;
    }
    if (scale > 0) {
        setScaleX(scale);
        setScaleY(scale);
    }
}

// Puts a badge view into the holder and reports through shown when its art is ready. No badge
// hides the holder; without a factory the holder stays visible but its drawn children are
// transparent.
std::shared_ptr<IPartyBadgeView> GameHeader::bindBadge(std::string_view holderPath, const PartyBadgePtr& badge,
                                                       FuturePtr& shown) {
    // Set first, so that the early returns leave a completed future and setupBadges can join the
    // two without testing them.
    shown = Future::completed();
    auto holder = _view->getDescendantAs<DisplayObjectContainer>(holderPath);
    if (!holder) return nullptr;
    if (!badge) {
        holder->setVisible(false);
        return nullptr;
    }
    holder->setVisible(true);
    for (const auto& c : holder->children()) c->setAlpha(0);
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    if (!factory) return nullptr;
    std::shared_ptr<IPartyBadgeView> view = factory->create(holder);
    if (view) shown = view->setBadge(badge);
    return view;
}

void GameHeader::setupBadges() {
    FuturePtr opponentShown, userShown;
    const PartyBadgePtr opponentBadge = _presenter ? _presenter->opponentPartyBadge() : nullptr;
    _opponentBadgeView = bindBadge("profileInfo.ribbonBadgeFriend", opponentBadge, opponentShown);
    const auto user = currentUser();
    _userBadgeView = bindBadge("profileInfo.ribbonBadge", user ? user->getHighestBadge() : nullptr, userShown);
    // moveBadgesIntoPanels waits for this joined future, so it does not measure one badge while
    // the other is still loading.
    _badgeFuture = opponentShown->join(userShown);
}

void GameHeader::setupOnlineStatus() {
    if (auto light = clip("profileInfo.onlineStatusFriend"))
        OnlineStatusHelper::setupOnlineStatus(*light, _pvpStatus && _pvpStatus->getIsOpponentOnline(),
                                              _presenter && _presenter->isOpponentFishy());
    if (auto light = clip("profileInfo.onlineStatus"))
        OnlineStatusHelper::setupOnlineStatus(*light, isCurrentUserOnline(), _presenter && _presenter->isUserFishy());
}

// The two checks are independent, so one round can log both lines. Without a quiz the summary is
// the word null.
void GameHeader::logFishyPlay() {
    if (!_presenter) return;
    const std::string trackingId = _pvpStatus ? _pvpStatus->getTrackingId() : std::string();
    const QuizPtr& quiz = _presenter->quizModel();
    const std::string summary = quiz ? Json::stringify(quiz->toObject()) : std::string("null");
    if (_presenter->isUserFishy()) {
        const auto user = currentUser();
        const bool preloading = user && user->getFlagValue("quizPreloadingEnabled").toBool();
        Logger::warn("[GameHeader] I'm fishy", std::string("preloadingEnabled:") + (preloading ? "on" : "off") + " <" +
                                                   trackingId + "> " + summary);
    }
    if (_presenter->isOpponentFishy()) Logger::warn("[GameHeader] Opponent is fishy", "<" + trackingId + "> " + summary);
}

// --- Set-up

void GameHeader::setup(bool fasterFlow, const std::shared_ptr<QuizProfilePanel>& userPanel,
                       const std::shared_ptr<QuizProfilePanel>& opponentPanel) {
    translateInto(field("profileInfo.userName"), ME);
    if (auto name = field("profileInfo.opponentName")) {
        const std::string opponent = _pvpStatus ? _pvpStatus->getOpponentName()
                                                : (_presenter ? _presenter->opponentName().value_or("") : "");
        FontManager::setFormatedText(name, QuizProfilePanel::truncateName(opponent));
        UIUtils::reduceFontSizeIfWidthTooBig(name, NAME_FONT_REDUCTIONS);
    }
    if (auto score = field("profileInfo.opponentScore")) {
        if (_quizResultState == ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT) {
            score->setMultiline(true);
            score->setWordWrap(true);
            // A label that does not fit the score's field at its size wraps in the room around it.
            const double y = score->y();
            // The drawn place is remembered because the label is enlarged before the text's final
            // size is known.
            const double height = score->height();
            // Reads the position of the stars, so it must come before setupStars, which removes
            // them for a bot.
            const bool grown = growTurnLabelAboutMiddle(*score, field("profileInfo.opponentName").get(),
                                                        child("profileInfo.opponentStars").get());
            translateInto(score, HEADING_THEIR_TURN);
            // Two lines split evenly, never one short word left under the rest.
            UIUtils::wrapEvenly(*score);
            const bool asDrawn = score->getTextFormat().size == score->defaultTextFormat().size &&
                                 score->textHeight() + TextEngine::GUTTER <= height;
            if (grown && asDrawn) {
                score->setY(y);
                score->setHeight(height);
            }
        } else {
            FontManager::setFormatedText(score, UIUtils::getFormattedNumber(_presenter ? _presenter->opponentQuizScore() : 0));
        }
    }
    if (auto score = field("profileInfo.userScore"))
        FontManager::setFormatedText(score, UIUtils::getFormattedNumber(_presenter ? _presenter->userQuizScore() : 0));
    // Written before setupTopElements, which puts the sale title into this same field when the
    // playlist is on sale.
    translateInto(field("results.playlistName"), RESULTS_LABEL);
    setupTopElements();
    if (fasterFlow) {
        // This branch skips setupPictures, so the fast flow makes no winner's ring and
        // winnerBorder() stays null.
        for (const char* name : {"profileInfo.onlineStatus", "profileInfo.onlineStatusFriend", "profileInfo.userPicture",
                                 "profileInfo.opponentPicture", "profileInfo.ribbonBadge", "profileInfo.ribbonBadgeFriend"})
            showChild(name, false);
    } else {
        setupPictures();
    }
    setupStars();
    if (userPanel && opponentPanel) moveBadgesIntoPanels(userPanel, opponentPanel);
    setupOpponentTap(opponentPanel);
    setupChat();
    if (DeviceUtil::isTablet()) stretchBlueDivider();
}

// Replaces both placeholders, then passes the winner's picture on to be framed. The opponent's
// picture is chosen in this order: bot, known opponent id, PvP id. With none of them it stays null
// and gets no ring.
void GameHeader::setupPictures() {
    const bool userVip = _presenter ? _presenter->isUserVIP() : Game::isVip();
    auto userPicture = ProfilePicture::replaceMyPicture(child("profileInfo.userPicture"),
                                                        std::string(userVip ? ProfilePicture::VIP_FRAME : NORMAL_FRAME));
    std::shared_ptr<DisplayObject> opponentPicture;
    const bool opponentVip = _presenter && _presenter->isOpponentVIP();
    // A non-empty id implies a PvP status, which is why the branch for it uses _pvpStatus
    // untested.
    const std::string opponentId = _pvpStatus ? _pvpStatus->getOpponentId() : std::string();
    if (_presenter && _presenter->isOpponentBot()) {
        opponentPicture = ProfilePicture::replaceWithBot(child("profileInfo.opponentPicture"));
        // Removed before setupChat looks for it, so a bot round shows no unread count.
        if (auto bubble = child("chatBubble")) _view->removeChild(bubble);
    } else if (!opponentId.empty()) {
        opponentPicture = ProfilePicture::replace(child("profileInfo.opponentPicture"), opponentId,
                                                  _pvpStatus->getOpponentFacebookId(),
                                                  opponentVip ? ProfilePicture::VIP_FRAME : NORMAL_FRAME, std::nullopt,
                                                  &CachedAssetType::PROFILE_MEDIUM);
    } else if (_pvpStatus) {
        opponentPicture = ProfilePicture::replaceWithPvpId(child("profileInfo.opponentPicture"), _pvpStatus->getPvpId(),
                                                           opponentVip ? ProfilePicture::VIP_FRAME : DEFAULT_FRAME);
    }
    if (_quizResultState == ResultScreenStates::QUIZ_WON_BY_USER)
        addWinnerBorder(userPicture, "profileInfo.userPicture", "profileInfo.ribbonBadge");
    else if (_quizResultState == ResultScreenStates::QUIZ_LOST_BY_USER)
        addWinnerBorder(opponentPicture, "profileInfo.opponentPicture", "profileInfo.ribbonBadgeFriend");
}

void GameHeader::addWinnerBorder(const std::shared_ptr<DisplayObject>& picture, const std::string& placeholderPath,
                                 const std::string& holderPath) {
    if (!picture || !picture->parent()) return;
    DisplayObjectContainer* area = picture->parent();
    // The picture clip stands in its placeholder's place; the placeholder gives its square.
    auto placeholder = child(placeholderPath);
    _winnerBorder = ClipLibrary::instance().create(WINNER_BORDER);
    _winnerBorder->setName("winnerBorder");
    _winnerBorder->stop();
    _winnerBorder->setMouseEnabled(false);
    _winnerBorder->setMouseChildren(false);
    const Rectangle bounds = (placeholder && placeholder->parent() == area ? placeholder : picture)->getRect(area);
    // The ring is larger than the picture in the ratio 130 to 120. A picture 96 wide gets a ring
    // of 104, placed (96 - 104) / 2 = -4 from its corner so that both share a centre.
    const double size = bounds.width * RING_SIZE / PICTURE_SIZE;
    _winnerBorder->setWidth(size);
    _winnerBorder->setHeight(size);
    _winnerBorder->setX(bounds.x + (bounds.width - size) / 2);
    _winnerBorder->setY(bounds.y + (bounds.height - size) / 2);
    area->addChild(_winnerBorder);
    // The swap puts the badge on top and the ring where the badge was. From picture 0, badge 1,
    // name 2, ring 3 it makes ring 1 and badge 3; the last step then puts the ring at 0 and the
    // picture at 1.
    if (auto holder = child(holderPath); holder && holder->parent() == area) area->swapChildren(_winnerBorder.get(), holder.get());
    // Right under the picture: the ring lies round its disc, and the badges the picture draws on
    // its edge (the bot's, a new player's, the crown) stay whole over it.
    if (area->getChildIndex(_winnerBorder) > area->getChildIndex(picture))
        area->setChildIndex(_winnerBorder, area->getChildIndex(picture));
}

// Without a quiz both masteries are worked out from 0. A bot's stars are removed instead of
// filled.
void GameHeader::setupStars() {
    const QuizPtr quiz = _presenter ? _presenter->quizModel() : nullptr;
    if (auto stars = clip("profileInfo.opponentStars")) {
        if (_presenter && _presenter->isOpponentBot()) {
            if (auto* parent = stars->parent()) parent->removeChild(stars.get());
        } else {
            MasteryStarsHelper::setup(stars, masteryOf(quiz ? quiz->getOpponentMastery() : 0), MasteryStarsHelper::CENTER,
                                      MasteryStarsHelper::NORMAL);
        }
    }
    if (auto stars = clip("profileInfo.userStars"))
        MasteryStarsHelper::setup(stars, masteryOf(quiz ? quiz->getUserMastery() : 0), MasteryStarsHelper::CENTER,
                                  MasteryStarsHelper::SHOW_ZERO_COMPLETE);
}

void GameHeader::moveBadgesIntoPanels(const std::shared_ptr<QuizProfilePanel>& userPanel,
                                      const std::shared_ptr<QuizProfilePanel>& opponentPanel) {
    // The badges may finish loading after the panels or the header are gone. Weak pointers keep
    // the callback from holding the panels alive, and the guard stops it before it touches a
    // destroyed header.
    std::weak_ptr<QuizProfilePanel> weakUser = userPanel, weakOpponent = opponentPanel;
    const Guard alive = _lifetime.guard();
    _badgeFuture->onSuccess([this, alive, weakUser, weakOpponent] {
        if (alive.expired()) return;
        const std::pair<const char*, std::shared_ptr<QuizProfilePanel>> moves[] = {
            {"profileInfo.ribbonBadge", weakUser.lock()}, {"profileInfo.ribbonBadgeFriend", weakOpponent.lock()}};
        for (const auto& [path, panel] : moves) {
            auto holder = child(path);
            auto target = panel ? panel->ribbonBadge() : nullptr;
            if (!holder || !target) continue;
            // Both sizes are read before either is set, as the ratio must come from the original
            // ones. A badge of 80 by 60 becomes 50 wide and 60 * 50 / 80 = 37.5 high. A width of 0
            // keeps the height and avoids the division.
            const double w = holder->width();
            const double h = holder->height();
            target->addChild(holder);
            holder->setX(0);
            holder->setY(0);
            holder->setWidth(PANEL_BADGE_WIDTH);
            holder->setHeight(w > 0 ? h * PANEL_BADGE_WIDTH / w : h);
        }
        // Switched on after the moves, once the badges have left the area.
        if (auto area = child("profileInfo")) area->setCacheAsBitmap(true);
    });
}

void GameHeader::setupOpponentTap(const std::shared_ptr<QuizProfilePanel>& opponentPanel) {
    if (opponentPanel) {
        opponentPanel->setMouseEnabled(true);
        _opponentTap = opponentPanel->addEventListener(MouseEvent::CLICK, [this] { openOpponentProfile(); });
        return;
    }
    auto area = _view->getDescendantAs<DisplayObjectContainer>("profileInfo");
    if (!area) return;
    // With its children closed to the mouse the area itself is the click's target, so localX is in
    // the same units as the bounds below.
    area->setMouseChildren(false);
    area->setMouseEnabled(true);
    // The area holds this listener, so the capture is a raw pointer; a shared one would make the
    // area keep itself alive.
    _opponentTap = area->addEventListener(MouseEvent::CLICK, [this, raw = area.get()](Event& event) {
        auto* mouse = dynamic_cast<MouseEvent*>(&event);
        if (!mouse) return;
        // The area need not start at 0: with bounds from -20 and a width of 600 the middle is at
        // 280, and taps up to there open the profile.
        const Rectangle bounds = raw->getBounds(raw);
        if (mouse->localX() <= bounds.x + bounds.width / 2) openOpponentProfile();
    });
}

// A bot's id opens nothing. The PvP status goes along with the request, or an empty Value without
// one.
void GameHeader::openOpponentProfile() {
    const std::string opponentId = _pvpStatus ? _pvpStatus->getOpponentId() : std::string();
    const ProfileId profileId = ProfileId::createFromId(opponentId);
    if (profileId.getIsBot()) return;
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showProfileScreen(profileId.toObject(), _pvpStatus ? Value(_pvpStatus) : Value());
}

void GameHeader::setupChat() {
    const int unread = _pvpStatus ? _pvpStatus->getUnreadMessageCount() : 0;
    if (unread <= 0) return;
    auto bubble = clip("chatBubble");
    if (!bubble || bubble->parent() != _view.get()) return;
    // The jump comes first, so that the count is written into the field of the frame now shown.
    if (bubble->frameOfLabel(NEW_MESSAGE)) bubble->gotoAndPlay(std::string_view(NEW_MESSAGE));
    if (auto count = field("chatBubble.messageBubble.textfield")) FontManager::setFormatedText(count, UIUtils::getFormattedNumber(unread));
}

void GameHeader::stretchBlueDivider() {
    auto divider = child("blueDivider");
    if (!divider || scaleX() == 0) return;
    // The stage's width in design units: 2048 at scale 2 gives 1024, starting at (640 - 1024) / 2
    // = -192. The test above keeps a zero scale out of this division.
    const double width = UIUtils::stageWidth() / scaleX();
    divider->setWidth(width);
    divider->setX((DESIGN_WIDTH - width) / 2);
}

}  // namespace qx
