/*
 * Shows one playlist's details on a single page, or on two when profile details are given: the
 * profile's at index 0 and the player's at 1. buildContent() makes the empty frame and
 * updateWithPlaylist() brings the data; whichever comes second calls drawDetails(). That draws
 * pages, dots, band, footer, actions bar and tip in an order where later parts are placed by
 * earlier ones. Listeners made while drawing belong to _drawLife, which ends at each redraw.
 * Swipes wait for _pagingReady and the end of the transition.
 */
#include "playlists/PlaylistInfoScreen.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TransformGestureEvent.h"
#include "platform/text/TextEngine.h"
#include "playlists/MasteryManager.h"
#include "playlists/PlaylistInfoHelpers.h"
#include "playlists/PlaylistSongInfoScreen.h"
#include "server/IMusicShopController.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/SavingsBadge.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MasteryStarsHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/SavePlaylistButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

// The arguments are, by position, playlist id, referring screen, discovery tracking and profile
// details. A missing id or referrer becomes an empty string, but missing tracking stays unset so
// that discoverySource() can fall back. The macro stands outside namespace qx, hence the qualified
// names.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PlaylistInfoScreen, "playlists", [](const std::vector<qx::Value>& arguments) {
    auto text = [&](std::size_t i) { return i < arguments.size() && arguments[i].isText() ? arguments[i].text() : std::string(); };
    std::optional<std::string> discovery;
    if (arguments.size() > 2 && arguments[2].isText()) discovery = arguments[2].text();
    qx::ProfileDetailsPtr profile = arguments.size() > 3 ? arguments[3].as<qx::ProfileDetails>() : nullptr;
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::PlaylistInfoScreen>(text(0), text(1), std::move(discovery), std::move(profile)));
});
QX_REGISTER_INTERFACE(PlaylistInfoScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(PlaylistInfoScreen, IPageTracking);
QX_REGISTER_INTERFACE(PlaylistInfoScreen, IDestroyable);
QX_REGISTER_INTERFACE(PlaylistInfoScreen, GenericShopScreen);
QX_REGISTER_INTERFACE(PlaylistInfoScreen, ISpecialEventBlockingScreen);

namespace qx {

using namespace playlist_info_helpers;

// The base reads refScreen before _refScreen moves it away, because bases are initialised ahead of
// members.
PlaylistInfoScreen::PlaylistInfoScreen(std::string playlistId, std::string refScreen, std::optional<std::string> discoveryTracking,
                                       ProfileDetailsPtr profileDetails)
    : GenericShopScreen(refScreen),
      _playlistId(std::move(playlistId)),
      _refScreen(std::move(refScreen)),
      _discoveryTracking(std::move(discoveryTracking)),
      _profileDetails(std::move(profileDetails)) {
    // 1.1
    _headerText = " ";
    // May be null when the catalogue does not know the id. drawDetails() and drawJoinStatus() try
    // again with the genre's id.
    _playlist = catalogueEntry(_playlistId);
    // Stays null without a profile, which is how the single-page screen goes without a swipe
    // listener.
    if (_profileDetails) _pagingReady = std::make_shared<TriggerFuture>();
    // The content is scaled by width, which can be too large for a stage short in height. With a
    // general ratio of 0.9 and a width ratio of 1.2 the footer scale is 0.75; it never goes above
    // 1.
    const double ratio = UIUtils::widthScaleRatio > 0 ? UIUtils::scaleRatio / UIUtils::widthScaleRatio : 1;
    _footerScale = ratio < 1 ? ratio : 1;
}

PlaylistInfoScreen::~PlaylistInfoScreen() { stopSaleCountdown(); }

std::optional<PageViewTrackingContext> PlaylistInfoScreen::getTrackingContext() const {
    return PageViewTrackingContext(std::nullopt, std::nullopt, -1, _playlistId);
}

// --- Derived values

bool PlaylistInfoScreen::hasUserMasteredPlaylist() const { return _genre && MasteryManager::hasMasteredGenre(_genre->getXp()); }

// The finer tracking value counts only for visits from the home or pick screen. In other cases, or
// when it is unset, the referring screen is the source.
std::string PlaylistInfoScreen::discoverySource() const {
    if ((_refScreen == HOME || _refScreen == PICK_A_PLAYLIST) && _discoveryTracking) return *_discoveryTracking;
    return _refScreen;
}

bool PlaylistInfoScreen::reReleaseStarted() const { return _playlist && _playlist->reReleaseStarted(); }

// Tells whether the ranking button is offered. An open race counts unless a re-release is
// scheduled; a re-release that has started counts whether or not the player has joined.
bool PlaylistInfoScreen::racePhase() const {
    const bool open = _raceInfo && _raceInfo->isRaceOpen();
    const bool scheduled = _playlist && _playlist->reReleaseScheduled();
    return (open && !scheduled) || reReleaseStarted();
}

// Stricter than racePhase(): after a re-release the player must also have joined. A player who has
// not joined therefore sees the ranking button, but an explanation in place of the statistics.
bool PlaylistInfoScreen::raceShown() const {
    const bool open = _raceInfo && _raceInfo->isRaceOpen();
    const bool scheduled = _playlist && _playlist->reReleaseScheduled();
    const bool joined = _playlist && _playlist->hasJoinedMasteryRace();
    return (open && !scheduled) || (reReleaseStarted() && joined);
}

// Null for an index outside the pages, including before anything is drawn.
MovieClipPtr PlaylistInfoScreen::pageView(int index) const {
    return index >= 0 && index < static_cast<int>(_pages.size()) ? _pages[index].view : nullptr;
}

MovieClipPtr PlaylistInfoScreen::rankBlock(int index) const {
    return index >= 0 && index < static_cast<int>(_pages.size()) ? _pages[index].rank : nullptr;
}

// Without profile details the only page is the player's. With them the ids must match, so a
// missing id on either side means the page belongs to someone else.
bool PlaylistInfoScreen::ownsPage(const Page& page) const {
    if (!_profileDetails) return true;
    const std::optional<std::string> me = SessionProxy::instance().getUserId();
    return page.info.userId && me && *page.info.userId == *me;
}

// --- Transitions

void PlaylistInfoScreen::prepareForTransitionIn() {
    // Ended first so that a repeated transition does not leave two listeners, each rebuilding the
    // screen.
    _orientationLife.end();
    OrientationChangeListener::orientationChanged().add([this] { rebuild(); }, _orientationLife);
}

void PlaylistInfoScreen::prepareForTransitionOut() {
    _orientationLife.end();
    _swipeLife.end();
}

void PlaylistInfoScreen::prepareForTransitionAsComplete() {
    // Remembered for rebuild(), which has to add the swipe listener again itself. The listener
    // waits for the pages, as details can arrive before or after the transition ends.
    _transitionComplete = true;
    if (!_pagingReady) return;
    Guard guard = _lifetime.guard();
    _pagingReady->onSuccess([this, guard](const Value&) {
        if (!guard.expired()) addSwipeListener();
    });
}

void PlaylistInfoScreen::addSwipeListener() {
    Stage* s = stage();
    if (!s) return;
    // Drops a listener from an earlier call, so one swipe is not handled twice.
    _swipeLife.end();
    // The gesture mode stays on after the screen: it only adds swipe events.
    s->setGestureMode(true);
    s->addEventListener(TransformGestureEvent::GESTURE_SWIPE, [this](Event& e) {
        auto* swipe = dynamic_cast<TransformGestureEvent*>(&e);
        // A swipe to the right has an offset of 1 and brings the first page; other swipes bring
        // the second. showPage() ignores a swipe while a slide is running.
        if (swipe) showPage(swipe->offsetX() == 1 ? 0 : 1);
    }, _swipeLife);
}

void PlaylistInfoScreen::destroy() {
    stopSaleCountdown();
    _swipeLife.end();
    _orientationLife.end();
}

// --- Building

void PlaylistInfoScreen::setup() {
    // 1.3: back on the stage on a phone, the drawn content stays.
    if (_built && _content && !DeviceUtil::isTablet()) {
        // Only a fresh outer clip is made here; the old content with its listeners moves into it,
        // so _drawLife must not be ended on this path. Tablets always build again.
        _screen = std::make_shared<MovieClip>();
        _screen->addChild(_content);
        updateHeaderMode();
        return;
    }
    _built = true;
    buildContent();
}

void PlaylistInfoScreen::buildContent() {
    // 1.2: everything drawn before belongs to the old content.
    _drawLife.end();
    _footerLife.end();
    // The countdown is stopped before the footer is released below.
    stopSaleCountdown();
    _pages.clear();
    _footer.reset();
    _actions.reset();
    _dots.reset();
    _tip.reset();
    _screen = std::make_shared<MovieClip>();
    _content = std::make_shared<Sprite>();
    // Everything inside is laid out 640 units wide and scaled to the stage. On a tablet stage 1480
    // wide with a ratio of 2 the content is 1280 wide and starts at x 100.
    _content->setScaleX(UIUtils::widthScaleRatio);
    _content->setScaleY(UIUtils::widthScaleRatio);
    _content->setY(_header->y() + _header->height());
    // Centred on tablets, where the design width is narrower than the stage.
    if (DeviceUtil::isTablet()) _content->setX(std::max(0.0, (UIUtils::stageWidth() - 640 * UIUtils::widthScaleRatio) / 2));
    // Hidden until drawDetails() has a genre to show.
    _content->setVisible(false);
    _screen->addChild(_content);
    // Limits drawing to the stage, since the band and the page that is not in view reach beyond
    // its sides.
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0xFFFFFF);
    mask->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    mask->graphics().endFill();
    _screen->addChild(mask);
    _screen->setMask(mask);
    // On a rebuild the genre is already known and is drawn at once. On a first build
    // updateWithPlaylist() usually does it later.
    if (_genre) drawDetails();
}

void PlaylistInfoScreen::onRemovedFromStage(Event& event) {
    // Events from other objects are ignored, so removing a child during a redraw does not release
    // the coin field.
    if (event.target() != this) return;
    bindCoinField(false);
}

void PlaylistInfoScreen::rebuild() {
    // 9.
    if (!stage()) return;
    bindCoinField(false);
    _swipeLife.end();
    // Dropping the content and clearing _built keep setup() off its phone shortcut, so the layout
    // is made anew for the turned stage.
    _content.reset();
    _built = false;
    removeChildren();
    // The event is made by hand to run the same path as a real arrival on the stage.
    Event added(DisplayEventType::ADDED_TO_STAGE);
    onAddedToStage(added);
    // The transition does not end a second time, so the swipe listener removed above is put back
    // here, provided the pages are ready.
    if (_transitionComplete && _pagingReady && _pagingReady->isComplete()) addSwipeListener();
}

// --- Details

void PlaylistInfoScreen::updateWithPlaylist(const Value& genre, const Value& masteryRaceInfo) {
    auto details = genre.as<Genre>();
    // Data that is not a Genre is ignored, and what was shown before stays.
    if (!details) return;
    _genre = details;
    _raceInfo = masteryRaceInfo.as<MasteryRaceInfo>();
    // If the data comes before the frame, it is only stored and buildContent() draws it.
    if (_content) drawDetails();
}

void PlaylistInfoScreen::drawDetails() {
    // 2.1
    _drawLife.end();
    // The method can run again on the same content, so old parts and their listeners go before new
    // ones are made.
    _content->removeChildren();
    _content->setVisible(true);
    if (!_playlist) _playlist = catalogueEntry(_genre->getId());
    // 2.2
    _pageInfos.clear();
    const std::optional<std::string> me = SessionProxy::instance().getUserId();
    UserGenreInfo mine;
    mine.xp = _genre->getXp();
    mine.ownsGenre = _genre->isOwned();
    IMusicShopController* catalogue = IMusicShopController::installed();
    mine.savedGenre = catalogue && catalogue->isInSavedList(_genre->getId());
    if (_raceInfo) mine.masteryInfo = _raceInfo->userInfo();
    if (_profileDetails) {
        // The player's ids are filled in only when a profile is shown. On the single page both
        // stay unset, and drawInfoPage() then hides the player picture.
        if (const std::shared_ptr<User> user = SessionProxy::instance().getUser()) mine.fbId = user->getFacebookId();
        mine.userId = me;
        UserGenreInfo theirs;
        // The other user's experience comes from the profile value of the same genre, and their
        // entry goes in first. That fixes page 0 as theirs, which updateHeaderMode() relies on.
        theirs.xp = _genre->getProfileXp();
        theirs.ownsGenre = _genre->isOwned();
        theirs.savedGenre = _genre->saved();
        if (_raceInfo) theirs.masteryInfo = _raceInfo->opponentInfo();
        theirs.fbId = _profileDetails->getFacebookId();
        theirs.userId = _profileDetails->getId();
        _pageInfos.push_back(theirs);
    }
    _pageInfos.push_back(mine);
    // 2.3
    buildPages();
    // 2.4
    if (_pages.size() > 1) drawDots();
    // 2.5
    _band = std::make_shared<Shape>();
    _band->graphics().beginFill(BAND_COLOR);
    // Reaches one stage width beyond each side of the 640 units, so it still fills the stage when
    // the content is centred or shrunk. It goes to the back at index 0 and needs the finished
    // pages for its height.
    _band->graphics().drawRect(-UIUtils::stageWidth(), 0, 640 + 2.0 * UIUtils::stageWidth(), actionsY());
    _band->graphics().endFill();
    _content->addChildAt(_band, 0);
    // 2.6
    drawFooter();
    drawActionsBar();
    // Needs both the footer and the actions bar to measure what must fit. The tip comes after it
    // because it is placed against the final scale and the footer's resting place.
    fitHeight();
    drawTip();
    // 2.7
    if (_pagingReady && !_pagingReady->isComplete()) _pagingReady->complete();
    // Runs last, when the genre, the race data and the current page are settled.
    updateHeaderMode();
}

void PlaylistInfoScreen::buildPages() {
    _pages.clear();
    _greyPicture.reset();
    const bool paged = _pageInfos.size() > 1;
    _pagesContainer = std::make_shared<Sprite>();
    _content->addChild(_pagesContainer);
    double pageWidth = 640;
    for (std::size_t i = 0; i < _pageInfos.size(); ++i) {
        Page page;
        page.info = _pageInfos[i];
        page.container = std::make_shared<Sprite>();
        page.view = clipOrEmpty(SUMUP_LINKAGE);
        page.rank = clipOrEmpty(RANK_LINKAGE);
        page.container->addChild(page.view);
        page.container->addChild(page.rank);
        _pagesContainer->addChild(page.container);
        _pages.push_back(std::move(page));
        // The references passed on point into _pages and hold only until the next push_back(), so
        // nothing may keep them.
        drawInfoPage(_pages.back(), ownsPage(_pages.back()));
        // Follows drawInfoPage(), whose layout decides the height at which the rank block starts.
        drawRankBlock(_pages.back());
        _pages.back().container->setX(paged ? static_cast<double>(i) * pageWidth : 0);
    }
    if (paged) {
        // _currentPage survives a redraw. With page 1 open the container starts at x -640, and
        // only that page is visible.
        _pagesContainer->setX(-_currentPage * pageWidth);
        for (std::size_t i = 0; i < _pages.size(); ++i) _pages[i].container->setVisible(static_cast<int>(i) == _currentPage);
    }
}

void PlaylistInfoScreen::drawInfoPage(Page& page, bool ownPage) {
    const MovieClipPtr& view = page.view;
    // 3.1
    if (auto picture = view->getDescendantAs<DisplayObjectContainer>("playlistPicture"))
        PictureManager::loadDynamicPlaylistImage(_genre->dynamicPicUrl(), coverLoader(), picture, COVER_SIZE);
    // 3.2
    if (auto player = view->getDescendantAs<DisplayObjectContainer>("playerPicture")) {
        if (page.info.fbId || page.info.userId) {
            player->setVisible(true);
            PictureManager::loadOtherUserPicture(page.info.fbId.value_or(""), page.info.userId.value_or(""), coverLoader(), player);
            if (!page.info.ownsGenre) {
                player->setFilters({greyscaleFilter()});
                // Kept so that this picture can be found again without searching; buildPages()
                // clears it before each new set of pages.
                _greyPicture = player;
            }
        } else {
            player->setVisible(false);
        }
    }
    // 3.3
    double titleBottom = 0;
    if (auto title = view->getDescendantAs<TextField>("title")) {
        const double bottom = title->y() + title->height();
        FontManager::setFormatedText(title, _genre->getName());
        fitTitle(title);
        // The title keeps its lower edge and grows upwards. With that edge at 200, a fitted height
        // of 110 puts the top at 90. The rows below hang from the same edge.
        title->setY(bottom - title->height());
        titleBottom = bottom;
    }
    // 3.4
    if (auto badge = view->getDescendantAs<MovieClip>("saleBadge")) {
        IPackSaleController* sales = IPackSaleController::installed();
        // The badge needs a sale on the catalogue's entry and a genre not yet owned. Without that
        // entry it is hidden.
        if (!page.info.ownsGenre && _playlist && sales && sales->isPlaylistOnSale(*_playlist)) {
            badge->setVisible(true);
            badge->setColorTransform(sales->getSaleColor());
            setText(badge, "percentText", translate("PERCENT", Value::object({{"num", static_cast<std::int64_t>(sales->getPercentOffPlaylistPrice(*_playlist))}})));
            setText(badge, "offText", translate("OFF_DISCOUNT"));
            if (auto disc = badge->getDescendant("pulse.disc")) {  // "de descuento" on two lines, the disc grown
                const auto word = badge->getDescendantAs<TextField>("offText");
                const auto percentage = badge->getDescendantAs<TextField>("percentText");
                const double radius = disc->width() / 2;
                const Point centre{disc->x() + radius, disc->y() + disc->height() / 2};
                const double growth = SavingsBadge::fitWord(word, percentage, centre, radius);
                SavingsBadge::growDisc(*disc, centre, growth);
                // Grown downwards: its top stays clear of the bar above the page.
                const double lower = radius * (growth - 1);
                for (const DisplayObjectPtr& part : {disc, DisplayObjectPtr(word), DisplayObjectPtr(percentage)})
                    if (part && lower > 0) part->setY(part->y() + lower);
            }
            badge->gotoAndPlay(1);
        } else {
            badge->stop();
            badge->setVisible(false);
        }
    }
    // 3.5
    drawJoinStatus(page);
    // drawJoinStatus() hides the page when the catalogue has no entry, and there is then nothing
    // more to lay out.
    if (!page.container->visible() && !_playlist) return;
    // 3.6
    drawMastery(page);
    if (auto stars = view->getDescendantAs<MovieClip>("stars"))
        stars->addEventListener(MouseEvent::CLICK, [] {
            UIUtils::playClick();
            if (ScreenManager* manager = screens()) manager->showMasteryTooltip();
        }, _drawLife);
    // 3.7
    if (auto toggle = view->getDescendantAs<MovieClip>("saveToggle")) {
        if (ownPage) {
            // Only the player's own page gets a working toggle. On the other page the clip just
            // states whether that user saved the playlist.
            page.save = std::make_shared<SavePlaylistButtonHelper>(toggle, _genre->getId());
        } else {
            const bool saved = page.info.savedGenre;
            toggle->gotoAndStop(saved ? "oppSaved" : "oppNotSaved");
            setText(toggle, "text", translate(saved ? "SAVED_BY" : "NOT_SAVED_BY",
                                              Value::object({{"opponentName", _profileDetails ? _profileDetails->getName() : ""}})));
        }
    }
    // 3.8
    auto stars = view->getDescendantAs<MovieClip>("stars");
    auto mastered = view->getDescendantAs<MovieClip>("masteredBadge");
    // Stars and badge share one row, as drawMastery() shows one or the other. The parts below use
    // the badge's height in both cases, so they do not shift with mastery.
    const double rowY = titleBottom + PART_GAP;
    if (stars) stars->setY(rowY);
    if (mastered) mastered->setY(rowY);
    const double belowBadge = rowY + (mastered ? mastered->height() : 0) + PART_GAP;
    for (const char* name : {"saveToggle", "joinButton"})
        if (auto part = view->getChildByName(name)) part->setY(belowBadge);
    if (DeviceUtil::isTablet()) spanStageOnTablet(*view);
}

void PlaylistInfoScreen::drawJoinStatus(Page& page) {
    const MovieClipPtr& view = page.view;
    if (!_playlist) _playlist = catalogueEntry(_genre->getId());
    // The page cannot tell the race state without a catalogue entry, so it is hidden whole.
    if (!_playlist) {
        page.container->setVisible(false);
        return;
    }
    auto join = view->getDescendantAs<MovieClip>("joinButton");
    if (join) {
        // Joining is offered only between the start of the re-release and the player's joining;
        // after that the trophy takes over.
        const bool offered = reReleaseStarted() && !_playlist->hasJoinedMasteryRace();
        join->setVisible(offered);
        if (offered) {
            setText(join, "text", translate("JOIN_THE_RACE"));
            // Adding a child again moves it to the front, above the other parts of the view.
            view->addChild(join);
            ButtonHelper::setupButton(join);
            // The button owns this listener, so holding the button strongly in it would keep both
            // alive in a cycle.
            std::weak_ptr<MovieClip> weak = join;
            join->addEventListener(MouseEvent::CLICK, [this, weak] {
                if (auto button = weak.lock()) onJoinTap(button);
            }, _drawLife);
        }
    }
    if (auto trophy = view->getChildByName("trophy")) trophy->setVisible(_playlist->hasJoinedMasteryRace());
}

void PlaylistInfoScreen::drawMastery(Page& page) {
    // Uses the page's own experience, so each page shows its user's stage. Mastery swaps the stars
    // for the badge.
    const MovieClipPtr& view = page.view;
    const MasteryItem item = MasteryManager::getMasteryFromXp(page.info.xp);
    const bool mastered = MasteryManager::hasMasteredGenre(page.info.xp);
    if (auto stars = view->getDescendantAs<MovieClip>("stars")) {
        stars->gotoAndStop(1);
        page.stars = MasteryStarsHelper::setup(stars, item, MasteryStarsHelper::LEFT, MasteryStarsHelper::SHOW_ZERO_PERCENT_COMPLETE);
        stars->setVisible(!mastered);
    }
    if (auto badge = view->getChildByName("masteredBadge")) badge->setVisible(mastered);
}

void PlaylistInfoScreen::drawRankBlock(Page& page) {
    const MovieClipPtr& block = page.rank;
    block->setY(page.view->height());
    // Two conditions: the race must be shown, and this page's user must have figures in it. The
    // two pages can therefore differ.
    const bool stats = raceShown() && page.info.masteryInfo.has_value();
    block->gotoAndStop(stats ? "stats" : "explanation");
    for (const char* name : {"avgValue", "roundsValue", "highValue", "rankValue", "avgLabel", "roundsLabel", "highLabel",
                             "rankLabel", "rankBackground"})
        if (auto part = block->getChildByName(name)) part->setVisible(stats);
    auto explanation = block->getDescendantAs<TextField>("explanation");
    if (explanation) explanation->setVisible(!stats);
    if (stats) {
        const MasteryRaceUserInfo& info = *page.info.masteryInfo;
        setText(block, "avgValue", std::to_string(info.averageScore()));
        setText(block, "roundsValue", std::to_string(info.nbRoundPlayed()));
        setText(block, "highValue", std::to_string(info.highScore()));
        setText(block, "rankValue", "#" + std::to_string(info.rank()));
        setText(block, "avgLabel", translate("AVG_SCORE"));
        setText(block, "roundsLabel", translate("NB_ROUND_PLAYED"));
        setText(block, "highLabel", translate("HG_SCORE"));
        setText(block, "rankLabel", translate("MY_RANK"));
        // A label of two lines rises to keep room above its box's bottom.
        const auto label = block->getDescendantAs<TextField>("rankLabel");
        // With the room ending at 100 and the label's lines at 112, the label moves up by 12. A
        // label of one line stays where it is.
        if (const auto box = block->getChildByName("rankBackground"); label && box && label->numLines() > 1) {
            const double bottom = box->getBounds(block.get()).bottom() - RANK_LABEL_ROOM;
            const double lines = label->y() + TextEngine::GUTTER + label->textHeight();
            if (lines > bottom) label->setY(label->y() - (lines - bottom));
        }
    } else if (explanation) {
        // With a race shown but no figures yet, the text says they come later. A started
        // re-release not joined explains joining, and in other cases the text says that there is
        // no race ranking.
        const char* key = raceShown() ? "STATS_AVAILABLE_LATER" : reReleaseStarted() ? "JOIN_THE_RACE_DETAILS" : "NO_MASTERY_DETAILS";
        FontManager::setFormatedText(explanation, translate(key));
        UIUtils::wrapEvenly(*explanation);
    }
    if (DeviceUtil::isTablet()) spanStageOnTablet(*block);
}

void PlaylistInfoScreen::spanStageOnTablet(MovieClip& view) const {
    // Turns the stage's edges into the view's units by undoing the content's offset and scale,
    // then the view's own. With the content at x 100 and scale 2 on a stage 1480 wide, left is -50
    // and the width 740.
    const double scale = _content && _content->scaleX() > 0 ? _content->scaleX() : 1;
    // The view's own offset, undone (a page's, within its page in view).
    const double offset = view.x();
    const double left = (-(_content ? _content->x() : 0) / scale - offset) / (view.scaleX() > 0 ? view.scaleX() : 1);
    spanStage(view, left, UIUtils::stageWidth() / scale / (view.scaleX() > 0 ? view.scaleX() : 1));
}

void PlaylistInfoScreen::fitHeight() {
    // Shrinks the whole content when the actions bar and footer would not fit between the header
    // and the bottom of the stage. It never enlarges.
    if (!_content || !_actions || !_footer) return;
    double bottom = 0;
    for (const char* name : {"songsButton", "divider", "rankingButton"})
        if (auto part = _actions->getChildByName(name); part && part->visible())
            bottom = std::max(bottom, part->getBounds(_content.get()).bottom());
    const double room = UIUtils::stageHeight() - _content->y() - MobileDeviceUtil::getPossibleBottomOffset();
    const double needed = bottom + PART_GAP + _footer->height();
    if (needed <= 0 || room <= 0) return;
    // With 900 stage units of room and 1000 content units needed, the scale becomes 0.9. A content
    // already at that scale or smaller is left alone.
    const double scale = room / needed;
    if (scale >= _content->scaleY()) return;
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    // Centred again because the content is now narrower: at 0.9 on a stage 640 wide it starts at x
    // 32.
    _content->setX(std::max(0.0, (UIUtils::stageWidth() - 640 * scale) / 2));
    // The backgrounds span the stage again, and the footer rests at the new visible bottom.
    for (const Page& page : _pages) {
        spanStageOnTablet(*page.view);
        spanStageOnTablet(*page.rank);
    }
    if (_dots) spanStageOnTablet(*_dots);
    drawFooter();
    // On phones too the shrunken content no longer reaches the stage's sides, so the footer is
    // stretched here.
    if (!DeviceUtil::isTablet()) spanStageOnTablet(*_footer);
}

// The lower end of the rank blocks in content units, where the dots or, on a single page, the
// actions bar begin. The heights are read from the drawn clips, so it gives 0 until buildPages()
// has run.
double PlaylistInfoScreen::actionsY() const {
    if (_pages.empty()) return 0;
    const Page& last = _pages.back();
    return last.view->height() + _pages.front().rank->height();
}

void PlaylistInfoScreen::drawDots() {
    _dots = clipOrEmpty(DOTS_LINKAGE);
    _dots->setY(actionsY());
    // Clip frames count from 1 and pages from 0.
    if (auto dots = _dots->getDescendantAs<MovieClip>("dots")) dots->gotoAndStop(_currentPage + 1);
    for (int i = 0; i < 2; ++i)
        if (auto area = _dots->getChildByName(i == 0 ? "clickArea1" : "clickArea2"))
            area->addEventListener(MouseEvent::CLICK, [this, i] { showPage(i); }, _drawLife);
    if (DeviceUtil::isTablet()) spanStageOnTablet(*_dots);
    _content->addChild(_dots);
}

void PlaylistInfoScreen::drawActionsBar() {
    // 5.
    if (_actions) UIUtils::removeFromParent(_actions);
    _actions = clipOrEmpty(ACTIONS_LINKAGE);
    const bool ranked = racePhase();
    _actions->gotoAndStop(ranked ? "ranked" : "noRank");
    _actions->setScaleX(_footerScale);
    _actions->setScaleY(_footerScale);
    // Centres the scaled bar: at 0.75 it is 480 wide and starts at x 80.
    _actions->setX((640 - 640 * _footerScale) / 2);
    // Starts below the dots when there are two pages, so drawDots() must have run before.
    _actions->setY(actionsY() + (_dots ? _dots->height() : 0));
    if (auto songs = _actions->getDescendantAs<MovieClip>("songsButton")) {
        setText(songs, "text", translate(PlaylistSongInfoScreen::songsLabelKey(_genre->getId())));
        ButtonHelper::setupButton(songs);
        songs->addEventListener(MouseEvent::CLICK, [this] {
            UIUtils::playClick();
            if (ScreenManager* manager = screens()) manager->showPlaylistSongInfo(Value(_genre));
        }, _drawLife);
    }
    if (auto ranking = _actions->getDescendantAs<MovieClip>("rankingButton")) {
        ranking->setVisible(ranked);
        if (ranked) {
            // The leaderboard needs both mastery and a joined race; otherwise the button leads to
            // the rewards. The click captures the answer, so it opens what the label promised.
            const bool leaderboard = hasUserMasteredPlaylist() && _playlist && _playlist->hasJoinedMasteryRace();
            setText(ranking, "text", translate(leaderboard ? "MASTERY_LEADERBOARD" : "MASTERY_REWARDS"));
            ButtonHelper::setupButton(ranking);
            ranking->addEventListener(MouseEvent::CLICK, [this, leaderboard] {
                UIUtils::playClick();
                ScreenManager* manager = screens();
                if (!manager) return;
                // Without race data the screens open with an empty list.
                const Value race = _raceInfo ? Value(_raceInfo) : Value(std::make_shared<MasteryRaceInfo>(Value::object()));
                if (leaderboard)
                    manager->showPlaylistMasteryLeaderboard(race, Value(_genre));
                else
                    manager->showPlaylistMasteryRewards(race);
            }, _drawLife);
        }
    }
    // With a footer already in the content, the bar goes in just beneath it so that the footer
    // stays on top.
    if (_footer && _footer->parent() == _content.get())
        _content->addChildAt(_actions, _content->getChildIndex(_footer));
    else
        _content->addChild(_actions);
}

void PlaylistInfoScreen::drawTip() {
    // 7.
    if (!genreCanBeTriedForFree()) return;
    std::string key;
    if (_refScreen == PICK_A_PLAYLIST && !UserStatusService::hasUserSeenPlaylistInfoTooltip()) {
        key = "YOU_CAN_ALWAYS_TRY_A_PLAYLIST_FOR_FREE";
        // Marked as seen as soon as the tip is chosen, so a redraw does not show it again. The
        // pick and home screens have separate marks, so each can show its own tip once.
        UserStatusService::setUserHasUserSeenPlaylistInfoTooltip();
    } else if (_refScreen == HOME && !UserStatusService::hasUserSeenPlaylistInfoHomeTooltip()) {
        key = "TRY_A_PLAYLIST_FOR_FREE_FROM_HOME";
        UserStatusService::setUserHasUserSeenPlaylistHomeInfoTooltip();
    } else {
        return;
    }
    // The cover hides the actions bar, from its top down to the resting footer.
    const double top = actionsY();
    _tipCover = std::make_shared<Shape>();
    _tipCover->graphics().beginFill(0xFFFFFF);
    // The height is held at 0 when the footer rests above the bar's top. On tablets the cover also
    // reaches past both sides of the design width.
    _tipCover->graphics().drawRect(DeviceUtil::isTablet() ? -UIUtils::stageWidth() : 0, top,
                                   DeviceUtil::isTablet() ? 640 + 2.0 * UIUtils::stageWidth() : 640, std::max(0.0, _footerRestY - top));
    _tipCover->graphics().endFill();
    _content->addChild(_tipCover);
    // What the cover hides is out of view until it fades.
    if (_actions) _actions->setVisible(false);
    _tip = clipOrEmpty(TIP_LINKAGE);
    _tip->gotoAndStop(1);
    setText(_tip, "text", translate(key));
    if (auto text = _tip->getDescendantAs<TextField>("text")) UIUtils::wrapEvenly(*text);
    placeTip(top);
    _content->addChild(_tip);
    std::vector<DisplayObjectPtr> footerParts;
    if (_footer)
        for (const char* name : {"divider", "explanationText"})
            if (auto part = _footer->getChildByName(name)) footerParts.push_back(part);
    for (const auto& part : footerParts) Tween::to(part, 0.2, {{"alpha", 0}}, {.owner = _drawLife.guard()});
    Tween::fromTo(_tip, 0.5, {{"alpha", 0}}, {{"alpha", 1}}, {.owner = _drawLife.guard()});
    // Weak pointers let a redraw release the clips while the timers wait; the callbacks then skip
    // what is gone.
    std::weak_ptr<MovieClip> tip = _tip;
    Tween::delayedCall(1, [tip] {
        if (auto clip = tip.lock()) clip->gotoAndPlay(2);
    }, {.owner = _drawLife.guard()});
    std::weak_ptr<Shape> cover = _tipCover;
    std::weak_ptr<MovieClip> actions = _actions;
    // After 7 seconds the bar is shown first, still under the cover, so it appears as the cover
    // fades. The footer's texts return with the same 0.2 second fade.
    Tween::delayedCall(7, [tip, cover, actions, footerParts] {
        if (auto bar = actions.lock()) bar->setVisible(true);
        if (auto clip = tip.lock()) Tween::to(clip, 0.2, {{"alpha", 0}});
        if (auto shape = cover.lock()) Tween::to(shape, 0.2, {{"alpha", 0}});
        for (const auto& part : footerParts) Tween::to(part, 0.2, {{"alpha", 1}});
    }, {.owner = _drawLife.guard()});
}

void PlaylistInfoScreen::placeTip(double coverTop) {
    const double scale = _content->scaleY() > 0 ? _content->scaleY() : 1;
    // Starts from the middle of the stage in content units, lower and at TIP_WEB_SCALE on the web.
    double size = DeviceUtil::isWeb() ? TIP_WEB_SCALE : 1;
    double y = (UIUtils::stageHeight() / 2 - _content->y()) / scale + (DeviceUtil::isWeb() ? 65 : 0);
    _tip->setScaleX(size);
    _tip->setScaleY(size);
    // On the cover where it has room, its bottom at most on the resting footer; never over
    // the rank block's texts (the bubble bounces up a gap's height), drawn smaller where the
    // room between them is short.
    const double height = _tip->height();
    const double highest = rankTextsBottom() + PART_GAP;
    // With the cover from 600, the footer at 900 and a tip 200 high, a middle of 500 becomes 600
    // and one of 800 becomes 700. The footer limit is applied last and wins.
    y = std::min(std::max(y, coverTop), _footerRestY - height);
    if (y < highest && height > 0) {
        // With the footer at 900, texts ending so that highest is 750 and a tip 200 high, the size
        // is multiplied by 0.75. TIP_WEB_SCALE is the lower bound, and the tip is then set with
        // its bottom on the footer.
        size = std::max(TIP_WEB_SCALE, size * (_footerRestY - highest) / height);
        _tip->setScaleX(size);
        _tip->setScaleY(size);
        y = _footerRestY - _tip->height();
    }
    _tip->setX((640 - _tip->width()) / 2);
    _tip->setY(y);
}

// The lowest line of text in the rank blocks on view, in content units. Hidden pages and empty
// fields do not count, so on two pages only the current one matters; 0 means no text.
double PlaylistInfoScreen::rankTextsBottom() const {
    double bottom = 0;
    for (const Page& page : _pages) {
        if (!page.container->visible() || !page.rank->visible()) continue;
        for (int i = 0; i < page.rank->numChildren(); ++i) {
            const auto field = std::dynamic_pointer_cast<TextField>(page.rank->getChildAt(i));
            if (!field || !field->visible() || field->text().empty() || field->height() <= 0) continue;
            // The laid-out lines, not the field's box.
            const Rectangle box = field->getBounds(_content.get());
            // The text height is in the field's units, and the ratio of the two heights turns it
            // into content units. A field 100 high that measures 50 in the content counts its
            // lines at half size, never beyond its box.
            bottom = std::max(bottom, box.y + std::min(box.height, (field->textHeight() + 2 * TextEngine::GUTTER) * box.height / field->height()));
        }
    }
    return bottom;
}

// --- Header and pages

void PlaylistInfoScreen::updateHeaderMode() {
    // 6.
    if (!_header) return;
    const bool titled = (_genre && _genre->isOwned()) || _profileDetails;
    std::string title;
    bool html = false;
    // The order of the cases matters: on the profile's page the other user's title wins even when
    // the player owns the genre. Ownership comes next, then a started re-release, which shows
    // power-ups beside the coins.
    if (_genre && _profileDetails && _currentPage == 0) {
        _headerMode = HeaderMode::Title;
        // The title is set as HTML, so the name is escaped first; otherwise characters such as <
        // in it would be read as markup.
        title = translate("OPPONENTS_PL", Value::object({{"opponent", escapeHtml(_profileDetails->getName())}}));
        html = true;
    } else if (_genre && _genre->isOwned()) {
        _headerMode = HeaderMode::Title;
        title = translate("MY_PL");
    } else if (reReleaseStarted()) {
        _headerMode = HeaderMode::CoinsAndPowerUps;
    } else {
        _headerMode = HeaderMode::Coins;
    }
    auto titleText = titleField();
    auto coins = coinCounter();
    setHeaderFrame(_headerMode == HeaderMode::CoinsAndPowerUps ? POWER_UPS_FRAME : COINS_FRAME);
    if (titleText) {
        titleText->setVisible(_headerMode == HeaderMode::Title && titled);
        if (_headerMode == HeaderMode::Title) FontManager::setFormatedText(titleText, title, html);
    }
    if (coins) coins->setVisible(_headerMode != HeaderMode::Title);
}

void PlaylistInfoScreen::showPage(int index) {
    // 8.3
    if (_pageTween.isActive() || !_pagesContainer || _pages.size() < 2) return;
    index = std::clamp(index, 0, static_cast<int>(_pages.size()) - 1);
    // Shown before the slide so that it can be seen coming in. The page that leaves stays visible
    // until the slide ends.
    _pages[index].container->setVisible(true);
    // Set before the slide, so a redraw in the middle of it already opens on the new page.
    _currentPage = index;
    // The container moves opposite to the page's place in it: page 1 at x 640 gives a target of
    // -640.
    const double target = -_pages[index].container->x();
    _pageTween = Tween::to(_pagesContainer, PAGE_SLIDE, {{"x", target}}, {.owner = _drawLife.guard(), .onComplete = [this] {
                               if (_dots)
                                   if (auto dots = _dots->getDescendantAs<MovieClip>("dots")) dots->gotoAndStop(_currentPage + 1);
                               for (std::size_t i = 0; i < _pages.size(); ++i)
                                   _pages[i].container->setVisible(static_cast<int>(i) == _currentPage);
                               afterPageChange();
                           }});
}

// The title differs between the profile's page and the player's, and the footer's visibility is
// worked out again. Both wait for the slide to end, as the dots do.
void PlaylistInfoScreen::afterPageChange() {
    updateHeaderMode();
    updateFooterVisibility();
}

}  // namespace qx
