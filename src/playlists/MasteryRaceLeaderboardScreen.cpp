/*
 * Shows a playlist's mastery ranking: the first entry in a winner panel, the others in a scrolling
 * list of reusable rows. The constructor splits the leaderboard once; setup then builds the views,
 * and takeDown removes them when the screen leaves the stage or the device turns, so a build can
 * be repeated from the same data. Listeners and tweens of one build are tied to _buildLife, which
 * takeDown ends first. With a footer the screen plays an entrance, opens at the bottom of the list
 * and offers share and continue; without one it has a back button and restores the last scroll
 * position.
 */
#include "playlists/MasteryRaceLeaderboardScreen.h"

#include <cmath>

#include "app/loading/CachedAssetType.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IShareManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/native/ScreenshotData.h"
#include "core/native/VonoTools.h"
#include "core/value/ClassName.h"
#include "party/badges/PartyBadge.h"
#include "platform/TextCase.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "playlists/PlaylistInfoHelpers.h"
#include "quiz/QuizStateEvent.h"
#include "server/SessionProxy.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/TextFieldProperties.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/ShareButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

// The arguments are positional: genre, race, footer. Missing ones become null, null and false,
// which the constructor accepts: a null genre is replaced by an empty one, and a null race leaves
// the winner and the list empty.
QX_REGISTER_CLASS_WITH_ARGUMENTS(MasteryRaceLeaderboardScreen, "playlists", [](const std::vector<qx::Value>& arguments) {
    qx::GenrePtr genre = arguments.size() > 0 ? arguments[0].as<qx::Genre>() : nullptr;
    qx::MasteryRaceInfoPtr race = arguments.size() > 1 ? arguments[1].as<qx::MasteryRaceInfo>() : nullptr;
    const bool footer = arguments.size() > 2 && arguments[2].toBool();
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::MasteryRaceLeaderboardScreen>(std::move(genre), std::move(race), footer));
});
QX_REGISTER_INTERFACE(MasteryRaceLeaderboardScreen, IPageTracking);

namespace qx {

using namespace playlist_info_helpers;

namespace {

std::string currentLocale() {
    ITranslationManager* t = UIUtils::translationManager();
    const std::string locale = t ? t->getCurrentLocale() : std::string();
    return locale.empty() ? "en-US" : locale;
}

std::string entryText(const Value& entry, const char* key) {
    const Value& v = entry.get(key);
    return v.isNull() ? std::string() : v.toText();
}

void setField(const MovieClipPtr& clip, const char* name, const std::string& text) {
    if (auto field = clip ? clip->getDescendantAs<TextField>(name) : nullptr) FontManager::setFormatedText(field, text);
}

// Takes the loaded pictures out of a picture slot and shows its placeholder again.
void clearPicture(const MovieClipPtr& clip) {
    auto slot = clip ? clip->getDescendantAs<DisplayObjectContainer>("picture") : nullptr;
    if (!slot) return;
    // Runs from the last child down, because removing a child shifts the indices of those after
    // it. Children that are not bitmaps count as the placeholder and are shown again.
    for (int i = slot->numChildren() - 1; i >= 0; --i) {
        if (std::dynamic_pointer_cast<Bitmap>(slot->getChildAt(i)))
            slot->removeChildAt(i);
        else
            slot->getChildAt(i)->setVisible(true);
    }
}

}  // namespace

// The footer flag decides the whole mode of the screen: it turns the entrance on and the back
// button off. The genre is never null after this, so buildWinner reads its name without a check.
MasteryRaceLeaderboardScreen::MasteryRaceLeaderboardScreen(GenrePtr genre, MasteryRaceInfoPtr masteryRaceInfo,
                                                           bool displayFooter)
    : _genre(genre ? std::move(genre) : std::make_shared<Genre>("")),
      _race(std::move(masteryRaceInfo)),
      _displayFooter(displayFooter),
      _animated(displayFooter),
      _formatter(currentLocale(), VonoTools(nullptr, nullptr).getDeviceLocale()),
      _rowPool([this] { return makeRow(); }) {
    _headerText = TextCase::toUpper(translate("MASTERY_RANKING"));
    _hasBackButton = !_displayFooter;
    _entries = Value::list();
    if (_race) {
        const std::vector<Value>& board = _race->leaderboard();
        if (!board.empty()) _winnerEntry = board.front();
        // Starts at 1 because the first entry is already in the winner panel. With a single entry
        // the list stays empty.
        for (std::size_t i = 1; i < board.size(); ++i) _entries.push(board[i]);
    }
}

MasteryRaceLeaderboardScreen::~MasteryRaceLeaderboardScreen() {
    _screenshot.disconnect();
    if (_list) _list->dispose();
}

// Makes a row for the pool when it has none to reuse. The name layout must be recorded here,
// before createRow shrinks the font for a long name. It is keyed by the row's address, and
// takeDown leaves the layouts in place for rows that outlive a build.
MovieClipPtr MasteryRaceLeaderboardScreen::makeRow() {
    MovieClipPtr row = clipOrEmpty(ROW_LINKAGE);
    row->setMouseChildren(false);
    // The name's first layout, restored before every name.
    if (auto name = row->getDescendantAs<TextField>("name"))
        _nameLayouts[row.get()] = std::make_unique<TextFieldProperties>(name, false);
    return row;
}

// Gives the id of the user a row shows now, or an empty string for a clip that has no state in
// _rows, such as a released row.
std::string MasteryRaceLeaderboardScreen::rowUser(const DisplayObject& row) const {
    auto it = _rows.find(&row);
    return it == _rows.end() ? std::string() : *it->second.user;
}

std::string MasteryRaceLeaderboardScreen::formatTime(const Value& entry) const {
    const Value& stamp = entry.get("timestamp");
    return stamp.isNumber() ? _formatter.formatMedium(stamp.toNumber()) : std::string();
}

void MasteryRaceLeaderboardScreen::setup() {
    // Ends what an earlier build tied to _buildLife before new listeners join it; otherwise one
    // turn of the device could be answered twice.
    _buildLife.end();
    OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _buildLife);
    _screen = std::make_shared<MovieClip>();
    // The header takes no touches but its back button.
    _header->setMouseEnabled(false);
    if (const DisplayObjectPtr back = _header->backButton()) {
        if (auto button = std::dynamic_pointer_cast<InteractiveObject>(back)) button->setMouseEnabled(true);
    }
    buildWinner();
    if (_animated) {
        playEntrance();
        // The list waits for the first part of the entrance. The owner ties the wait to this
        // build, so a screen taken down in the meantime does not get a list.
        Tween::delayedCall(LIST_DELAY, [this] { buildList(); }, {.owner = _buildLife.guard()});
    } else {
        buildList();
    }
}

void MasteryRaceLeaderboardScreen::buildWinner() {
    const double scale = UIUtils::widthScaleRatio;
    _winner = clipOrEmpty(WINNER_LINKAGE);
    _winner->setScaleX(scale);
    _winner->setScaleY(scale);
    // Centres the panel by the scaled row width rather than by its own width, which keeps it in
    // line with the footer, placed by the same formula.
    _winner->setX((UIUtils::stageWidth() - ROW_WIDTH * scale) / 2);
    _winner->setY(_header->y() + _header->height());
    setField(_winner, "playlistName", _genre->getName());
    _screen->addChild(_winner);
    MovieClipPtr panel = _winner->getDescendantAs<MovieClip>("winner");
    if (auto sparkles = _winner->getDescendantAs<MovieClip>("sparkles")) sparkles->gotoAndStop(1);
    if (!panel) return;
    // Without a winner the panel stays hidden, and playEntrance makes the same test so that its
    // tween does not show it again.
    if (!_winnerEntry.isObject()) {
        panel->setVisible(false);
        return;
    }
    setField(panel, "name", entryText(_winnerEntry, "name"));
    setField(panel, "date", formatTime(_winnerEntry));
    showProfileBadge(_winnerEntry, panel, _winnerBadge);
    loadPicture(_winnerEntry, panel, std::make_shared<std::string>(entryText(_winnerEntry, "userId")), WINNER_PICTURE_SIZE);
    if (auto picture = panel->getDescendant("picture")) {
        picture->addEventListener(MouseEvent::CLICK, [this] { openProfile(_winnerEntry, false); }, _buildLife);
    }
    if (_animated) {
        // Half its size about its centre.
        const Rectangle full = panel->getBounds(panel->parent());
        panel->setVisible(false);
        panel->setScaleX(0.5);
        panel->setScaleY(0.5);
        // The bounds were measured at full size, before the scaling. If the panel and its bounds
        // both start at x 100 and are 400 wide, x becomes 200: the half-size panel then spans 200
        // to 400 and keeps its centre at 300.
        panel->setX(panel->x() + (full.x - panel->x()) / 2 + full.width / 4);
        panel->setY(panel->y() + (full.y - panel->y()) / 2 + full.height / 4);
    }
}

// Expects buildWinner to have run, since it animates the panel left hidden and at half size there.
// The header and the decoration fade in at once, the panel pops up after its own delay.
void MasteryRaceLeaderboardScreen::playEntrance() {
    const Guard owner = _buildLife.guard();
    _header->setAlpha(0);
    Tween::to(_header, FADE_DURATION, {{"alpha", 1}}, {.ease = "strongOut", .owner = owner});
    if (auto decoration = _winner->getDescendant("decoration")) {
        decoration->setAlpha(0);
        Tween::to(decoration, FADE_DURATION, {{"alpha", 1}}, {.ease = "strongOut", .owner = owner});
    }
    MovieClipPtr panel = _winner->getDescendantAs<MovieClip>("winner");
    if (!panel || !_winnerEntry.isObject()) return;
    panel->setAlpha(0);
    // Scaling about the centre brings the panel back to its full-size position, undoing the offset
    // set in buildWinner. It becomes visible when the delay is over, and the sparkles start once
    // it has reached full size.
    Tween::to(panel, WINNER_DURATION, {{"scaleXAroundCenter", 1}, {"scaleYAroundCenter", 1}, {"autoAlpha", 1}},
              {.delay = WINNER_DELAY,
               .ease = "popUp",
               .owner = owner,
               .onStart = [panel] { panel->setVisible(true); },
               .onComplete =
                   [this] {
                       if (auto sparkles = _winner ? _winner->getDescendantAs<MovieClip>("sparkles") : nullptr)
                           sparkles->gotoAndPlay(1);
                   }});
}

void MasteryRaceLeaderboardScreen::buildList() {
    const double scale = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset() + LIST_TOP * scale;
    // The space left between the top offset and the bottom inset, held at 0 or more so that a very
    // low stage does not give the list a negative height.
    double height = std::max(0.0, UIUtils::stageHeight() - top - MobileDeviceUtil::getPossibleBottomOffset());
    if (_displayFooter) {
        // The footer has to exist before the list is created, as its height is taken off the
        // list's. The overlap is given back, so the list reaches that far under the footer.
        buildFooter();
        if (_footer) height = std::max(0.0, height - (_footer->height() - FOOTER_OVERLAP * scale));
    }
    // Works in unscaled units, because the list itself is scaled afterwards. If the stage is 800
    // such units wide and a row 640, each row starts at 80; a stage narrower than a row gives 0.
    const double shift = std::max(0.0, (UIUtils::stageWidth() / scale - ROW_WIDTH) / 2);
    _list = ScrollList::create(
        ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, _entries, Rectangle{0, 0, UIUtils::stageWidth() / scale, height / scale},
        [shift](const Value&) { return Rectangle{shift, 0, ROW_WIDTH, ROW_HEIGHT}; },
        [this](const Value& entry) { return createRow(entry); }, [this](const DisplayObjectPtr& row) { releaseRow(row); });
    if (!_list) return;
    // The list's white area, under the rows.
    _screen->addChild(UIUtils::getSprite(UIUtils::stageWidth(), UIUtils::stageHeight() - top, 0xFFFFFF, 1, 0, top));
    _list->setScaleX(scale);
    _list->setScaleY(scale);
    _list->setY(top);
    _list->addEventListener(ScrollListEvent::CLICK, [this](Event& e) {
        if (auto* tap = dynamic_cast<ScrollListEvent*>(&e)) onRowTap(tap->data());
    }, _buildLife);
    _screen->addChild(_list);
    const ScrollControllerPtr& engine = _list->scrollController();
    if (_displayFooter) {
        // In footer mode the list opens at its end. The footer is added after the list so that it
        // lies over the rows in the overlap.
        if (engine) engine->scrollToBottom(false);
        if (_footer) _screen->addChild(_footer);
        _list->redraw();
    } else if (engine && (_scrollPosition.x != 0 || _scrollPosition.y != 0)) {
        // Brings a rebuilt list back to where openProfile stored it, for instance after the player
        // returns from a profile. A position of 0, 0 needs no scrolling.
        engine->scrollTo(_scrollPosition, false);
    }
}

void MasteryRaceLeaderboardScreen::buildFooter() {
    const double scale = UIUtils::widthScaleRatio;
    _footer = clipOrEmpty(FOOTER_LINKAGE);
    _footer->setScaleX(scale);
    _footer->setScaleY(scale);
    _footer->setX((UIUtils::stageWidth() - ROW_WIDTH * scale) / 2);
    // The height is read after scaling, so the footer's lower edge meets the bottom inset at any
    // scale.
    _footer->setY(UIUtils::stageHeight() - MobileDeviceUtil::getPossibleBottomOffset() - _footer->height());
    const bool tablet = DeviceUtil::isTablet();
    if (auto share = _footer->getDescendantAs<MovieClip>("shareButton")) {
        // On the web the share button is hidden and gets no listener, so onShare is not reached
        // from it.
        if (DeviceUtil::isWeb()) {
            share->setVisible(false);
            share->setMouseEnabled(false);
        } else {
            ShareButtonHelper::setupButtons(share->getDescendant("iosShare"), share->getDescendant("androidShare"));
            ButtonHelper::setupButton(share, nullptr, tablet);
            share->addEventListener(MouseEvent::CLICK, [this] { onShare(); }, _buildLife);
        }
    }
    if (auto next = _footer->getDescendantAs<MovieClip>("continueButton")) {
        setField(next, "text", translate("CONTINUE_BTN"));
        ButtonHelper::setupButton(next, nullptr, tablet);
        next->addEventListener(MouseEvent::CLICK, [this] { onContinue(); }, _buildLife);
    }
}

void MasteryRaceLeaderboardScreen::onContinue() {
    // The flag is set before the event goes out, so a double tap, or a tap made while listeners
    // are still running, reports the reward only once.
    if (_continued) return;
    _continued = true;
    dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::MASTER_REWARD_COLLECTED));
}

void MasteryRaceLeaderboardScreen::onShare() {
    // Drops a screenshot still under way, so tapping share twice leaves one pending request. The
    // callback captures nothing of the screen, and without a registry or share manager the picture
    // is simply not shared.
    _screenshot.disconnect();
    _screenshot = UIUtils::takeScreenshot(
        std::static_pointer_cast<Sprite>(shared_from_this()),
        [](const BitmapDataPtr& picture) {
            ScreenshotData data;
            data.screenshot = picture;
            const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
            if (const auto& manager = registry ? registry->shareManager() : nullptr) manager->shareScreenshot(data, SHARE_REF);
        },
        SHARE_BACKGROUND);
}

// Fills a row for one entry and records its state under the row's address, where releaseRow finds
// it. The signed-in player gets a clip of another design with rewards on it; the others get a
// pooled row, which may still carry the text and font size of its previous user.
DisplayObjectPtr MasteryRaceLeaderboardScreen::createRow(const Value& entry) {
    const std::string userId = entryText(entry, "userId");
    const std::optional<std::string> me = SessionProxy::instance().getUserId();
    // An entry without an id is not taken for the player, even if the session's id were empty too.
    const bool player = !userId.empty() && me && *me == userId;
    MovieClipPtr row = player ? clipOrEmpty(PLAYER_ROW_LINKAGE) : _rowPool.pop();
    if (player) row->setMouseChildren(false);
    // The state has to be in place before the picture is requested below, since the loader
    // compares against the id held in it.
    RowState& state = _rows[row.get()];
    state.player = player;
    *state.user = userId;
    setField(row, "rank", "#" + entryText(entry, "rank"));
    setField(row, "date", formatTime(entry));
    showProfileBadge(entry, row, state.profileBadge);
    if (player) {
        // A missing score reward shows 0.
        const int amount = _race && _race->userScoreReward() ? _race->userScoreReward()->amount() : 0;
        setField(row, "reward", UIUtils::getFormattedNumber(amount));
        const std::vector<PartyBadgePtr> rewards = _race ? _race->userLeaderboardReward() : std::vector<PartyBadgePtr>{};
        auto first = row->getDescendantAs<DisplayObjectContainer>("badge1");
        auto second = row->getDescendantAs<DisplayObjectContainer>("badge2");
        state.rewardBadges.clear();
        // Fills one badge slot and keeps the view in the row's state, so it lives as long as the
        // row is in use. Without a slot, a factory or a view, the slot is left as it is.
        auto show = [&](const std::shared_ptr<DisplayObjectContainer>& slot, const PartyBadgePtr& badge) {
            IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
            if (!slot || !factory) return;
            std::unique_ptr<IPartyBadgeView> view = factory->create(slot);
            if (!view) return;
            view->setBadge(badge);
            state.rewardBadges.push_back(std::move(view));
        };
        if (rewards.size() > 1) {
            show(first, rewards[0]);
            show(second, rewards[1]);
        } else {
            // The first badge takes the second slot's place.
            if (first && second) {
                // Moving the slot changes the clip for good, which a player row can bear because
                // releaseRow does not put it in the pool.
                first->setX(second->x());
                first->setY(second->y());
                second->setVisible(false);
            }
            show(first, rewards.empty() ? nullptr : rewards[0]);
        }
        setField(row, "name", TextCase::toUpper(translate("ME")));
    } else if (auto name = row->getDescendantAs<TextField>("name")) {
        // Undoes the smaller font a long name may have left on a reused row; without this, a short
        // name would keep that size.
        if (auto layout = _nameLayouts.find(row.get()); layout != _nameLayouts.end()) layout->second->resetTextField();
        FontManager::setFormatedText(name, entryText(entry, "name"));
        UIUtils::reduceFontSizeIfWidthTooBig(name);
    }
    loadPicture(entry, row, state.user, ROW_PICTURE_SIZE);
    return row;
}

// Undoes createRow when a row scrolls out. Clearing the id makes a picture that arrives late fail
// its comparison, and clearPicture removes one already drawn. The row goes back to the pool last,
// once nothing of its old user is left in its state or picture.
void MasteryRaceLeaderboardScreen::releaseRow(const DisplayObjectPtr& row) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(row);
    if (!clip) return;
    auto it = _rows.find(clip.get());
    // Read before the erase, which destroys the state holding the flag. A player row is a
    // different clip and would be wrong for another user, so it is let go.
    const bool player = it != _rows.end() && it->second.player;
    if (it != _rows.end()) {
        it->second.user->clear();
        _rows.erase(it);
    }
    clearPicture(clip);
    if (!player) _rowPool.push(clip);
}

// Shows the entry's badge, creating the view on first use and keeping it in the caller's holder.
// The badge value is an object whose keys are badge ids and whose values are passed on as the last
// PartyBadge number; they are set in key order.
void MasteryRaceLeaderboardScreen::showProfileBadge(const Value& entry, const MovieClipPtr& clip,
                                                    std::unique_ptr<IPartyBadgeView>& view) {
    auto slot = clip->getDescendantAs<DisplayObjectContainer>("badge");
    if (!slot) return;
    const Value& badges = entry.get("badge");
    if (!badges.isObject() || badges.keys().empty()) {
        slot->setVisible(false);
        return;
    }
    // A reused row may have had its slot hidden by an entry without a badge.
    slot->setVisible(true);
    if (!view) {
        IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
        if (!factory) return;
        view = factory->create(slot);
        if (!view) return;
    }
    for (const std::string& id : badges.keys())
        view->setBadge(std::make_shared<PartyBadge>(id, 0, 0, static_cast<int>(badges.get(id).toInt())));
}

void MasteryRaceLeaderboardScreen::loadPicture(const Value& entry, const MovieClipPtr& clip,
                                               const std::shared_ptr<std::string>& user, double size) {
    auto slot = clip->getDescendant("picture");
    const std::string userId = entryText(entry, "userId");
    if (!slot || userId.empty()) return;
    // The winner's larger size selects the medium asset kind, the rows' size the small one.
    const CachedAssetType* kind = size > ROW_PICTURE_SIZE ? &CachedAssetType::PROFILE_MEDIUM : &CachedAssetType::PROFILE_SMALL;
    const UIUtils::PictureLoader draw = UIUtils::loadPicture(static_cast<int>(size));
    std::weak_ptr<std::string> shows = user;
    PictureManager::loadPlayerPicture(
        userId, entryText(entry, "pictureUrl"),
        [draw, shows, userId](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
            // A row reused for another user meanwhile drops the picture.
            auto current = shows.lock();
            if (!current || *current != userId) return;
            draw(picture, container);
        },
        slot, kind);
}

void MasteryRaceLeaderboardScreen::onRowTap(const Value& entry) {
    openProfile(entry, true);
}

// Opens the profile of a row or of the winner; an entry without an id does nothing and makes no
// click sound. The scroll position is stored before the screen changes, because takeDown later
// discards the list. The entry itself is handed on only for taps in the list.
void MasteryRaceLeaderboardScreen::openProfile(const Value& entry, bool fromList) {
    const std::string userId = entryText(entry, "userId");
    if (userId.empty()) return;
    UIUtils::playClick();
    if (fromList && _list && _list->scrollController()) _scrollPosition = _list->scrollController()->scrollPosition();
    if (ScreenManager* manager = screens()) manager->showProfileScreen(Value(userId), Value(), fromList ? entry : Value());
}

// Ends the build's listeners and tweens before releasing the clips they work on. The data from the
// constructor, the row pool and the scroll position stay, so setup can build again. Calling it
// twice does no harm, since the pointers are checked or merely reset.
void MasteryRaceLeaderboardScreen::takeDown() {
    _buildLife.end();
    _screenshot.disconnect();
    if (_list) _list->dispose();
    _list.reset();
    _rows.clear();
    _winnerBadge.reset();
    _winner.reset();
    _footer.reset();
    if (_header) {
        // The header is not released here, so a fade cut off halfway would leave it partly
        // transparent in the next build.
        Tween::killTweensOf(_header);
        _header->setAlpha(1);
    }
    removeChildren();
    _screen.reset();
}

void MasteryRaceLeaderboardScreen::onRemovedFromStage(Event& event) {
    // Removals of children can arrive here too, for instance while takeDown empties the screen;
    // they must not start another one.
    if (event.target() != this) return;
    takeDown();
    // The entrance belongs to the first showing: after a return from a profile the screen is built
    // at once, without it.
    _animated = false;
}

// Rebuilds the screen for the new stage size by taking it down and passing onAddedToStage an event
// made here. Off the stage it does nothing. The entrance flag is carried over, so a turn during
// the first showing plays the entrance again.
void MasteryRaceLeaderboardScreen::onOrientationChanged() {
    if (!stage()) return;
    const bool animated = _animated;
    takeDown();
    _animated = animated;
    Event added(DisplayEventType::ADDED_TO_STAGE);
    onAddedToStage(added);
}

}  // namespace qx
