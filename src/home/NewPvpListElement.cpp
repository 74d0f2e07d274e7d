/*
 * Shows one challenge as a row of a home list, built from a library clip over a background bitmap.
 * setModel drives it: it lets go of the previous challenge, sets the name, picture, profile and
 * time, then decides a state from the challenge and renders it. The labels and scores share one
 * line, so placing the action label places its neighbours again, from positions recorded off the
 * art and not from where they last stood. Profile replies, chat updates and picture downloads come
 * later and are tied to the row or to its current challenge. Changes to the look set a dirty flag,
 * and toBitmap redraws the row's snapshot only when that flag is set.
 */
#include "home/NewPvpListElement.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "core/native/DeviceUtil.h"
#include "core/util/TimeUtil.h"
#include "platform/InstanceResets.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BlendMode.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Matrix.h"
#include "platform/display/Shape.h"
#include "platform/text/TextEngine.h"
#include "pvp/PvPStatus.h"
#include "pvp/PvpListElementStates.h"
#include "server/IChatController.h"
#include "server/IPvPController.h"
#include "server/ProfileService.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {

bool NewPvpListElement::USE_BITMAP_OPTIMIZATION = false;

namespace {

const InstanceResets::Registration resetSnapshotMode(InstanceResets::Game,
                                                     [] { NewPvpListElement::USE_BITMAP_OPTIMIZATION = false; });

using States = PvpListElementStates;

constexpr double BACKGROUND_X = -320;
constexpr double BACKGROUND_Y = -74.1;
constexpr const char* VIP_LOOK = "vip";
constexpr const char* NORMAL_LOOK = "grey";
// What the new challenge's label keeps from the end of the name and the time beside it.
constexpr double NEW_LABEL_GAP = 24;

// Null while no game is current, so callers test the result before they use it.
AssetCacheManager* assetCache() {
    Game* game = Game::current();
    return game ? game->assetCacheManager().get() : nullptr;
}

// Without a translation manager the raw key is shown, and values, resize and center have no
// effect.
void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {},
             bool resize = true, bool center = true) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize, center);
    else
        field->setText(key);
}

void show(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

// Where a one-line field's ink starts and ends in its parent, by its alignment.
std::pair<double, double> rowInkSpan(const TextField& field) {
    const double ink = field.textWidth();
    // The first character's own alignment wins over the field's default, and left is taken when
    // neither is set. A centred ink of 30 in a box of 80 at x 100 spans 125 to 155.
    const TextAlign align = field.getTextFormat(0).align.value_or(field.defaultTextFormat().align.value_or(TextAlign::Left));
    const double start = align == TextAlign::Right    ? field.x() + field.boxWidth() - TextEngine::GUTTER - ink
                         : align == TextAlign::Center ? field.x() + (field.boxWidth() - ink) / 2
                                                      : field.x() + TextEngine::GUTTER;
    return {start, start + ink};
}

}  // namespace

NewPvpListElement::NewPvpListElement(BitmapDataPtr backgroundBitmapData)
    : _view(ClipLibrary::instance().create(LINKAGE_NAME)),
      _backgroundImage(std::make_shared<Bitmap>(std::move(backgroundBitmapData), true)) {
    _backgroundImage->setX(BACKGROUND_X);
    _backgroundImage->setY(BACKGROUND_Y);
    addChild(_backgroundImage);
    addChild(_view);
    setMouseChildren(false);
    // The scores stay on one line, so that more digits widen the measured text, which placeScores
    // then gives room to, and do not wrap.
    for (const char* score : {"userScore", "opponentScore"})
        if (auto f = field(score)) {
            f->setMultiline(false);
            f->setWordWrap(false);
        }
    // The drawn positions are recorded once, before any placing. Later placing starts from them
    // each time, so repeated calls do not add up to a drift.
    if (auto f = field("userScore")) _userScoreArt = {f->x(), f->boxWidth()};
    if (auto f = field("opponentScore")) _opponentScoreArt = {f->x(), f->boxWidth()};
    if (auto f = field("newChallenge")) _newLabelArt = {f->x(), f->boxWidth()};
    if (auto indicator = child("winLoseStatus")) _indicatorArtX = indicator->x();
    if (auto name = field("userName")) _nameTextProperties = std::make_unique<TextFieldProperties>(name, false);
    adjustLayout();
}

NewPvpListElement::~NewPvpListElement() { releasePictureDownload(); }

DisplayObjectPtr NewPvpListElement::child(std::string_view path) const { return _view->getDescendant(path); }

std::shared_ptr<TextField> NewPvpListElement::field(std::string_view path) const {
    return _view->getDescendantAs<TextField>(path);
}

// --- The challenge

void NewPvpListElement::setModel(const std::shared_ptr<PvPStatus>& status) {
    // The old observer goes first, while _pictureUrl still names its download. A null status
    // empties the row for the pool and returns early, leaving the picture on it for a possible
    // return of the same opponent.
    releasePictureDownload();
    // A row pooled off a game keeps its picture until it is given another one.
    const bool keepPicture = !status || pictureStillShows(*status);
    if (!keepPicture) {
        if (_picture) _picture->removeChildren();
        _pictureSource.reset();
    }
    // Expires the guards held by profile requests of the previous challenge, so a late reply
    // cannot write into this one. It has to come before fetchProfile takes a new guard.
    _modelLife.end();
    _pvpStatus = status;
    discardSnapshot();
    if (!status) {
        _chat.disconnect();
        _profileSummary.reset();
        return;
    }
    // The row may last have shown an ended game, which hid its usual fields and showed the widgets
    // in their place. What is not turned back here is set again by the rendering of the new state.
    setEndedGameWidgetsVisible(false);
    show(child("userName"), true);
    _isInDeleteMode = false;
    show(child("timeStamp"), true);
    show(child("newChallenge"), false);

    // The field returns to its recorded properties before another name is formatted, so the
    // formatting of the earlier name does not carry over. The same name is left as it stands.
    if (auto name = field("userName"); name && name->text() != status->getOpponentName()) {
        if (_nameTextProperties) _nameTextProperties->resetTextField();
        FontManager::setFormatedText(name, status->getOpponentName());
    }

    if (keepPicture) {
        // A download dropped while the row was pooled (still waiting for a stream) is asked for again.
        if (!observePicture(_pictureSource->url) && !pictureArrived()) loadOpponentPicture(*status);
    } else {
        replacePicture(status->getIsOpponentVip());
        loadOpponentPicture(*status);
    }

    // Comes before the state is rendered: a cached profile is applied at once and may replace the
    // picture, and the rendering then dims or restores the one that stays.
    fetchProfile();

    if (auto dot = std::dynamic_pointer_cast<MovieClip>(child("onlineStatus")))
        dot->gotoAndStop(status->getIsOpponentOnline() ? "online" : "offline");
    refreshTimestamp();
    if (auto nudged = field("nudgedText")) {
        // Provisional: the nudge, waiting and ended states hide this text again in renderState, so
        // it can remain only on a row to accept or play.
        nudged->setVisible(status->getHasBeenNudged());
        setText(nudged, "NUDGED_LABEL");
    }
    // The state has to be settled before rendering, and the rendering done before adjustLayout,
    // whose move to another orientation places the action label by that state.
    decideState();
    renderState();
    adjustLayout();
    setCacheAsBitmap(true);
}

// A set _pictureUrl means that an observer may be registered under it. It is cleared even when
// there is no cache left to tell, so a second call does nothing.
void NewPvpListElement::releasePictureDownload() {
    if (!_pictureUrl) return;
    if (AssetCacheManager* cache = assetCache()) cache->removeFileLoaderObserver(*_pictureUrl, _pictureObserver);
    _pictureUrl.reset();
}

// True only if the opponent, the VIP look and the resolved address all equal those of the picture
// on the row. An empty opponent id never matches, since pictures found by challenge id record no
// source.
bool NewPvpListElement::pictureStillShows(const PvPStatus& status) const {
    if (!_pictureSource || !_picture || status.getOpponentId().empty() ||
        _pictureSource->opponentId != status.getOpponentId() || _pictureSource->vip != status.getIsOpponentVip())
        return false;
    const std::string& address = status.getOpponentPicUrl();
    const auto source = PictureManager::getUserPictureUrl(
        status.getOpponentId(), address.empty() ? std::nullopt : std::optional<std::string>(address),
        &CachedAssetType::PROFILE_MEDIUM);
    return source && *source == _pictureSource->address;
}

void NewPvpListElement::replacePicture(bool vip) {
    const DisplayObjectPtr placeholder = _picture ? std::static_pointer_cast<DisplayObject>(_picture) : child("picture");
    if (!placeholder) return;
    // The listener on the old picture goes before the new picture takes its place. In bitmap mode
    // the new one reports additions, because pixels that arrive after a snapshot was drawn make
    // that snapshot stale.
    _pictureAdded.disconnect();
    _picture = ProfilePicture::createDefaultClip(placeholder, vip ? VIP_LOOK : NORMAL_LOOK);
    if (_picture && USE_BITMAP_OPTIMIZATION) {
        _pictureAdded = _picture->addEventListener(DisplayEventType::ADDED, [this] { markDirty(); }, _life);
    }
}

// With an opponent id the picture is looked up by user, and its source is recorded for
// pictureStillShows. Without one it is looked up by challenge and no source is recorded, so the
// next setModel builds the picture anew. The placeholder must already be in place, as the pixels
// go into its child named "picture".
void NewPvpListElement::loadOpponentPicture(const PvPStatus& status) {
    const DisplayObjectPtr holder = _picture ? _picture->getChildByName("picture") : nullptr;
    std::optional<std::string> url;
    if (!status.getOpponentId().empty()) {
        const std::string& address = status.getOpponentPicUrl();
        const std::optional<std::string> given = address.empty() ? std::nullopt : std::optional<std::string>(address);
        url = PictureManager::loadUserPicture(status.getOpponentId(), given, UIUtils::loadPicture(PICTURE_SIZE), holder,
                                              &CachedAssetType::PROFILE_MEDIUM);
        const auto source = PictureManager::getUserPictureUrl(status.getOpponentId(), given, &CachedAssetType::PROFILE_MEDIUM);
        if (url && source && _picture)
            _pictureSource = PictureSource{status.getOpponentId(), *source, status.getIsOpponentVip(), *url};
    } else {
        url = PictureManager::loadPvpPicture(status.getPvpId(), UIUtils::loadPicture(PICTURE_SIZE), holder,
                                             &CachedAssetType::PROFILE_MEDIUM);
    }
    observePicture(url);
}

// Arrival is read from the display tree: the holder has a Bitmap among its direct children once
// pixels are shown.
bool NewPvpListElement::pictureArrived() const {
    const auto holder =
        _picture ? std::dynamic_pointer_cast<DisplayObjectContainer>(_picture->getChildByName("picture")) : nullptr;
    if (!holder) return false;
    for (const DisplayObjectPtr& c : holder->children())
        if (std::dynamic_pointer_cast<Bitmap>(c)) return true;
    return false;
}

// Remembers the address even when the cache does not take the observer, so setProfile knows that a
// picture was asked for. The result is true only if the cache took the observer; no address clears
// the memory and gives false.
bool NewPvpListElement::observePicture(const std::optional<std::string>& url) {
    _pictureUrl = url;
    if (!url) return false;
    AssetCacheManager* cache = assetCache();
    return cache && cache->addFileLoaderObserver(*url, _pictureObserver);
}

// Needs a challenge. A cached profile is applied before this returns, an empty opponent id gives
// no profile, and otherwise the answer comes through the batched request.
void NewPvpListElement::fetchProfile() {
    const std::string opponent = _pvpStatus->getOpponentId();
    if (ProfileSummaryPtr cached = opponent.empty() ? nullptr : ProfileService::instance().getCachedProfile(opponent)) {
        setProfile(cached);
        return;
    }
    if (opponent.empty()) {
        setProfile(nullptr);
        return;
    }
    // A reply for an opponent that the row no longer shows is dropped with the challenge.
    const Guard current = _modelLife.guard();
    ProfileService::instance()
        .getProfileBatched(opponent)
        ->onSuccess([this, current](const Value& summary) {
            if (!current.expired()) setProfile(summary.as<ProfileSummary>());
        })
        ->onError([this, current] {
            if (!current.expired()) setProfile(nullptr);
        });
}

void NewPvpListElement::setProfile(const ProfileSummaryPtr& given) {
    ProfileSummaryPtr profile = given;
    // A profile of some other opponent counts as none. A null profile also ends the chat
    // subscription, whereas the one already held returns early and keeps it.
    if (!_pvpStatus || (profile && profile->id() != _pvpStatus->getOpponentId())) profile.reset();
    if (profile == _profileSummary) return;
    _chat.disconnect();
    _profileSummary = profile;
    if (!profile) return;
    followChat();
    refreshUnreadCount();
    // The profile's picture is a fallback, used only when the challenge led to no address. The
    // recorded source is dropped with it, so this picture is not taken for the challenge's own
    // when the row is reused.
    if (!_pictureUrl && profile->pictureUrl() && !profile->pictureUrl()->empty()) {
        _pictureSource.reset();
        replacePicture(profile->vipActive());
        const DisplayObjectPtr holder = _picture ? _picture->getChildByName("picture") : nullptr;
        observePicture(PictureManager::loadPlayerPicture(profile->id().value_or(""), *profile->pictureUrl(),
                                                         UIUtils::loadPicture(PICTURE_SIZE), holder,
                                                         &CachedAssetType::PROFILE_MEDIUM));
        markDirty();
    }
}

// Without a chat controller or a chat there is nothing to subscribe to, and the badge keeps the
// count that setProfile reads right after this call. The subscription is bound to the row's life.
void NewPvpListElement::followChat() {
    const IChatController* chats = IChatController::installed();
    if (!chats || !_pvpStatus) return;
    if (VonoModelPtr chat = chats->chatWith(_pvpStatus->getOpponentId()))
        _chat = chat->updated().add([this](const VonoModelPtr&) { refreshUnreadCount(); }, _life);
}

void NewPvpListElement::refreshUnreadCount() {
    auto badge = std::dynamic_pointer_cast<MovieClip>(child("chatStatus"));
    if (!badge) return;
    const int unread = _pvpStatus ? _pvpStatus->getUnreadMessageCount() : 0;
    if (unread <= 0) {
        // Hiding a badge that is already hidden changes no pixels, so the snapshot stays valid.
        if (badge->visible()) markDirty();
        badge->setVisible(false);
        return;
    }
    badge->setVisible(true);
    badge->gotoAndStop("newMessage");
    if (auto text = badge->getDescendantAs<TextField>("text")) {
        const std::string count = std::to_string(unread);
        if (text->text() != count) text->setText(count);
    }
    markDirty();
}

void NewPvpListElement::refreshTimestamp() {
    auto time = field("timeStamp");
    if (!time || !_pvpStatus) return;
    // A challenge without a round has no time to tell.
    const double sent = _pvpStatus->getLastQuizSentTime();
    const std::string text = sent > 0 ? TimeUtil::getDisplayedTimeFromTimestamp(sent) : std::string();
    // An unchanged text skips the placing and the redraw, so this can be called often at little
    // cost.
    if (time->text() != text) {
        time->setText(text);
        // A longer time leaves less room to the new challenge's label and to the scores.
        placeNewLabel();
        placeActionLabel();
        markDirty();
    }
}

// --- States

void NewPvpListElement::decideState() {
    // The order of the tests matters. An opponent who deleted the game wins over any turn, and a
    // first challenge is offered for acceptance before it counts as a normal turn. When it is not
    // the user's turn, canNudge decides between nudging and waiting. Needs a challenge.
    const PvPStatus& s = *_pvpStatus;
    if (s.isOpponentDeleter())
        _state = States::GAME_OVER_STATE;
    else if (s.getIsUserTurn() && s.isFirstChallenge())
        _state = States::ACCEPT_STATE;
    else if (s.getIsUserTurn())
        _state = States::PLAY_STATE;
    else if (s.canNudge())
        _state = States::NUDGE_STATE;
    else
        _state = States::WAITING_STATE;
}

void NewPvpListElement::renderState() {
    if (_state == States::GAME_OVER_STATE) {
        renderEndedGame();
    } else if (_state == States::ACCEPT_STATE) {
        renderAccept();
    } else if (_state == States::PLAY_STATE) {
        // The scores first: the label's column starts after them.
        renderScores();
        setActionLabel("PLAY_BTN", States::PLAY_BTN_COLOR);
    } else {
        const bool nudge = _state == States::NUDGE_STATE;
        renderScores();
        setActionLabel(nudge ? "NUDGE_BTN" : "HEADING_THEIR_TURN", nudge ? States::NUDGE_BTN_COLOR : States::WAITING_BTN_COLOR);
        show(child("nudgedText"), false);
    }
}

void NewPvpListElement::renderEndedGame() {
    if (IPvPController* pvp = IPvPController::installed()) pvp->setForceLoadPreviousOpponents(true);
    createEndedGameWidgets();
    // The picture is changed for good here, its shapes hidden and the whole dimmed. Forgetting its
    // source makes the next setModel build a fresh one, since commonFinish does not show the
    // shapes again.
    _pictureSource.reset();
    if (_picture) {
        for (const DisplayObjectPtr& c : _picture->children())
            if (std::dynamic_pointer_cast<Shape>(c)) c->setVisible(false);
        _picture->setAlpha(ENDED_GAME_ALPHA);
    }
    if (auto dot = child("onlineStatus")) dot->setAlpha(ENDED_GAME_ALPHA);
    setEndedGameWidgetsVisible(true);
    if (_pvpStatus) FontManager::setFormatedText(_deleteStateUserName, _pvpStatus->getOpponentName());
    setText(_deleteStateDesc, "USER_ENDED_GAME", {}, true, false);
    setText(_deleteStateSeePrevious, "SEE_PREVIOUS_OPPONENTS", {}, true, false);
    for (const char* name : {"userScore", "opponentScore", "winLoseStatus", "timeStamp", "nudgedText",
                             "actionButtonName", "userName"})
        show(child(name), false);
}

void NewPvpListElement::renderAccept() {
    // Shown before it is placed, because placeNewLabel skips a hidden label. The action label
    // follows, as its column starts where this one ends.
    if (auto label = field("newChallenge")) label->setVisible(true);
    placeNewLabel();
    setActionLabel("ACCEPT_BTN", States::ACCEPT_BTN_COLOR);
    show(child("actionButtonName"), true);
    for (const char* name : {"winLoseStatus", "userScore", "opponentScore"}) show(child(name), false);
    commonFinish();
}

void NewPvpListElement::placeNewLabel() {
    const auto label = field("newChallenge");
    if (!label || !label->visible()) return;
    // Measured at its style's size: a longer word ("Nouveau !") widens the box to the left, its
    // right end kept, up to a gap after the name and the time, and is fitted only past that.
    setText(label, "NEW_EXCLAMATION", {}, false);
    if (const auto style = label->defaultTextFormat().size) UIUtils::setTextSize(*label, *style);
    const double right = _newLabelArt.x + _newLabelArt.width;
    // The least room left by the visible, non-empty neighbours counts, and with none of them the
    // drawn width is used.
    std::optional<double> room;
    for (const char* name : {"userName", "timeStamp"})
        if (const auto beside = field(name); beside && beside->visible() && !beside->text().empty()) {
            const double free = right - (beside->x() + TextEngine::GUTTER + beside->textWidth() + NEW_LABEL_GAP);
            room = std::min(room.value_or(free), free);
        }
    // A long name leaves less than the art's box: the label keeps clear of it, fitted smaller.
    const double free = std::max(room.value_or(_newLabelArt.width), _newLabelArt.width / 2);
    // The right edge stays and the left one gives way. Drawn at x 100 and 60 wide, the label ends
    // at 160; beside a name whose ink ends at 40, less the gap of 24, it has 96. A word that needs
    // 80 gets a box from 80 to 160.
    const double width = std::clamp(label->textWidth() + 2 * TextEngine::GUTTER, std::min(_newLabelArt.width, free),
                                    std::max(_newLabelArt.width, free));
    label->setX(right - width);
    label->setWidth(width);
    // Written a second time with resizing on, now that the box has its width. The first writing
    // kept resizing off so that the word was measured at its full size.
    setText(label, "NEW_EXCLAMATION");
    markDirty();
}

void NewPvpListElement::renderScores() {
    const PvPStatus& s = *_pvpStatus;
    if (auto opponent = field("opponentScore")) {
        // The box must keep the width that placeScores gives it, so automatic sizing is off and
        // the digits align to its fixed right edge.
        opponent->setAutoSize(TextAutoSize::None);
        TextFormat format = opponent->defaultTextFormat();
        format.align = TextAlign::Right;
        opponent->setDefaultTextFormat(format);
        opponent->setVisible(true);
        opponent->setText(std::to_string(s.getOpponentScore()));
    }
    if (auto name = field("userName")) {
        TextFormat format = name->defaultTextFormat();
        format.align = TextAlign::Left;
        name->setDefaultTextFormat(format);
    }
    show(child("winLoseStatus"), true);
    show(child("actionButtonName"), true);
    if (auto user = field("userScore")) {
        user->setVisible(true);
        user->setText(std::to_string(s.getUserScore()));
    }
    if (auto indicator = std::dynamic_pointer_cast<MovieClip>(child("winLoseStatus"))) {
        const int mine = s.getUserScore(), theirs = s.getOpponentScore();
        // Frame 1 shows the user ahead, frame 2 behind and frame 3 level: 4 to 2 gives 1, 2 to 4
        // gives 2 and 3 to 3 gives 3.
        indicator->gotoAndStop(mine > theirs ? 1 : mine == theirs ? 3 : 2);
    }
    placeScores();
    commonFinish();
}

void NewPvpListElement::placeScores() {
    // Works from right to left, opponent's score, indicator, then user's score, because each
    // position depends on the ink of the one to its right.
    const auto user = field("userScore");
    const auto opponent = field("opponentScore");
    const DisplayObjectPtr indicator = child("winLoseStatus");
    if (!user || !opponent || !indicator) return;
    // Each box grows to the left, from the art's right edge, to hold its digits.
    const auto fit = [](TextField& score, const Span& art, double right) {
        // The gutters on both sides and one spare pixel are added to the ink. With a gutter of 2,
        // an ink of 30 needs 35, and a wider drawn box is kept.
        const double width = std::max(art.width, score.textWidth() + 2 * TextEngine::GUTTER + 1);
        score.setWidth(width);
        score.setX(right - width);
    };
    const double opponentRight = _opponentScoreArt.x + _opponentScoreArt.width;
    fit(*opponent, _opponentScoreArt, opponentRight);
    const double opponentLeft = opponentRight - TextEngine::GUTTER - opponent->textWidth();
    const double half = indicator->getBounds(indicator.get()).width / 2;
    // The indicator leaves its drawn place only when the digits come too close. With x 100 drawn,
    // half a width of 15, a gap of 5 and ink starting at 110, it moves to 90.
    indicator->setX(std::min(_indicatorArtX, opponentLeft - SCORE_GAP - half));
    // The gutter is added back because the digits end that far inside their box; the gap is kept
    // to the ink and not to the box.
    const double userRight = std::min(_userScoreArt.x + _userScoreArt.width, indicator->x() - half - SCORE_GAP + TextEngine::GUTTER);
    fit(*user, _userScoreArt, userRight);
}

void NewPvpListElement::commonFinish() {
    if (_picture) {
        if (USE_BITMAP_OPTIMIZATION)
            _picture->setCacheAsBitmap(true);
        else if (_picture->blendMode() != BlendMode::Normal)
            _picture->setBlendMode(BlendMode::Normal);
    }
    const DisplayObjectPtr action = child("actionButtonName");
    // Brings back full opacity after an ended game dimmed the picture and the status dot. The
    // action label is passed over and keeps the alpha it has.
    _backgroundImage->setAlpha(1);
    for (const DisplayObjectPtr& c : _view->children())
        if (c != action) c->setAlpha(1);
}

void NewPvpListElement::setActionLabel(const std::string& key, std::uint32_t colour) {
    auto label = field("actionButtonName");
    if (!label) return;
    // The drawn box is recorded once, before the first fitting changes it. Its centre is stored
    // without the landscape shift: at x 200, 80 wide, with a shift of 50, it is 190, and
    // placeActionLabel adds the current shift back.
    if (!_actionLine) {
        const double shift = _isLandscapeAdjusted ? tabletOffset : 0;
        _actionLine = ActionBox{label->y(), label->height(), label->width(), label->x() + label->width() / 2 - shift};
    }
    setText(label, key, {}, false, false);
    placeActionLabel();
    setActionColour(colour);
}

void NewPvpListElement::placeActionLabel() {
    auto label = field("actionButtonName");
    // Before the first label, or on an ended game, there is no line to lay out. This lets
    // refreshTimestamp and applyLandscape call in without checking the state.
    if (!label || !_actionLine || _state.empty() || _state == States::GAME_OVER_STATE) return;
    const double shift = _isLandscapeAdjusted ? tabletOffset : 0;
    label->setMultiline(false);
    label->setWordWrap(false);
    label->setY(_actionLine->y);
    label->setHeight(_actionLine->height);
    label->setWidth(_actionLine->width);
    // An earlier label's fitting does not carry over to this one.
    if (const auto style = label->defaultTextFormat().size) UIUtils::setTextSize(*label, *style);
    // The ink's column: from a gap after the opponent's score or the new label to a gutter inside
    // the divider's end. Where one line needs more, those move left into the room after the name.
    const bool scores = _state != States::ACCEPT_STATE;
    if (scores) placeScores();
    else placeNewLabel();
    // The divider's end grows in proportion to the wider row. Were ORIGIN_X 320, DIVIDER_END 300
    // and the shift 80, it would lie at 400 * 300 / 320 = 375, and the column would stop a gutter
    // before that.
    const double right = (ORIGIN_X + shift) * DIVIDER_END / ORIGIN_X - TextEngine::GUTTER;
    const auto first = field(scores ? "userScore" : "newChallenge");
    const auto besides = field(scores ? "opponentScore" : "newChallenge");
    double left = (besides && besides->visible() ? rowInkSpan(*besides).second
                                                 : _opponentScoreArt.x + _opponentScoreArt.width) + ACTION_GAP;
    const double ink = label->textWidth();
    // The neighbours move only if that is enough for a single line. In a column of 100, an ink of
    // 120 needs 20 more: with 30 free after the name they move by 20, with 10 free they stay and
    // the label has to wrap or shrink.
    if (first && ink > right - left && ink - (right - left) <= roomAfterName(*first)) {
        const double gain = ink - (right - left);
        const std::vector<std::string_view> moved =
            scores ? std::vector<std::string_view>{"userScore", "winLoseStatus", "opponentScore"}
                   : std::vector<std::string_view>{"newChallenge"};
        for (const std::string_view name : moved)
            if (const auto o = child(name)) o->setX(o->x() - gain);
        left -= gain;
    }
    // A longer text wraps in the drawn box; a single word too long for the column is fitted to it.
    const double pad = 2 * TextEngine::GUTTER + 1;
    const bool oneWord = label->text().find(' ') == std::string::npos;
    // For a column of 100 and a drawn box of 90, a single word of 120 gets 100 plus the padding.
    // Several words of the same length get 90 and so break into lines.
    const double width = ink <= right - left || oneWord ? std::max(_actionLine->width, std::min(ink, right - left) + pad)
                                                        : std::min(_actionLine->width, right - left + pad);
    label->setWidth(width);
    UIUtils::wrapAboutMiddle(*label);
    // Measured after the wrapping, which may have made the text narrower than the single line
    // measured before.
    const double half = label->textWidth() / 2;
    // The drawn centre is preferred, then the right limit, and the left limit wins over both. With
    // a column from 100 to 200, half an ink of 40 and a drawn centre of 170, the label is centred
    // at 160.
    const double centre = std::max(left + half, std::min(_actionLine->centre + shift, right - half));
    label->setX(centre - width / 2);
    markDirty();
}

double NewPvpListElement::roomAfterName(const TextField& first) const {
    if (!first.visible()) return 0;
    // The row's left edge stands in when neither name nor time shows any text. The result never
    // falls below zero, so crowded neighbours are not pushed apart by it.
    double end = -ORIGIN_X;
    for (const char* name : {"userName", "timeStamp"})
        if (const auto beside = field(name); beside && beside->visible() && !beside->text().empty())
            end = std::max(end, rowInkSpan(*beside).second);
    return std::max(0.0, rowInkSpan(first).first - end - NEW_LABEL_GAP);
}

void NewPvpListElement::setActionColour(std::uint32_t colour) {
    auto label = field("actionButtonName");
    // Setting the colour it already has does not spoil the snapshot, so a press or release without
    // effect costs no redraw.
    if (!label || label->textColor() == colour) return;
    label->setTextColor(colour);
    markDirty();
}

bool NewPvpListElement::hasClickedActionButton(double x) const {
    // A waiting row has no action. An ended game still answers true to the right of the line, and
    // shouldGameOver tells that case apart.
    return x > ACTION_ZONE_START && _state != States::WAITING_STATE;
}

bool NewPvpListElement::shouldNudge() const { return _state == States::NUDGE_STATE; }

bool NewPvpListElement::shouldGameOver() const { return _state == States::GAME_OVER_STATE; }

// Asks the challenge itself, whereas shouldGameOver reports the state last rendered, so the two
// can differ until setModel runs again.
bool NewPvpListElement::isDeleted() const { return _pvpStatus && _pvpStatus->isOpponentDeleter(); }

void NewPvpListElement::onMouseDown() {
    // Only the accept, play and nudge states have a pressed colour; in the others the label stays
    // as it is.
    if (_state == States::ACCEPT_STATE)
        setActionColour(States::ACCEPT_BTN_COLOR_OVER);
    else if (_state == States::PLAY_STATE)
        setActionColour(States::PLAY_BTN_COLOR_OVER);
    else if (_state == States::NUDGE_STATE)
        setActionColour(States::NUDGE_BTN_COLOR_OVER);
}

void NewPvpListElement::onMouseUp() {
    if (_state == States::ACCEPT_STATE)
        setActionColour(States::ACCEPT_BTN_COLOR);
    else if (_state == States::PLAY_STATE)
        setActionColour(States::PLAY_BTN_COLOR);
    else if (_state == States::NUDGE_STATE)
        setActionColour(States::NUDGE_BTN_COLOR);
}

// --- The ended-game widgets

void NewPvpListElement::createEndedGameWidgets() {
    // Built on the first ended game and kept for the life of the row; later challenges only show
    // or hide the widgets.
    if (deleteElement) return;
    deleteElement = ClipLibrary::instance().create(ENDED_GAME_LINKAGE_NAME);
    _deleteStateUserName = deleteElement->getDescendantAs<TextField>("userName");
    _deleteStateDesc = deleteElement->getDescendantAs<TextField>("timeStamp");
    _deleteStateSeePrevious = deleteElement->getDescendantAs<TextField>("seePreviousOpponentsMC.textfield");
    _deleteStateCloseBtn = deleteElement->getDescendant("closeBtn");
    // The places are read before the widgets leave their clip, and a missing widget gets 0, 0.
    // They serve as fixed starting points for both orientations.
    const auto place = [](const DisplayObjectPtr& o) { return o ? Place{o->x(), o->y()} : Place{}; };
    _namePlace = place(_deleteStateUserName);
    _descPlace = place(_deleteStateDesc);
    _closePlace = place(_deleteStateCloseBtn);
    // The link text sits at the description's x, right under it.
    _linkPlace = {_descPlace.x, _descPlace.y + (_deleteStateDesc ? _deleteStateDesc->height() : 0)};
    for (const DisplayObjectPtr& widget : {std::static_pointer_cast<DisplayObject>(_deleteStateUserName),
                                           std::static_pointer_cast<DisplayObject>(_deleteStateDesc),
                                           std::static_pointer_cast<DisplayObject>(_deleteStateSeePrevious),
                                           _deleteStateCloseBtn}) {
        if (!widget) continue;
        // The widgets move into the row's own view with their coordinates unchanged, so they are
        // hidden, shown and drawn with the rest of the row.
        UIUtils::removeFromParent(widget);
        _view->addChild(widget);
    }
    placeEndedGameWidgets(0);
    adjustLayout();
}

void NewPvpListElement::setEndedGameWidgetsVisible(bool visible) {
    if (!deleteElement) return;
    show(_deleteStateUserName, visible);
    show(_deleteStateDesc, visible);
    show(_deleteStateSeePrevious, visible);
    show(_deleteStateCloseBtn, visible);
}

// --- Layout and snapshot

void NewPvpListElement::adjustLayout() {
    // Phones keep the drawn layout; only tablets shift their parts with the orientation.
    if (DeviceUtil::isTablet()) applyLandscape(DeviceUtil::isLandscape());
    refreshUnreadCount();
}

void NewPvpListElement::placeEndedGameWidgets(double shift) {
    // Sets absolute positions from the recorded places, so it can be repeated with any shift.
    // Texts go left and the close button right by the same amount.
    const auto put = [](const DisplayObjectPtr& o, const Place& p, double dx) {
        if (!o) return;
        o->setX(p.x + dx);
        o->setY(p.y);
    };
    put(_deleteStateUserName, _namePlace, -shift);
    put(_deleteStateDesc, _descPlace, -shift);
    put(_deleteStateCloseBtn, _closePlace, shift);
    put(_deleteStateSeePrevious, _linkPlace, -shift);
}

void NewPvpListElement::applyLandscape(bool landscape) {
    const double shift = landscape ? tabletOffset : 0;
    // Done before the early return, since widgets created on a row that is already in landscape
    // still need their shift.
    placeEndedGameWidgets(shift);
    // The moves below are relative and would add up if the same orientation were applied twice.
    // With an offset of 50, a part at 10 goes to -40 in landscape and back to 10 in portrait.
    if (landscape == _isLandscapeAdjusted) return;
    const double dx = landscape ? tabletOffset : -tabletOffset;
    for (const char* name : {"picture", "onlineStatus", "chatStatus", "nudgedText", "userName", "timeStamp"})
        if (auto o = child(name)) o->setX(o->x() - dx);
    if (auto action = child("actionButtonName")) action->setX(action->x() + dx);
    const int width = _backgroundImage->bitmapData() ? _backgroundImage->bitmapData()->width() : SNAPSHOT_WIDTH;
    // The background grows by the offset on both sides, so its middle stays put: with an offset of
    // 50, a width of 640 from -320 becomes 740 from -370.
    _backgroundImage->setWidth(width + (landscape ? 2 * tabletOffset : 0));
    _backgroundImage->setX(BACKGROUND_X - shift);
    if (_picture) _picture->setX(_picture->x() - dx);
    // Has to be set before the action label is placed, as placeActionLabel reads it for its shift.
    _isLandscapeAdjusted = landscape;
    // The wider row gives the action label a wider column.
    placeActionLabel();
    markDirty();
}

void NewPvpListElement::setBackgroundBitmapData(const BitmapDataPtr& pixels) {
    if (_backgroundImage->bitmapData() == pixels) return;
    // The width is read before the swap and put back after it, so a background stretched for
    // landscape stays stretched when the new pixels have another size.
    const double width = _backgroundImage->width();
    _backgroundImage->setBitmapData(pixels);
    _backgroundImage->setSmoothing(true);
    if (pixels && width > 0) _backgroundImage->setWidth(width);
    markDirty();
}

BitmapPtr NewPvpListElement::toBitmap() {
    // A valid snapshot is returned as it is. Otherwise its pixels are reused after a fill with
    // white, which keeps the earlier drawing from showing through; new ones are made when there
    // are none or they have no size.
    if (_bitmap && !_isDirty) return _bitmap;
    BitmapDataPtr pixels = _bitmap ? _bitmap->bitmapData() : nullptr;
    if (!pixels || pixels->width() == 0 || pixels->height() == 0)
        pixels = std::make_shared<BitmapData>(SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT, false, 0xFFFFFFFF);
    else
        pixels->fillRect(pixels->rect(), 0xFFFFFFFF);
    // Drawn without the row's own placement: the snapshot takes the list's.
    pixels->draw(*this, Matrix(1, 0, 0, 1, ORIGIN_X, ORIGIN_Y), nullptr, BlendMode::Normal, nullptr, false);
    // An existing Bitmap object is kept and given the pixels, so a caller that already displays it
    // sees the new drawing without swapping objects.
    if (!_bitmap) _bitmap = std::make_shared<Bitmap>(pixels, false);
    else _bitmap->setBitmapData(pixels);
    _isDirty = false;
    return _bitmap;
}

void NewPvpListElement::markDirty() { _isDirty = true; }

void NewPvpListElement::discardSnapshot() {
    // The list puts the next snapshot in the place of the shown one.
    if (_bitmap) {
        // The pixels are released at once and the Bitmap is dropped, so the next toBitmap returns
        // a different object and the one returned earlier no longer has a picture to show.
        if (const BitmapDataPtr& pixels = _bitmap->bitmapData()) pixels->dispose();
        _bitmap.reset();
    }
    _isDirty = true;
}

}  // namespace qx
