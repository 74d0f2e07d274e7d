/*
 * Shows the player's party profile with two tabs, badges and leagues, under a sliding profile
 * picture. The constructor builds the content, init() sets texts and tab listeners, and setup()
 * starts each showing: it fades the parts in, picks a tab, loads the party data and connects the
 * buttons. Two lifetimes divide the work: one covers listeners on the built content, the other the
 * tweens and listeners of one showing, which teardown() ends. A change of orientation discards the
 * content and runs the whole sequence again.
 */
#include "party/badges/BadgeScreen.h"

#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "party/badges/PartyBadgeViewExtended.h"
#include "party/logic/PartyLeague.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/IPartyHeaderView.h"

// The class can be created by name; a missing or non-boolean first argument means the badges tab.
QX_REGISTER_CLASS_WITH_ARGUMENTS(BadgeScreen, "party", [](const std::vector<qx::Value>& a) {
    const bool leagues = !a.empty() && a[0].isBool() && a[0].toBool();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BadgeScreen>(leagues));
});
QX_REGISTER_INTERFACE(BadgeScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(BadgeScreen, MobilePartyHeaderScreen);
QX_REGISTER_INTERFACE(BadgeScreen, ITransitionScreen);

namespace qx {

namespace {

constexpr double FADE_TIME = 0.5;
constexpr double FADE_DELAY = 0.3;
constexpr double PICTURE_SLIDE_TIME = 0.8;
constexpr double TAB_FADE_TIME = 0.25;
constexpr double PRESSED_TEXT_ALPHA = 0.6;

ITranslationManager* translations() { return UIUtils::translationManager(); }

// Without a translation manager the field shows the raw key, and the upper-case wish has no
// effect. A null field is skipped, so callers can pass lookups that may fail.
void setKey(const std::shared_ptr<TextField>& field, const std::string& key, bool upperCase = false) {
    if (!field) return;
    if (ITranslationManager* t = translations())
        t->setText(field, key, {}, true, true, upperCase);
    else
        field->setText(key);
}

// Ties a league to the names of its label, levels and checkmark children in the league container
// and to the keys of their texts.
struct LeagueRow {
    const PartyLeague* league;
    const char* label;
    const char* labelKey;
    const char* levels;
    const char* levelsKey;
    const char* checkmark;
};

const LeagueRow LEAGUE_ROWS[] = {
    {&PartyLeague::BRONZE, "bronzeLabel", "BRONZE", "bronzeLevels", "LEVELS_1_5", "bronzeCheckmark"},
    {&PartyLeague::SILVER, "silverLabel", "SILVER", "silverLevels", "LEVELS_6_25", "silverCheckmark"},
    {&PartyLeague::GOLD, "goldLabel", "GOLD", "goldLevels", "LEVELS_26_50", "goldCheckmark"},
    {&PartyLeague::DIAMOND, "diamondLabel", "DIAMOND", "diamondLevels", "LEVELS_51_UP", "diamondCheckmark"},
};

// Converts the stage width to the units the content is laid out in: a stage 1536 wide at a scale
// ratio of 2 gives 768.
double stageWidthInDesign() { return UIUtils::stageWidth() / UIUtils::widthScaleRatio; }

}  // namespace

BadgeScreen::BadgeScreen(bool startOnLeaguesTab) : _startOnLeaguesTab(startOnLeaguesTab) { buildContent(); }

// Both lifetimes end first, so no listener or tween guarded by them acts while the views are being
// taken down.
BadgeScreen::~BadgeScreen() {
    _contentLife.end();
    _shown.end();
    if (_badgeList) _badgeList->destroy();
    if (_profileView) _profileView->dispose();
}

std::string BadgeScreen::headerType() const { return IPartyHeaderView::TYPE_TEXT; }

std::string BadgeScreen::headerText() const {
    ITranslationManager* t = translations();
    std::string text = t ? t->getText("YOUR_PARTY_PROFILE") : "YOUR_PARTY_PROFILE";
    return TextCase::toUpper(text);
}

// Gives null when the content has no such clip, so each caller has to check.
MovieClipPtr BadgeScreen::part(const char* name) const { return _content ? _content->getDescendantAs<MovieClip>(name) : nullptr; }

// --- Building

void BadgeScreen::buildContent() {
    _content = ClipLibrary::instance().create(LINKAGE_NAME);
    // Empty clips stand in for missing art here and for the two containers below, so later code
    // can use these three without null checks.
    if (!_content) _content = std::make_shared<MovieClip>();
    _content->stop();
    // 1.
    _content->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(_content);
    _badgeContainer = part("scrollContainer");
    _leagueContainer = part("leagueScrollContainer");
    if (!_badgeContainer) _badgeContainer = std::make_shared<MovieClip>();
    if (!_leagueContainer) _leagueContainer = std::make_shared<MovieClip>();
    // 2.
    _profileView = std::make_unique<PartyProfileView>(part("levelDetails"), part("profilePicture"));
    if (auto picture = part("profilePicture")) {
        picture->setMouseEnabled(false);
        picture->setMouseChildren(false);
        // The resting position is read at build time, because setup() moves the picture and its x
        // may later be a point in the middle of the slide.
        _pictureX = picture->x();
    }
    // 3.
    const auto background = _content->getChildByName("background");
    // A transparent strip of this width, 0.1 high, goes to the bottom of each container, so its
    // bounds span the background even when it holds little else.
    const double width = background ? background->width() : 640;
    for (const auto& container : {_badgeContainer, _leagueContainer})
        container->addChildAt(UIUtils::getSprite(width, 0.1, 0xFFFFFF, 0), 0);
    // 4.
    _badgeList = std::dynamic_pointer_cast<IBadgeListView>(ClassName::create("BadgeListView", {Value(std::static_pointer_cast<Object>(_badgeContainer)), Value(true)}));
    if (_badgeList)
        _badgeSelected = _badgeList->badgeClicked().add([this](const std::shared_ptr<PartyBadgeViewExtended>& view) {
            if (view) _onDisplayBadgeSelected.dispatch(view->badge());
        });
    // 5.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChildAt(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                      BGCOLOR_BLUE),
                   0);
}

void BadgeScreen::init() {
    // Ends the listeners of an earlier init(), so that a tab does not end up with two click
    // listeners.
    _contentLife.end();
    // 1.
    _content->setScaleX(UIUtils::widthScaleRatio);
    _content->setScaleY(UIUtils::widthScaleRatio);
    // 2.
    const std::pair<const char*, const char*> tabs[] = {{"badgesTab", "BADGES"}, {"leaguesTab", "LEAGUES"}};
    for (const auto& [name, key] : tabs) {
        auto tab = part(name);
        if (!tab) continue;
        tab->gotoAndStop(1);
        setKey(tab->getDescendantAs<TextField>("textfield"), key, true);
        setKey(tab->getDescendantAs<TextField>("boldTextfield"), key, true);
        // With its children out of mouse handling, the tab itself receives the click, wherever on
        // it the press lands.
        tab->setMouseChildren(false);
        if (auto regular = tab->getChildByName("textfield")) ButtonHelper::setupAlphaButton(regular, tab, PRESSED_TEXT_ALPHA);
        const bool leagues = std::string(name) == "leaguesTab";
        // A click passes withSound as true, which selectTab() also takes as the sign of a player's
        // choice.
        tab->addEventListener(MouseEvent::CLICK, [this, leagues](Event&) { selectTab(leagues, true); }, _contentLife);
    }
    // 3.
    for (const LeagueRow& row : LEAGUE_ROWS) {
        setKey(_leagueContainer->getDescendantAs<TextField>(row.label), row.labelKey);
        setKey(_leagueContainer->getDescendantAs<TextField>(row.levels), row.levelsKey);
    }
    setKey(_leagueContainer->getDescendantAs<TextField>("leagueDescription"), "LEAGUES_DESC");
    // 4.
    setKey(_badgeContainer->getDescendantAs<TextField>("specialDescription"), "SPECIAL_BADGE_DESC");
    setKey(_badgeContainer->getDescendantAs<TextField>("normalDescription"), "COLLECTIBLE_BADGE_DESC");
    setKey(_badgeContainer->getDescendantAs<TextField>("rareDescription"), "RARE_BADGE_DESC");
    // 5.
    if (_startOnLeaguesTab) selectLeaguesTab(false);
}

// --- Showing

void BadgeScreen::setup() {
    // Ends the tweens and badge listener of an earlier showing before new ones are made.
    _shown.end();
    // 1.
    if (IPartyHeaderView* header = setupHeader())
        if (auto clip = header->clip()) {
            clip->setX(0);
            clip->setY(0);
            _content->addChild(clip);
        }
    // 2.
    const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // Without a session or user the profile gets a null badge.
    _profileView->setDisplayBadge(user ? user->getHighestBadge() : nullptr);
    // 3.
    for (const char* name : {"levelDetails", "badgesTab", "leaguesTab", "tabShadow"})
        if (auto object = _content->getDescendant(name)) {
            object->setVisible(true);
            object->setAlpha(0);
            Tween::to(object, FADE_TIME, {{"alpha", 1}}, {.delay = FADE_DELAY, .ease = "strongOut", .owner = _shown.guard()});
        }
    for (const auto& container : {_badgeContainer, _leagueContainer}) {
        container->setVisible(true);
        container->setAlpha(0);
        Tween::to(container, FADE_TIME, {{"alpha", 1}}, {.delay = FADE_DELAY, .ease = "strongOut", .owner = _shown.guard()});
    }
    // 4.
    showLeague();
    // 5.
    if (auto picture = part("profilePicture")) {
        const Rectangle bounds = picture->getBounds(picture.get());
        const double target = _pictureX;
        // The bounds are in the picture's own coordinates, so subtracting their x puts the left
        // edge, not the origin, at PICTURE_START_X. With bounds starting at -50 the picture's x
        // becomes PICTURE_START_X + 50.
        picture->setX(PICTURE_START_X - bounds.x);
        Tween::to(picture, PICTURE_SLIDE_TIME, {{"x", target}}, {.ease = "strongOut", .owner = _shown.guard()});
    }
    // 6.
    if (!_scroller) {
        _scroller = std::make_shared<ScrollController>();
        _scroller->setHorizontalScrollingEnabled(false);
        _scroller->setVerticalScrollingEnabled(true);
    }
    // 7.
    const bool keepLeagues = _firstSetup && _startOnLeaguesTab;
    // The wish to start on the leagues tab counts for the first setup alone; later showings open
    // on the badges tab.
    _firstSetup = false;
    if (keepLeagues) {
        // Set to the opposite of the tab about to be chosen, here and in the other branch, so that
        // selectTab() sees a change and does its fade and scroll fitting. That selection also
        // hides the other container, which the loop above made visible.
        _leaguesShown = false;
        selectLeaguesTab(false);
    } else {
        _leaguesShown = true;
        selectBadgesTab(false);
    }
    // 8.
    if (PartyService* service = PartyService::installed()) {
        MyPartyDataPtr data = service->getMyPartyData();
        setBadges(data->badges());
        _profileView->setData(data);
    } else {
        refitScrolling();
    }
    // 9.
    _back = onBackClicked().addOnce([] {
        if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
    });
    // Bound to the showing, so the listener is not added a second time when the screen is set up
    // again.
    _onDisplayBadgeSelected.add([](const PartyBadgePtr& badge) {
        if (badge) PartyManager::showPartyBadgeCraftingScreen(badge);
    }, _shown);
    // 10.
    if (DeviceUtil::isTablet()) {
        // Centres the 640-wide layout on a wider tablet. A design width of 768 gives a shift of
        // 64: the content moves right by 64 scaled units, while the header strip and background
        // move back by 64 and widen to 768. The back button at 10 - 64 = -54 then sits 10 units
        // from the stage edge.
        const double shift = (stageWidthInDesign() - 640) / 2;
        _content->setX(shift * UIUtils::widthScaleRatio);
        if (auto header = headerView() ? std::dynamic_pointer_cast<DisplayObjectContainer>(headerView()->clip()) : nullptr) {
            if (header->numChildren() > 0) {
                header->getChildAt(0)->setWidth(stageWidthInDesign());
                header->getChildAt(0)->setX(-shift);
            }
            if (auto back = header->getChildByName("backButton")) back->setX(10 - shift);
        }
        _badgeContainer->setX(_badgeContainer->x() - shift);
        if (auto background = _content->getChildByName("background")) {
            background->setWidth(stageWidthInDesign());
            background->setX(-shift);
        }
    }
}

void BadgeScreen::setBadges(const std::vector<PartyBadgePtr>& badges) {
    if (_badgeList) _badgeList->setBadges(badges);
    // New badges can change the height of the container, so the scroll area is measured again.
    refitScrolling();
}

void BadgeScreen::showLeaguesTab() { selectLeaguesTab(false); }

void BadgeScreen::selectBadgesTab(bool withSound) { selectTab(false, withSound); }

void BadgeScreen::selectLeaguesTab(bool withSound) { selectTab(true, withSound); }

void BadgeScreen::selectTab(bool leagues, bool withSound) {
    const bool changed = leagues != _leaguesShown;
    // A click on the tab already showing is ignored. A silent call goes on and sets both tabs'
    // look again, but without a fade.
    if (withSound && !changed) return;
    if (withSound) UIUtils::playClick();
    auto chosen = part(leagues ? "leaguesTab" : "badgesTab");
    auto other = part(leagues ? "badgesTab" : "leaguesTab");
    const auto show = [](const MovieClipPtr& tab, bool selected) {
        if (!tab) return;
        if (selected)
            tab->gotoAndStop("selected");
        else
            tab->gotoAndStop(1);
        // The selected tab takes no clicks until the other one is chosen.
        tab->setMouseEnabled(!selected);
        if (auto regular = tab->getChildByName("textfield")) regular->setVisible(!selected);
        if (auto bold = tab->getChildByName("boldTextfield")) bold->setVisible(selected);
    };
    show(chosen, true);
    show(other, false);
    const MovieClipPtr& shown = leagues ? _leagueContainer : _badgeContainer;
    const MovieClipPtr& hidden = leagues ? _badgeContainer : _leagueContainer;
    hidden->setVisible(false);
    // Must be set before refitScrolling() below, which reads it to choose the container to scroll.
    _leaguesShown = leagues;
    if (changed) {
        // Stops the fade that setup() may have running on this container; otherwise two tweens
        // would drive the same alpha.
        Tween::killTweensOf(shown, {"alpha"});
        shown->setVisible(true);
        shown->setAlpha(0);
        Tween::to(shown, TAB_FADE_TIME, {{"alpha", 1}}, {.owner = _shown.guard()});
        refitScrolling();
    }
}

void BadgeScreen::showLeague() {
    // 1.
    if (!stage()) return;
    // 2.
    PartyService* service = PartyService::installed();
    const PartyLeague* league = service ? service->getMyPartyData()->league() : nullptr;
    PartyManager* manager = PartyManager::installed();
    // A league the player has not seen yet is held back: after a move from silver to gold, silver
    // stays shown and checked until hasSeenCurrentLeague() turns true.
    if (league && manager && !manager->hasSeenCurrentLeague()) league = PartyLeague::getPrevious(league);
    // 3. and 4.
    _profileView->setPartyLeague(league, false);
    _checkedLeague = league;
    // Leagues are compared by address, which works because the rows point at the shared league
    // constants. A null league matches no row, so all checkmarks are hidden.
    for (const LeagueRow& row : LEAGUE_ROWS)
        if (auto mark = _leagueContainer->getDescendant(row.checkmark)) mark->setVisible(league == row.league);
    // With no league to show, one update of the parties is awaited. The connection check keeps
    // repeated calls from adding further listeners.
    if (!league && service && !_partiesUpdated.connected())
        _partiesUpdated = service->partiesUpdated.addOnce([this] {
            // Disconnected first, so that showLeague() can wait for another update if there is
            // still no league.
            _partiesUpdated.disconnect();
            showLeague();
        });
}

void BadgeScreen::refitScrolling() {
    if (!_scroller || !stage()) return;
    const MovieClipPtr& container = _leaguesShown ? _leagueContainer : _badgeContainer;
    // The former registration goes first, since the container, its height or the window may have
    // changed.
    _scroller->removeScrollControll();
    // The window starts where the container does, in stage pixels: a top offset of 40 and a
    // container y of 200 at ratio 2 give 440, and a stage 1136 high leaves a window of 696. The
    // bounds below stay in the container's unscaled units, which is why the ratio is passed along.
    const double top = MobileDeviceUtil::getPossibleTopOffset() + container->y() * UIUtils::widthScaleRatio;
    const Rectangle viewport{0, top, static_cast<double>(UIUtils::stageWidth()), UIUtils::stageHeight() - top};
    Rectangle bounds = container->getBounds(container.get());
    bounds.height += SCROLL_EXTRA;
    _scroller->addScrollControll(container, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()), viewport,
                                 bounds, UIUtils::widthScaleRatio);
    // Registration widens the area to the container's whole bounds before it takes the window;
    // set again, the area is widened to the window only.
    _scroller->setContentRect(bounds);
}

// --- Leaving

void BadgeScreen::teardown() {
    if (_scroller) {
        _scroller->removeScrollControll();
        // Letting the scroller go makes the next setup() create a new one.
        _scroller.reset();
    }
    _back.disconnect();
    _shown.end();
}

void BadgeScreen::destroy() {
    // The wait for a party update is not part of teardown(), so it has to be ended here.
    _partiesUpdated.disconnect();
    _orientation.disconnect();
    MobilePartyHeaderScreen::destroy();
    // The destructor calls destroy() on the list once more, so a list view has to accept a second
    // call.
    if (_badgeList) _badgeList->destroy();
}

void BadgeScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); });
}

// From here on a turn of the device no longer rebuilds the screen.
void BadgeScreen::prepareForTransitionOut() { _orientation.disconnect(); }

void BadgeScreen::onOrientationChanged() {
    if (!stage()) return;
    // Remembered now, because the rebuild below resets the flag.
    const bool leagues = _leaguesShown;
    resetHeader();
    // Everything that refers to the old clips is released before buildContent() makes new ones:
    // the showing, the content listeners, the pending party update, then the list and the profile
    // view.
    teardown();
    _contentLife.end();
    _partiesUpdated.disconnect();
    _badgeSelected.disconnect();
    if (_badgeList) _badgeList->destroy();
    _badgeList.reset();
    if (_profileView) _profileView->dispose();
    _profileView.reset();
    UIUtils::removeChildren(*this);
    buildContent();
    // The rebuilt content goes through the add sequence at once; the tab showing is kept.
    _firstSetup = false;
    _leaguesShown = false;
    init();
    drawBG();
    setup();
    // setup() has ended on the badges tab, as _firstSetup is false, so this counts as a change:
    // the leagues fade in and the scroll area is fitted to them.
    if (leagues) selectLeaguesTab(false);
}

}  // namespace qx
