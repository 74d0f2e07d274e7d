/*
 * Builds and runs the party list: a scaled content clip with a scrolling column, a top section
 * that a mask slides over, and a collect state that takes the column's place. init creates the
 * clips, setup attaches the header, listeners and scroller and then asks for parties, and a
 * rotation tears the content down and runs both again, in that order. Party data comes from
 * PartyService through refreshEvents to onPartiesUpdated, which draws it and puts a time watcher
 * on each party; a watcher's state change leads back to the same redraw. Listeners and pending
 * answers hang on two lifetimes, one for the screen and one for each showing, so late callbacks
 * find their guard expired.
 */
#include "party/hub/PartyListScreen.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "party/logic/PartyManager.h"
#include "party/hub/PartyReminderSwitch.h"
#include "party/hub/PartyScreenHelpers.h"
#include "party/logic/PartyService.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS(PartyListScreen, "party.hub");
QX_REGISTER_INTERFACE(PartyListScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartyListScreen, MobilePartyHeaderScreen);
QX_REGISTER_INTERFACE(PartyListScreen, IPartyListScreen);

namespace qx {

namespace {

using PartyReminderSwitch::canGetPartyNotifications;
using PartyReminderSwitch::saveTypes;
using party_screens::displayed;
using party_screens::FIRST_PARTY_CLICKED;
using party_screens::hasFlag;
using party_screens::landscapeStage;
using party_screens::player;
using party_screens::screenManager;
using party_screens::SEEN_PARTY_FILTERS;
using party_screens::setKey;
using party_screens::stageWidthInDesign;

// Null while no party service is installed, so the profile view's setData can be handed null.
MyPartyDataPtr partyData() {
    PartyService* service = PartyService::installed();
    return service ? service->getMyPartyData() : nullptr;
}

// A tablet's margin either side of the list's column.
double tabletColumnMargin() { return (stageWidthInDesign() - (landscapeStage() ? 1003 : 580)) / 2; }

}  // namespace

PartyListScreen::PartyListScreen() = default;

PartyListScreen::~PartyListScreen() {
    _life.end();
    _shown.end();
}

std::string PartyListScreen::headerType() const { return IPartyHeaderView::TYPE_INBOX; }

// The stage height in the units of the content clip, which init scales by widthScaleRatio: a stage
// of 1920 at a ratio of 1.5 gives 1280.
double PartyListScreen::displayHeight() { return UIUtils::stageHeight() / UIUtils::widthScaleRatio; }

// Searches all descendants, so a bar is still found by name after init has moved it into the
// scroll container. Null when there is no content or no such clip.
MovieClipPtr PartyListScreen::bar(const char* name) const {
    return _content ? _content->getDescendantAs<MovieClip>(name) : nullptr;
}

// --- Building

void PartyListScreen::init() {
    if (_content) UIUtils::removeFromParent(_content);
    _leagueTimeline.kill();
    _leagueTimeline = Timeline::create({.owner = _life.guard()});
    _content = ClipLibrary::instance().create(LINKAGE_NAME);
    // Without the clip the members below keep their earlier state, and setup can still run; that
    // is why the other methods test each clip before use.
    if (!_content) return;
    _content->stop();
    _content->setScaleX(UIUtils::widthScaleRatio);
    _content->setScaleY(UIUtils::widthScaleRatio);
    // Moves everything below the top safe area. Positions inside the content therefore leave this
    // offset out, while stage positions, as in updateScroller, add it.
    _content->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(_content);

    _topSection = _content->getDescendantAs<MovieClip>("topSection");
    buildProfileView();
    _scrollContainer = std::make_shared<Sprite>();
    _scrollContainer->setY(HEADER_HEIGHT);
    const double sectionHeight = _topSection ? _topSection->height() : 0;
    if (_topSection) {
        _topSection->setY(HEADER_HEIGHT - 2);
        _topSection->setVisible(false);
        _topSection->gotoAndStop(1);
    }
    _topMask = UIUtils::getSprite(UIUtils::stageWidth() / _content->scaleX(), std::ceil(sectionHeight) + 30, 0xFFFFFF, 1);
    _topMask->setY(HEADER_HEIGHT - 2 + sectionHeight + 2 - 30);
    // Just above the top section, below the collect state.
    if (_topSection && _topSection->parent() == _content.get())
        _content->addChildAt(_topMask, _content->getChildIndex(_topSection.get()) + 1);
    else
        _content->addChild(_topMask);

    // The section was hidden above, and this is the one place in init that shows it, moving the
    // list's top down by its height. The rotation handler sets the flag again so that a rebuilt
    // section comes back too.
    if (_firstTime) {
        _firstTime = false;
        if (hasFlag(FIRST_PARTY_CLICKED) && _topSection) {
            _topSection->setVisible(true);
            _contentTop = sectionHeight;
        }
    }

    // Transparent, but it gives the container a 640-wide extent starting at y 0, which
    // updateScroller measures with getBounds even when there are no rows.
    _scrollContainer->addChild(UIUtils::getSprite(640, 0.1, 0xFFFFFF, 0));
    _bottomLine = std::make_shared<Shape>();
    _bottomLine->graphics().beginFill(0xFFFFFF, 0);
    _bottomLine->graphics().drawRect(0, 0, 640, 0.1);
    _bottomLine->graphics().endFill();
    _scrollContainer->addChild(_bottomLine);
    _content->addChild(_scrollContainer);
    if (_topSection && UIUtils::isDeviceWithPoorPerformance()) UIUtils::stopAllClips(*_topSection);

    _liveBar = bar("liveNowBar");
    _endedBar = bar("collectingResultsBar");
    _comingUpBar = bar("comingUpBar");
    for (const auto& b : {_liveBar, _endedBar, _comingUpBar}) {
        if (!b) continue;
        b->setVisible(false);
        // addChild takes the bar out of the content clip, so from here on it scrolls with the
        // rows.
        _scrollContainer->addChild(b);
    }
    if (auto filter = _liveBar ? _liveBar->getDescendantAs<MovieClip>("filterButton") : nullptr) {
        filter->gotoAndStop(1);
        setKey(filter->getDescendantAs<TextField>("textfield"), "FILTER", {}, true, true);
        // The button itself becomes the target of taps on its text or icon. The listeners below
        // hold it by raw pointer, since a shared one would let a listener own the button it is
        // attached to.
        filter->setMouseChildren(false);
        const auto icon = filter->getDescendantAs<MovieClip>("icon");
        if (icon) icon->gotoAndStop(1);
        filter->addEventListener(MouseEvent::MOUSE_DOWN, [f = filter.get(), icon](Event&) {
            f->gotoAndStop(2);
            if (icon) icon->gotoAndStop(2);
        }, _life);
        // Roll-out counts as well as release, or a finger that slides off would leave the button
        // in its pressed frame.
        for (const char* type : {MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_UP})
            filter->addEventListener(type, [f = filter.get(), icon](Event&) {
                f->gotoAndStop(1);
                if (icon) icon->gotoAndStop(1);
            }, _life);
    }
    for (const auto& b : {_endedBar, _comingUpBar})
        if (auto filter = b ? b->getChildByName("filterButton") : nullptr) filter->setVisible(false);

    // Must follow the top section's placement and _contentTop, because the trophy is fitted
    // between them and the button.
    setupCollectElements();
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChildAt(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                      BGCOLOR_BLUE),
                   0);
    if (_profileView) _profileView->setData(partyData());

    if (DeviceUtil::isTablet()) {
        const double width = stageWidthInDesign();
        // On a portrait stage 800 wide in design units the margin is (800 - 580) / 2 = 110, which
        // puts the filter button at 800 - 110 - 79 = 611 and the live text at 87.
        const double m = tabletColumnMargin();
        if (_topSection) {
            _topSection->setX((width - 640) / 2);
            if (auto background = _topSection->getChildByName("background")) {
                // The section is centred as a 640-wide block, so its background is pulled back by
                // the same amount to reach the stage's left edge: at width 800 the section sits at
                // 80 and the background at -80.
                background->setX(-_topSection->x());
                background->setWidth(width);
            }
        }
        for (const auto& b : {_liveBar, _comingUpBar}) {
            if (!b) continue;
            if (auto filter = b->getChildByName("filterButton")) filter->setX(width - m - 79);
            if (auto text = b->getChildByName("liveText")) text->setX(m - 23);
        }
    }
}

void PartyListScreen::setupCollectElements() {
    _collectButton = bar("collectButton");
    _collectTrophy = bar("collectTrophyAndText");
    if (_collectButton) {
        _collectButton->setVisible(false);
        _collectButton->gotoAndStop(1);
        setKey(_collectButton->getDescendantAs<TextField>("text"), "PARTY_COLLECT_REWARDS");
        ButtonHelper::setupButton(_collectButton);
        // Both offsets are stage pixels, hence the division. The top one counts as well because
        // the content clip is already shifted down by it, which pushes the button's bottom edge
        // down equally.
        const double insets = (MobileDeviceUtil::getPossibleBottomOffset() + MobileDeviceUtil::getPossibleTopOffset()) /
                              UIUtils::widthScaleRatio;
        _collectButtonY = displayHeight() - _collectButton->height() - 10 - insets;
        _collectButton->setY(_collectButtonY);
    }
    if (_collectTrophy) {
        _collectTrophy->setVisible(false);
        const double top = _topSection ? _topSection->y() : HEADER_HEIGHT;
        // The space between the list's top and the button, at most 640. A trophy that would leave
        // less than 40 of it free is shrunk: with 340 of room and a height of 400 the scale is 300
        // / 400 = 0.75. The floor of 0.1 keeps the scale positive when there is hardly any room,
        // and the height test avoids dividing by zero.
        const double room = std::min(640.0, _collectButtonY - top - _contentTop);
        if (room - 40 < _collectTrophy->height() && _collectTrophy->height() > 0) {
            const double scale = std::max(0.1, (room - 40) / _collectTrophy->height());
            _collectTrophy->setScaleX(scale);
            _collectTrophy->setScaleY(scale);
        }
        _collectTrophy->setY(top + _contentTop + (room - _collectTrophy->height()) / 2);
    }
    const double width = DeviceUtil::isTablet() ? stageWidthInDesign() : 640;
    if (_collectButton && DeviceUtil::isTablet()) {
        _collectButton->setWidth(width - 40);
        _collectButton->setX(20);
    }
    if (_collectTrophy) _collectTrophy->setX((width - _collectTrophy->width()) / 2);
}

// --- Showing

void PartyListScreen::setup() {
    // setup runs again after a rotation; ending the previous showing's listeners first keeps each
    // notification from being handled twice.
    _shown.end();
    if (const auto user = player())
        user->partyNotificationsChanged.add([this] { updateNotifications(); }, _shown);
    const auto registry = NativeServiceRegistry::instance();
    // The system's notification permission can change while the app is in the background, so the
    // state is read again on return.
    if (const auto application = registry ? registry->nativeApplicationManager() : nullptr)
        application->onActivate().add([this] { updateNotifications(); }, _shown);

    IPartyHeaderView* header = setupHeader();
    if (auto headerClip = header ? std::dynamic_pointer_cast<DisplayObjectContainer>(header->clip()) : nullptr) {
        // The header joins the content clip, which already carries the screen's scale and top
        // offset, so its own scale and position are reset. Being added last, it lies above the
        // list that scrolls under it.
        headerClip->setScaleX(1);
        headerClip->setScaleY(1);
        headerClip->setX(0);
        headerClip->setY(0);
        if (_content) _content->addChild(headerClip);
        if (DeviceUtil::isTablet() && headerClip->numChildren() > 0) {
            const double shift = _topSection ? _topSection->x() : 0;
            headerClip->setX(shift);
            // Relies on the header's first child being its background. The header is shifted to
            // line up with the centred top section, and the background and back button take the
            // shift back to stay at the stage's edge.
            DisplayObjectPtr background = headerClip->getChildAt(0);
            background->setWidth(stageWidthInDesign());
            background->setX(-shift);
            if (auto back = headerClip->getChildByName("backButton")) back->setX(10 - shift);
        }
    }
    if (auto filter = _liveBar ? _liveBar->getChildByName("filterButton") : nullptr)
        _filterTap = filter->addEventListener(MouseEvent::CLICK, [](Event&) {
            UIUtils::playClick();
            if (ScreenManager* screens = screenManager()) screens->setupPartyNotificationSettingsScreen();
        });

    ensureScroller();
    // The league step runs once both this and the arrival transition have happened.
    if (_setupOrTransition)
        updatePartyLeague();
    else
        setInitialPartyLeague();

    fadeIn();
    if (_topSection && _topMask)
        _topMask->setY(_topSection->y() + _topSection->height() + 2 - 30);

    TrackerController::clearTournamentId();
    for (const auto& row : _rows)
        if (row->party() && row->party()->hasLimitedRounds() && row->party()->roundsPlayed() > 0) row->updateRoundsStrip();

    _back = onBackClicked().addOnce([] {
        if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
    });
    refreshEvents();
    _setupOrTransition = true;
}

// Ends one showing but leaves _life and the content clip alone, so the listeners made in init
// survive. Deferred layouts are dropped rather than run, because the rows they would place are
// destroyed here.
void PartyListScreen::teardown() {
    _back.disconnect();
    _filterTap.disconnect();
    _shown.end();
    removeTooltip();
    _deferred.clear();
    _setupOrTransition = false;
    releaseScroller();
    destroyRows();
    _watchers.clear();
    PartyService* service = PartyService::installed();
    // While rewards still wait to be claimed, the current parties are not marked as seen.
    if (service && service->getPartiesWithRewardsToClaim().empty())
        if (PartyManager* manager = PartyManager::installed()) manager->setCurrentPartiesSeen();
}

// The part shared by rotation and destroy: it ends what belongs to the current content. It leaves
// _life and the orientation listener running, since a rotation calls it from inside that listener
// and goes on using the screen. Both callers release the scroller first.
void PartyListScreen::endContent() {
    _stateChange.cancel();
    _leagueRetry.disconnect();
    _leagueTimeline.kill();
    _collectTimeline.kill();
    _collectTimeline = Timeline();
    removeTooltip();
    _deferred.clear();
    _transitionTimeline.kill();
    _collectTaps.end();
    if (_profileView) _profileView->dispose();
    _profileView.reset();
    _watchers.clear();
    destroyRows();
    removeBanner();
    _back.disconnect();
    _filterTap.disconnect();
    _shown.end();
}

void PartyListScreen::destroy() {
    // Disconnected before anything else, so that no rotation can rebuild a screen that is being
    // taken down.
    _orientation.disconnect();
    releaseScroller();
    endContent();
    _life.end();
    MobilePartyHeaderScreen::destroy();
}

void PartyListScreen::prepareForTransitionIn() {
    canGetPartyNotifications()->onResult([this, guard = _life.guard()](const Either& result) {
        // The answer may come after the screen has ended, so the guard is tested before any member
        // is touched. A failed query counts as notifications being off.
        if (!guard.expired()) _notificationsWereEnabled = result.isRight() && result.getRight().toBool();
    });
    // The rebuild keeps this listener: the screen stays subscribed across rotations.
    _orientation = OrientationChangeListener::orientationChanged().add([this] {
        releaseScroller();
        endContent();
        removeLeagueBackground();
        // Reset directly instead of through hideCollect, as the clips it would restore are already
        // being discarded. Left true, it would make showCollect return early and the new scroller
        // start with scrolling disabled.
        _showingCollect = false;
        _liveNote.reset();
        _upcomingNote.reset();
        _firstTime = true;
        UIUtils::removeChildren(*this);
        // Order matters: init creates the content that setup then fills with the header, scroller
        // and rows.
        init();
        drawBG();
        setup();
    });
}

// Pairs with setup through _setupOrTransition: whichever comes first only sets the flag, and the
// second finds it set and updates the league. The scroller is ensured here as well because
// prepareForTransitionOut releases it.
void PartyListScreen::prepareForTransitionAsComplete() {
    if (_setupOrTransition) {
        updatePartyLeague();
        ensureScroller();
    } else {
        _setupOrTransition = true;
    }
}

void PartyListScreen::prepareForTransitionOut() {
    _orientation.disconnect();
    releaseScroller();
}

// --- Refresh and rebuild

void PartyListScreen::refreshEvents() {
    // One request at a time: calls made while an answer is pending do nothing, nor do calls on an
    // inactive screen.
    if (_loading || !isActive()) return;
    PartyService* service = PartyService::installed();
    if (!service) return;
    _loading = true;
    // Parties already known are drawn at once while the request runs. The wheel is shown instead
    // when there are none, or when rewards wait to be claimed.
    if (service->getDisplayableParties().empty() || !service->getPartiesWithRewardsToClaim().empty())
        showLoadingWheel();
    else
        onPartiesUpdated();
    // Set a second time because onPartiesUpdated clears it, and the request only starts now.
    _loading = true;
    service->getParties()->onResult([this, guard = _life.guard()](const Either& result) {
        if (guard.expired()) return;
        if (result.isRight()) {
            onPartiesUpdated();
            return;
        }
        // Cleared before the popup, so a new refresh can start while the error is still open. Once
        // the popup is answered, the parties the service already holds are drawn.
        _loading = false;
        if (!isActive()) return;
        removeLoadingWheel();
        if (IGameHost* host = IGameHost::installed())
            host->showServerErrorPopup("")->onResult([this, guard](const Either&) {
                if (!guard.expired()) onPartiesUpdated();
            });
    });
}

void PartyListScreen::onPartiesUpdated() {
    if (!isActive()) {
        Logger::debug(DISPOSED_WARNING);
        return;
    }
    removeLoadingWheel();
    if (_profileView) _profileView->setData(partyData());
    _loading = false;
    PartyService* service = PartyService::installed();
    if (!service) return;

    std::vector<PartyPtr> parties = service->getDisplayableParties();
    // Until a first party has been clicked, only running parties are listed. If the player's
    // filter would hide all of them, the badge types of the first six are added to it and saved,
    // each once: badges A, A, B, C, C, D, E add A, B, C and D, as E is seventh.
    if (!hasFlag(FIRST_PARTY_CLICKED)) {
        std::erase_if(parties, [](const PartyPtr& p) { return p->getState() != Party::STATE_CURRENT; });
        const bool anyShown = std::any_of(parties.begin(), parties.end(), displayed);
        if (!parties.empty() && !anyShown) {
            if (const auto user = player()) {
                std::set<std::string> added;
                for (std::size_t i = 0; i < parties.size() && i < 6; ++i)
                    if (added.insert(parties[i]->badgeId()).second) user->addPartyTypeToDisplay(parties[i]->badgeId());
                saveTypes();
            }
        }
    }
    setData(parties, static_cast<int>(service->getPartiesWithRewardsToClaim().size()));
    if (_profileView) _profileView->setData(partyData());
    createWatchers(parties);
}

void PartyListScreen::createWatchers(const std::vector<PartyPtr>& parties) {
    _watchers.clear();
    for (const PartyPtr& party : parties) {
        auto watcher = std::make_unique<PartyTimeWatcher>();
        watcher->setParty(party);
        // Creating the watcher reported the state already; only later changes count.
        // The rebuild replaces the watchers, so it runs once the dispatching one has returned.
        watcher->addEventListener(PartyTimeWatcher::UPDATE_STATE, [this, party](Event&) {
            // Several parties can change before the timeout fires. The first change schedules the
            // rebuild and later ones only add to the flag, so two parties ending together cause
            // one rebuild; a single completed party among them is enough to ask the server again.
            _refreshAfterStateChange = _refreshAfterStateChange || party->isComplete();
            if (_stateChange.active()) return;
            _stateChange = Loop::current().setTimeout(0, [this] {
                const bool refresh = std::exchange(_refreshAfterStateChange, false);
                if (refresh) refreshEvents();
                onPartiesUpdated();
            });
        }, _life);
        // Keyed by party id, so a repeated id keeps only its last watcher.
        _watchers[party->id()] = std::move(watcher);
    }
}

// --- Collect state

void PartyListScreen::showCollect() {
    // Repeated calls are harmless: taps are not bound twice and the entrance does not restart.
    if (_showingCollect) return;
    _showingCollect = true;
    for (const auto& object : {_collectButton, _collectTrophy})
        if (object) {
            object->setVisible(true);
            object->setAlpha(1);
        }
    if (_scrollContainer) _scrollContainer->setVisible(false);
    if (_scroller) _scroller->setVerticalScrollingEnabled(false);
    _collectTaps.end();
    for (const auto& object : {_collectButton, _collectTrophy})
        if (object) object->addEventListener(MouseEvent::CLICK, [this](Event&) { onCollect(); }, _collectTaps);
    if (_collectTimeline.valid() && _collectTimeline.isActive()) return;
    if (!_collectButton || !_collectTrophy) return;
    _collectButton->setY(displayHeight() + 10);
    _collectTrophy->setAlpha(0);
    // The scale chosen in setupCollectElements, which may be below 1, so every step multiplies it.
    // At 0.75 the trophy goes through 0.48, 0.795 and 0.705 back to 0.75, while a button resting
    // at 1000 rises from below the display to 980, drops to 1010 and settles.
    const double rest = _collectTrophy->scaleX();
    _collectTimeline = Timeline::create({.owner = _life.guard(), .onComplete = [this] { _collectTimeline = Timeline(); }});
    _collectTimeline.append(Tween::to(_collectTrophy, 0, {{"scaleAroundCenter", 0.64 * rest}}));
    _collectTimeline.appendGroup({Tween::to(_collectTrophy, 0.17, {{"alpha", 1}, {"scaleAroundCenter", 1.06 * rest}}),
                                  Tween::to(_collectButton, 0.17, {{"y", _collectButtonY - 20}})});
    _collectTimeline.appendGroup({Tween::to(_collectTrophy, 0.17, {{"scaleAroundCenter", 0.94 * rest}}),
                                  Tween::to(_collectButton, 0.17, {{"y", _collectButtonY + 10}})});
    _collectTimeline.appendGroup({Tween::to(_collectTrophy, 0.17, {{"scaleAroundCenter", rest}}),
                                  Tween::to(_collectButton, 0.17, {{"y", _collectButtonY}})});
    _collectTimeline.play();
}

void PartyListScreen::hideCollect() {
    if (!_showingCollect) return;
    _showingCollect = false;
    if (_scroller) _scroller->setVerticalScrollingEnabled(true);
    _collectTaps.end();
    _collectTimeline.kill();
    _collectTimeline = Timeline();
    for (const auto& object : {_collectButton, _collectTrophy})
        if (object) object->setVisible(false);
    if (_scrollContainer) _scrollContainer->setVisible(true);
}

void PartyListScreen::onCollect() {
    PartyService* service = PartyService::installed();
    // The rewards may have gone since the collect state was drawn; the list is then redrawn and
    // requested again instead of opening an empty claim screen.
    if (!service || service->getPartiesWithRewardsToClaim().empty()) {
        Logger::warn(COLLECT_WARNING);
        onPartiesUpdated();
        refreshEvents();
        return;
    }
    doTransitionToClaimRewards()->onSuccess([] {
        if (PartyManager* manager = PartyManager::installed()) manager->showClaimRewardsScreenIfAny();
    });
}

// --- Rows

void PartyListScreen::onRowClicked(PartyListItemView& row) {
    const PartyPtr party = row.party();
    // Rows of ended parties stay in the list but do not open.
    if (!party || party->isEnded()) return;
    UIUtils::playClick();
    _clickedRow = &row;
    _clickedParty = party;
    // The callback holds the party itself and neither the row nor the screen, so it stays valid if
    // rows are rebuilt during the transition.
    doTransitionToDetails()->onSuccess([party](const Value& shape) { PartyManager::showPartyDetails(party, true, shape); });
}

// --- Filter tip

void PartyListScreen::showFilteringTooltipifNecessary() {
    // Shown until the flag is set, one tip at a time, and only once there is a live bar to point
    // at.
    if (hasFlag(SEEN_PARTY_FILTERS) || _tooltip || !_scrollContainer || !_liveBar) return;
    _tooltip = ClipLibrary::instance().create("PartyFilterFTUETooltip");
    if (!_tooltip) return;
    _tooltip->setAlpha(0);
    _scrollContainer->addChild(_tooltip);
    const auto filter = _liveBar->getChildByName("filterButton");
    const auto arrow = _tooltip->getDescendantAs<MovieClip>("arrow");
    _tooltip->setX(30);
    if (DeviceUtil::isTablet() && filter) placeTabletTooltip(*filter, arrow.get());
    const auto liveText = _liveBar->getDescendantAs<TextField>("liveText");
    _tooltip->setY(_liveBar->y() + (liveText ? liveText->height() : 0) + 30);
    const auto user = player();
    const auto tipText = _tooltip->getDescendantAs<TextField>("FTUEtext");
    setKey(tipText, "PARTY_FILTERING_FTUE_TOOLTIP",
           Value::object({{"num", user ? static_cast<int>(user->partyTypesToDisplay().size()) : 0}}));
    // Even lines: its last words never alone under a long line ("i tuoi!").
    if (tipText) UIUtils::wrapEvenly(*tipText);
    if (arrow) arrow->gotoAndStop(1);

    std::vector<DisplayObjectPtr> group;
    for (const auto& row : _rows) group.push_back(row->sprite());
    for (const auto& row : _upcomingRows) group.push_back(row->sprite());
    // Notes and bars that are not on display have no parent and are left out. The live bar is
    // never part of the group: it stays put while everything below it makes room for the tip.
    for (const auto& object : {_liveNote, _upcomingNote, _comingUpBar, _endedBar})
        if (object && object->parent()) group.push_back(object);
    std::erase(group, nullptr);

    const auto move = [&group](double by, const char* ease) {
        std::vector<TimelineItem> items;
        for (const auto& object : group) items.emplace_back(Tween::to(object, 1, {{"y", object->y() + by}}, {.ease = ease}));
        return items;
    };
    _tooltipTimeline = Timeline::create({.owner = _life.guard()});
    _tooltipTimeline.appendPause(2);
    std::vector<TimelineItem> down = move(130, "strongOut");
    down.emplace_back(Tween::to(_tooltip, 0.5, {{"alpha", 1}}, {.delay = 0.5}));
    _tooltipTimeline.appendGroup(down);
    // Plays the arrow's frames at 60 a second, so 31 frames take half a second. A single-frame
    // arrow is skipped, as it has nothing to play.
    if (arrow && arrow->totalFrames() > 1)
        _tooltipTimeline.append(Tween::to(arrow, (arrow->totalFrames() - 1) / 60.0, {{"frame", arrow->totalFrames()}},
                                          {.ease = "linear"}));
    _tooltipTimeline.appendPause(2.5);
    _tooltipTimeline.append(Tween::to(_tooltip, 0.5, {{"alpha", 0}}));
    std::vector<TimelineItem> up;
    // These targets are read now, before anything has moved, so each object returns exactly to its
    // start: a row at 300 slides to 430 and back to 300. A layout made in between would be undone,
    // which is why such layouts wait in _deferred.
    for (const auto& object : group) up.emplace_back(Tween::to(object, 1, {{"y", object->y()}}));
    _tooltipTimeline.appendGroup(up);
    _tooltipTimeline.appendCall([this] {
        // Set only when the tip has played to its end; one cut short by leaving the screen is
        // shown again next time.
        UserFlagsController::instance().setFlag(SEEN_PARTY_FILTERS, Value(true));
        removeTooltip();
        std::vector<std::function<void()>> deferred;
        // Swapped out first, so a layout that defers another one does not change the list being
        // walked.
        deferred.swap(_deferred);
        for (auto& layout : deferred) layout();
    });
    _tooltipTimeline.play();
}

// The tablet's column is wider than the phone's and the button sits at its right end: the
// arrow goes over the button's centre, the bubble kept inside the column and the stage.
void PartyListScreen::placeTabletTooltip(const DisplayObject& filter, DisplayObject* arrow) {
    // Measured in the scroll container's coordinates, since the tip is a child of it.
    const Rectangle button = filter.getBounds(_scrollContainer.get());
    const double target = button.x + button.width / 2;
    const double tipWidth = _tooltip->width();
    const double arrowWidth = arrow ? arrow->width() : 0;
    const double arrowCentre = arrow ? arrow->x() + arrowWidth / 2 : tipWidth / 2;
    const double left = tabletColumnMargin();
    const double right = std::max(left, stageWidthInDesign() - tipWidth);
    // With a stage of 800, a margin of 110, a tip 400 wide, a button centred at 650 and an arrow
    // 40 wide centred at 120, the wanted 530 is clamped to 400. The arrow then moves to 650 - 400
    // - 20 = 230 and still points at the button. Both upper bounds go through std::max because
    // std::clamp needs its lower bound not to exceed the upper.
    const double x = std::clamp(target - arrowCentre, left, right);
    _tooltip->setX(x);
    if (arrow) arrow->setX(std::clamp(target - x - arrowWidth / 2, 0.0, std::max(0.0, tipWidth - arrowWidth)));
}

// Leaves _deferred alone: the finished tip runs those layouts afterwards, while teardown and
// endContent discard them.
void PartyListScreen::removeTooltip() {
    _tooltipTimeline.kill();
    _tooltipTimeline = Timeline();
    if (_tooltip) UIUtils::removeFromParent(_tooltip);
    _tooltip.reset();
}

// --- Scrolling

void PartyListScreen::ensureScroller() {
    // Does nothing when a scroller exists, so setup and the end of the transition can both call it
    // in either order.
    if (_scroller || !_scrollContainer) return;
    _scroller = std::make_shared<ScrollController>();
    _scroller->setHorizontalScrollingEnabled(false);
    _scroller->setVerticalScrollingEnabled(!_showingCollect);
    // shared_from_this requires the screen to be owned by a shared_ptr already, so this cannot run
    // from a constructor.
    _scroller->addScrollControll(_scrollContainer, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
    _scroller->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [this](Event&) {
        if (_scroller && _scroller->scrollRect()) updateTopMask(_scroller->scrollRect()->y);
    }, _life);
}

void PartyListScreen::updateScroller() {
    if (!_scroller || !_scrollContainer) return;
    // Read before the scroll control is removed and restored at the end, so the list keeps its
    // place when its contents are measured anew.
    const double position = _scroller->scrollRect() ? _scroller->scrollRect()->y : 0;
    _scroller->removeScrollControll();
    // The viewport is in stage pixels, so the header height is scaled and the safe area added: a
    // header of 100 at a ratio of 1.5 with an offset of 40 starts the list at 190.
    const double top = HEADER_HEIGHT * UIUtils::widthScaleRatio + MobileDeviceUtil::getPossibleTopOffset();
    const Rectangle viewport{0, top, static_cast<double>(UIUtils::stageWidth()), UIUtils::stageHeight() - top};
    _scroller->addScrollControll(_scrollContainer, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                 viewport, _scrollContainer->getBounds(_scrollContainer.get()));
    _scroller->scrollToXY(0, position);
}

void PartyListScreen::releaseScroller() {
    if (!_scroller) return;
    _scroller->removeScrollControll();
    _scroller->removeAllEventListeners();
    _scroller.reset();
}

void PartyListScreen::updateTopMask(double scrollY) {
    if (!_topMask || !_topSection) return;
    // The mask follows the list up until it reaches the section's top and then stops. For a
    // section at 98 that is 200 high, a scroll of 0 gives 268, 50 gives 218, and 200 or more gives
    // 68; pulling the list down below zero moves the mask down with it.
    _topMask->setY(std::max(_topSection->y(), _topSection->y() + _topSection->height() - scrollY) - 30);
}

// --- Loading wheel

void PartyListScreen::showLoadingWheel() {
    // Comes first because hideCollect makes the scroll container visible again, which the next
    // line undoes.
    hideCollect();
    if (_scrollContainer) _scrollContainer->setVisible(false);
    // Only detaches the list; the controller stays, and updateScroller attaches the list again.
    if (_scroller) _scroller->removeScrollControll();
    if (_topMask && _topSection) _topMask->setY(_topSection->y() + _contentTop + 2 - 30);
    MobilePartyHeaderScreen::showLoadingWheel();
}

void PartyListScreen::removeLoadingWheel() {
    // In the collect state the list stays hidden even after the wheel has gone.
    if (_scrollContainer && !_showingCollect) _scrollContainer->setVisible(true);
    MobilePartyHeaderScreen::removeLoadingWheel();
}

double PartyListScreen::loadingWheelYPosition() const {
    const double top = _topSection ? _topSection->y() : HEADER_HEIGHT;
    // Halfway between the list's top and the bottom of the stage, in stage pixels: a top of 300 at
    // a ratio of 1.5 on a stage of 1920 gives (450 + 1920) / 2 = 1185.
    return ((top + _contentTop) * UIUtils::widthScaleRatio + UIUtils::stageHeight()) / 2;
}

}  // namespace qx
