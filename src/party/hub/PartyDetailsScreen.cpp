#include "party/hub/PartyDetailsScreen.h"

#include <algorithm>
#include <cmath>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/PartyBadge.h"
#include "party/badges/PartyPackOffer.h"
#include "party/hub/IPartyPackBanner.h"
#include "party/hub/PartyRoundsPopupViews.h"
#include "party/logic/PartyManager.h"
#include "party/hub/PartyReminderSwitch.h"
#include "party/logic/PartyService.h"
#include "party/logic/PartyTimeWatcher.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/RewardView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/UIColor.h"
#include "ui/IPartyBadgeView.h"
#include "ui/ISettingsController.h"
#include "ui/ISoundManager.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/IPartyHeaderView.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyDetailsScreen, "party.hub", [](const std::vector<qx::Value>& arguments) {
    // The screen manager passes the colour block first, then the party.
    std::shared_ptr<qx::DisplayObject> shape =
        !arguments.empty() && arguments[0].isRef() ? arguments[0].as<qx::DisplayObject>() : nullptr;
    return std::make_shared<qx::PartyDetailsScreen>(arguments.size() > 1 ? arguments[1].as<qx::Party>() : nullptr,
                                                    std::move(shape));
});
QX_REGISTER_INTERFACE(PartyDetailsScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartyDetailsScreen, MobilePartyHeaderScreen);
QX_REGISTER_INTERFACE(PartyDetailsScreen, ITipScreen);
QX_REGISTER_INTERFACE(PartyDetailsScreen, ITransitionScreen);

namespace qx {

namespace {

using PartyReminderSwitch::pushManager;
using PartyReminderSwitch::canGetPartyNotifications;
using PartyReminderSwitch::saveTypes;

constexpr const char* FIRST_PARTY_CLICKED = "firstPartyClicked";
constexpr double HEADER_BAR_HEIGHT = 100;

std::shared_ptr<User> player() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

ScreenManager* screenManager() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

void playClick() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
}

void setKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}, bool resize = true,
            bool upperCase = false) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize, true, upperCase);
    else
        field->setText(key);
}

double stageWidthInDesign() { return UIUtils::stageWidth() / UIUtils::widthScaleRatio; }

// The width a centred text of the field may take: the field's, less what reaches under the
// shown neighbour at its right (the bell), on both sides so that the text stays centred.
double widthClearOf(const TextField& field, const DisplayObjectPtr& neighbour) {
    constexpr double GAP = 6;
    double width = field.width() - 4;
    if (!neighbour || !neighbour->visible() || neighbour->parent() != field.parent()) return width;
    const Rectangle box = neighbour->getBounds(field.parent());
    const bool beside = box.y < field.y() + field.height() && box.bottom() > field.y();
    const double reach = field.x() + field.width() - (box.x - GAP);
    if (beside && reach > 0) width = std::min(width, field.width() - 2 * reach);
    return std::max(0.0, width);
}

// Cuts the text with "..." until it fits the width.
void setCutText(const std::shared_ptr<TextField>& field, const std::string& text, double width) {
    if (!field) return;
    FontManager::setFormatedText(field, text);
    if (field->textWidth() <= width) return;
    std::string cut = text;
    while (!cut.empty()) {
        // Drops one UTF-8 character.
        do cut.pop_back();
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80);
        if (!cut.empty()) cut.pop_back();
        FontManager::setFormatedText(field, cut + "...");
        if (field->textWidth() <= width) return;
    }
}

}  // namespace

PartyDetailsScreen::PartyDetailsScreen(PartyPtr party, std::shared_ptr<DisplayObject> transitionShape)
    : _party(std::move(party)), _transitionShape(std::move(transitionShape)) {
    build();
}

PartyDetailsScreen::~PartyDetailsScreen() {
    _openingTimeline.kill();
    _life.end();
    _shown.end();
    _footerListeners.end();
    _bannerListeners.end();
}

double PartyDetailsScreen::getHeaderHeight(const Party& party) {
    double height = party.hasLimitedRounds() || party.hasRequirements() ? HEADER_HEIGHT_LARGE : HEADER_HEIGHT_SMALL;
    if (party.grandWinnerData()) height += GRAND_WINNER_HEIGHT;
    return height;
}

std::string PartyDetailsScreen::headerType() const { return IPartyHeaderView::TYPE_INBOX; }

std::uint32_t PartyDetailsScreen::headerColor() const { return _party ? _party->color() : BGCOLOR_BLUE; }

std::optional<PageViewTrackingContext> PartyDetailsScreen::getTrackingContext() const {
    return PageViewTrackingContext(std::nullopt, _party ? std::optional<std::string>(_party->id()) : std::nullopt);
}

MovieClipPtr PartyDetailsScreen::section(const char* path) const {
    return _view ? _view->getDescendantAs<MovieClip>(path) : nullptr;
}

// --- Building

void PartyDetailsScreen::build() {
    _view = ClipLibrary::instance().create(LINKAGE_NAME);
    if (!_view) _view = std::make_shared<MovieClip>();
    _view->stop();
    _topSection = section("topSection");
    _content = section("topSection.content");
    if (_content) _content->gotoAndStop("regular");
    _rules = section("topSection.content.rules");
    _scrollContent = section("scrollContent");
    _footer = section("footer");
    _badgeHolder = _content ? _content->getDescendantAs<DisplayObjectContainer>("badgeContainer") : nullptr;
    _badgeView = PartyRoundsPopupViews::makeBadgeView(_badgeHolder);

    _scrollContainer = std::make_shared<Sprite>();
    if (_scrollContent) {
        _scrollContentY = _scrollContent->y();
        _scrollContainer->setY(_scrollContentY);
        _scrollContent->setY(0);
        _scrollContainer->addChild(_scrollContent);
        // Room to scroll the end of the content above the footer.
        auto spacer = UIUtils::getSprite(640, _footer ? _footer->height() : 0, 0xFFFFFF, 0);
        const Rectangle content = _scrollContent->getBounds(_scrollContent.get());
        spacer->setY(content.y + content.height);
        _scrollContainer->addChild(spacer);
    }
    if (_footer && _footer->parent() == _view.get())
        _view->addChildAt(_scrollContainer, _view->getChildIndex(_footer.get()));
    else
        _view->addChild(_scrollContainer);
    for (const char* hidden : {"scrollContent.viewLeaderboardButton", "scrollContent.rankSprite"})
        if (auto child = _scrollContainer->getDescendant(hidden)) child->setVisible(false);
    if (_footer) {
        _footer->gotoAndStop("entryFee");
        _footerWidth = _footer->width();
    }

    _whiteCover = std::make_shared<Shape>();
    if (_topSection && _topSection->parent() == _view.get())
        _view->addChildAt(_whiteCover, _view->getChildIndex(_topSection.get()) + 1);
    if (auto description = _content ? _content->getChildByName("playlistText") : nullptr) _descriptionY = description->y();
    if (auto rank = _scrollContainer->getDescendant("scrollContent.rankSprite")) _rankSpriteY = rank->y();
    if (auto rewards = _scrollContainer->getDescendant("scrollContent.rewardSection")) _rewardSectionY = rewards->y();
    if (auto button = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton")) _leaderboardButtonY = button->y();
    addChild(_view);
}

void PartyDetailsScreen::init() {
    const double ratio = UIUtils::widthScaleRatio;
    _view->setScaleX(ratio);
    _view->setScaleY(ratio);
    const double insets = (MobileDeviceUtil::getPossibleTopOffset() + MobileDeviceUtil::getPossibleBottomOffset()) / ratio;
    _footerY = UIUtils::stageHeight() / ratio - (_footer ? _footer->height() : 0) - insets;

    auto leaderboardButton = _scrollContainer->getDescendantAs<MovieClip>("scrollContent.viewLeaderboardButton");
    if (leaderboardButton) ButtonHelper::setupButton(leaderboardButton);
    if (auto play = _footer ? _footer->getChildByName("playButton") : nullptr) ButtonHelper::setupButton(play);
    if (auto bell = _content ? _content->getChildByName("notificationToggle") : nullptr) ButtonHelper::setupAlphaButton(bell);
    if (auto grand = _content ? _content->getChildByName("button") : nullptr) grand->setVisible(false);

    setKey(_scrollContainer->getDescendantAs<TextField>("scrollContent.viewLeaderboardButton.textfield"),
           "PARTY_VIEW_LEADERBOARD");
    setKey(_scrollContainer->getDescendantAs<TextField>("scrollContent.rewardSection.seeAllButton.txt"), "PARTY_SEE_ALL");
    setKey(_scrollContainer->getDescendantAs<TextField>("scrollContent.rewardSection.titleText"), "PARTY_REWARDS", {}, true,
           true);
    setKey(_scrollContainer->getDescendantAs<TextField>("scrollContent.rankSprite.ptsText"), "POINTS_ABBREV");
    if (auto rewards = _scrollContainer->getDescendantAs<MovieClip>("scrollContent.rankSprite.rewards"))
        _rankRewards = std::make_unique<RewardView>(rewards);

    const auto user = player();
    if (_party && user && _party->getState() == Party::STATE_CURRENT && !user->hasFlag(FIRST_PARTY_CLICKED))
        user->setFlag(FIRST_PARTY_CLICKED, Value(true));
    preloadNextRoundIfDue();

    _timeWatcher = std::make_unique<PartyTimeWatcher>();
    _timeWatcher->addEventListener(PartyTimeWatcher::UPDATE_TIME, [this](Event&) { updateTimeDisplay(); }, _life);
    if (_party) {
        _timeWatcher->setParty(_party);
        _party->updated().add([this](const VonoModelPtr&) { updateEventDisplay(); }, _life);
    }

    if (auto goLive = _content ? _content->getChildByName("goLive") : nullptr) {
        goLive->setVisible(false);
        if (auto touchable = std::dynamic_pointer_cast<InteractiveObject>(goLive)) touchable->setMouseEnabled(false);
        if (auto bell = _content->getChildByName("notificationToggle")) bell->setY(goLive->y());
    }
    if (auto broadcast = section("broadcastMenu")) {
        broadcast->stop();
        broadcast->setVisible(false);
        broadcast->setMouseEnabled(false);
        broadcast->setMouseChildren(false);
    }
}

void PartyDetailsScreen::preloadNextRoundIfDue() {
    if (!_party || _party->myRank() == -1 || _party->getState() != Party::STATE_CURRENT || _party->maxRoundsPlayed()) return;
    PartyManager* manager = PartyManager::installed();
    if (!manager || manager->getEligibilityForEvent(*_party) != "SUCCESS") return;
    manager->partyService().getQuizPreloader(_party);
}

// --- Showing

void PartyDetailsScreen::setup() {
    _shown.end();
    if (_topSection && _topSection->parent()) _topSection->parent()->setChildIndex(_topSection.get(), _topSection->parent()->numChildren() - 1);
    IPartyHeaderView* header = setupHeader();
    if (auto headerClip = header ? std::dynamic_pointer_cast<DisplayObject>(header->clip()) : nullptr) {
        // Inside the scaled view, so unscaled itself.
        headerClip->setScaleX(1);
        headerClip->setScaleY(1);
        headerClip->setX(0);
        headerClip->setY(0);
        _view->addChild(headerClip);
    }
    if (auto button = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton"))
        button->addEventListener(MouseEvent::CLICK, [this] {
            playClick();
            if (_party) PartyManager::showLeaderboardScreen(_party, false);
        }, _shown);
    if (auto button = _scrollContainer->getDescendant("scrollContent.rewardSection.seeAllButton"))
        button->addEventListener(MouseEvent::CLICK, [this] {
            playClick();
            if (_party) PartyManager::showPartyDetailsRewards(_party);
        }, _shown);

    auto bell = _content ? _content->getChildByName("notificationToggle") : nullptr;
    if (!DeviceUtil::isWeb()) {
        if (bell) bell->addEventListener(MouseEvent::CLICK, [this] { onBellClicked(); }, _shown);
        if (const auto user = player()) user->partyNotificationsChanged.add([this] { updateNotify(); }, _shown);
        updateNotify();
    } else if (bell) {
        bell->setVisible(false);
        if (auto touchable = std::dynamic_pointer_cast<InteractiveObject>(bell)) touchable->setMouseEnabled(false);
    }

    if (_firstSetupPending) {
        setEvent(_party);
    } else {
        checkPackBanner();
        addScroller();
        refreshParties();
    }
    if (const auto registry = NativeServiceRegistry::instance(); registry && registry->nativeApplicationManager())
        registry->nativeApplicationManager()->onActivate().add([this](const EventPtr&) { updateNotify(); }, _shown);
    onBackClicked().add([] { PartyManager::showPartyList(); }, _shown);

    if (DeviceUtil::isTablet()) {
        const double shift = (UIUtils::stageWidth() - _footerWidth * UIUtils::widthScaleRatio) / 2;
        _view->setX(shift);
        const double back = shift / UIUtils::widthScaleRatio;
        if (_footer) _footer->setX(-back);
        if (auto background = _topSection ? _topSection->getChildByName("background") : nullptr) background->setX(-back);
        if (auto headerClip = headerObject()) {
            headerClip->setX(-back);
            if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(headerClip))
                if (auto backButton = container->getChildByName("backButton")) backButton->setX(10);
        }
    }
}

void PartyDetailsScreen::refreshParties() {
    updateEventDisplay();
    if (PartyService* service = PartyService::installed())
        service->getParties()->onSuccess([this, guard = _shown.guard()] {
            if (guard.expired() || !isActive()) return;
            updateEventDisplay();
        });
    preloadNextRoundIfDue();
}

void PartyDetailsScreen::teardown() {
    _shown.end();
    _footerListeners.end();
    _listenedButtons.clear();
    releaseScroller();
    removePackBanner();
}

void PartyDetailsScreen::destroy() {
    _openingTimeline.kill();
    if (_badgeView) _badgeView->setBadge(nullptr);
    if (_rulesBadgeView) _rulesBadgeView->setBadge(nullptr);
    if (_timeWatcher) _timeWatcher->destroy();
    _timeWatcher.reset();
    _life.end();
    _orientation.disconnect();
    _party.reset();
    MobilePartyHeaderScreen::destroy();
}

void PartyDetailsScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { rebuildForOrientation(); });
}

void PartyDetailsScreen::prepareForTransitionOut() { _orientation.disconnect(); }

void PartyDetailsScreen::rebuildForOrientation() {
    const PartyPtr party = _party;
    const auto stillListening = [this] { return _orientation.connected(); };
    const bool listening = stillListening();
    teardown();
    _openingTimeline.kill();
    if (_badgeView) _badgeView->setBadge(nullptr);
    if (_rulesBadgeView) _rulesBadgeView->setBadge(nullptr);
    if (_timeWatcher) _timeWatcher->destroy();
    _timeWatcher.reset();
    _life.end();
    _rankRewards.reset();
    UIUtils::removeChildren(*this);
    _badgeView.reset();
    _badgeHolder.reset();
    _shownBadge.reset();
    _rulesBadgeView.reset();
    _timeTextLayout.reset();
    _transitionShape.reset();
    _entryCostShown = false;
    build();
    _party = party;
    _initialized = false;
    _firstSetupPending = true;
    _rebuilding = true;
    if (listening) prepareForTransitionIn();
    // The base's arrival: initialisation, then set-up for the same party.
    added();
}

// --- Laying out a party

void PartyDetailsScreen::setEvent(const PartyPtr& party) {
    const bool animate = _firstSetupPending && !_rebuilding;
    _firstSetupPending = false;
    _rebuilding = false;
    _party = party;
    if (!_party) {
        updateEventDisplay();
        return;
    }
    if (MobileDeviceUtil::isIOSWithSafeArea() && !_safeAreaStrip) {
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(MobileDeviceUtil::getPossibleTopOffset(), UIUtils::stageWidth(),
                                                            MobileDeviceUtil::getPossibleTopOffset(), _party->color());
        _safeAreaStrip->setVisible(false);
        addChildAt(_safeAreaStrip, 0);
    }
    checkPackBanner();
    const bool large = _party->hasLimitedRounds() || _party->hasRequirements();
    const double shift = large ? 40 : -30;
    if (auto rank = _scrollContainer->getDescendant("scrollContent.rankSprite")) rank->setY(_rankSpriteY + shift);
    if (auto rewards = _scrollContainer->getDescendant("scrollContent.rewardSection")) rewards->setY(_rewardSectionY + shift);
    if (auto button = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton"))
        button->setY(_leaderboardButtonY + shift);

    double width = 640;
    if (DeviceUtil::isTablet()) {
        ScreenManager* screens = screenManager();
        const DisplayObjectPtr previous = screens ? screens->getPreviousScreen() : nullptr;
        const bool fromList = previous && ClassName::implements(*previous, "PartyListScreen");
        // 0 wide only while the opening animation, which needs the list's grown row, is due.
        width = animate && _transitionShape && fromList ? 0 : stageWidthInDesign();
    }
    drawBand(width);
    setHeaderColor(_party->color());
    setupRoundsAndRequirements();
    _shownBadge = std::make_shared<PartyBadge>(_party->badgeId(), 0, 0);
    if (_badgeView) _badgeView->setBadge(_shownBadge);
    updateEventDisplay();

    if (animate && _transitionShape) {
        runOpeningAnimation();
        return;
    }
    if (_safeAreaStrip) {
        _safeAreaStrip->setVisible(true);
        _safeAreaStrip->setY(0);
    }
    _view->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (_footer) _footer->setY(_footerY);
    addScroller();
}

void PartyDetailsScreen::drawBand(double width) {
    auto background = _topSection ? _topSection->getDescendantAs<DisplayObjectContainer>("background") : nullptr;
    if (!background || !_party) return;
    if (!_band) {
        if (auto drawn = std::dynamic_pointer_cast<Sprite>(background)) drawn->graphics().clear();
        UIUtils::removeChildren(*background);
        _band = std::make_shared<Shape>();
        _band->setName("partyColor");
        background->addChild(_band);
    }
    const double height = getHeaderHeight(*_party);
    Graphics& g = _band->graphics();
    g.clear();
    g.beginFill(_party->color());
    // From the top of the header bar, which lies over the band.
    g.drawRect(0, -HEADER_BAR_HEIGHT, width, height);
    g.endFill();
    Graphics& cover = _whiteCover->graphics();
    cover.clear();
    cover.beginFill(0xFFFFFF);
    cover.drawRect(0, 0, width, height);
    cover.endFill();
    _whiteCover->setX(background->x());
    _whiteCover->setY((_topSection ? _topSection->y() : 0) + height - HEADER_BAR_HEIGHT);
}

void PartyDetailsScreen::moveBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder) {
    if (!holder || holder == _badgeHolder) return;
    if (_badgeView) _badgeView->setBadge(nullptr);
    _badgeHolder = holder;
    _badgeView = PartyRoundsPopupViews::makeBadgeView(holder);
    if (_badgeView && _shownBadge) _badgeView->setBadge(_shownBadge);
}

void PartyDetailsScreen::setupRoundsAndRequirements() {
    if (!_party || !_content) return;
    auto description = _content->getChildByName("playlistText");
    const bool limited = _party->hasLimitedRounds();
    const bool requirements = _party->hasRequirements();
    if (!limited && !requirements) {
        _content->gotoAndStop("regular");
        moveBadgeView(_content->getDescendantAs<DisplayObjectContainer>("badgeContainer"));
        if (_rules) _rules->setVisible(false);
        if (description) description->setY(_descriptionY - 70);
        return;
    }
    if (description) description->setY(_descriptionY);
    if (!_rules) return;
    _rules->setVisible(true);
    _rules->gotoAndStop(limited && requirements ? "requirementsRounds" : limited ? "rounds" : "requirements");
    auto rulesText = _rules->getDescendantAs<TextField>("rulesText");
    DisplayObjectPtr leadingIcon;
    if (requirements) {
        setKey(rulesText, "PARTY_NEEDS_BADGE_TITLE", {}, false);
        if (rulesText) rulesText->setAutoSize(TextAutoSize::Left);
        const PartyRequirements& needs = _party->requirements();
        auto badgeIcon = _rules->getChildByName("badgeIcon");
        auto vipIcon = _rules->getChildByName("vipIcon");
        if (!needs.badges().empty()) {
            _content->gotoAndStop("badgeOnly");
            moveBadgeView(_content->getDescendantAs<DisplayObjectContainer>("badgeOnly.badge"));
            const std::uint32_t stroke = BadgeConfig::getStrokeColor(_party->badgeId());
            for (const char* strap : {"strap1", "strap2"})
                if (auto s = _content->getChildByName(strap)) {
                    UIUtils::applyTint(*s, stroke, 1);
                    s->setAlpha(0.4);
                }
            if (auto bg = _content->getDescendant("badgeOnly.bg")) UIUtils::applyTint(*bg, stroke, 1);
            if (_rulesBadgeView) _rulesBadgeView->setBadge(nullptr);
            _rulesBadgeView = PartyRoundsPopupViews::makeBadgeView(std::dynamic_pointer_cast<DisplayObjectContainer>(badgeIcon));
            if (_rulesBadgeView) _rulesBadgeView->setBadge(std::make_shared<PartyBadge>(_party->badgeId(), 0, 0));
            if (badgeIcon) badgeIcon->setVisible(true);
            if (vipIcon) vipIcon->setVisible(false);
            leadingIcon = badgeIcon;
        } else if (needs.vipStatus()) {
            _content->gotoAndStop("vip");
            moveBadgeView(_content->getDescendantAs<DisplayObjectContainer>("vipBadge.badge.badge"));
            if (auto bg = _content->getDescendant("vipBadge.badge.bg")) UIUtils::applyTint(*bg, 0xFEE93B, 1);
            if (badgeIcon) badgeIcon->setVisible(false);
            if (vipIcon) vipIcon->setVisible(true);
            leadingIcon = vipIcon;
        }
    }
    if (limited) {
        auto boostText = _rules->getDescendantAs<TextField>("boostText");
        setKey(boostText, "FREE_FOR_ALL", {}, false);
        if (boostText) boostText->setAutoSize(TextAutoSize::Left);
        auto speedster = _rules->getChildByName("speedsterIcon");
        if (requirements && leadingIcon && rulesText && speedster && boostText) {
            UIColor::setTextColor(*rulesText, 0xFFFFFF);
            rulesText->setAlpha(1);
            const double textEnd = rulesText->x() + rulesText->textWidth();
            const double dx = speedster->x() - 20 - textEnd;
            rulesText->setX(rulesText->x() + dx);
            leadingIcon->setX(leadingIcon->x() + dx);
            const double left = leadingIcon->getBounds(_rules.get()).x;
            const double w = boostText->x() + boostText->textWidth() - left;
            _rules->setX((640 - w) / 2 - left - 40);
        }
    }
}

// --- Refreshing

void PartyDetailsScreen::updateEventDisplay() {
    if (!_party) {
        if (_topSection) _topSection->setVisible(false);
        return;
    }
    if (_topSection) _topSection->setVisible(true);
    // The name is cut clear of the bell beside it.
    if (auto name = _content ? _content->getDescendantAs<TextField>("nameText") : nullptr)
        setCutText(name, _party->name(), widthClearOf(*name, _content->getChildByName("notificationToggle")));
    updateTimeDisplay();
    if (auto description = _content ? _content->getDescendantAs<TextField>("playlistText") : nullptr) {
        FontManager::setFormatedText(description, _party->description());
        UIUtils::limitTextFieldLineCount(description, 5);
    }
    updateNotify();

    static constexpr const char* ORDINALS[] = {"firstText", "secondText", "thirdText"};
    for (int rank = 1; rank <= 3; ++rank) {
        const std::string base = "scrollContent.rewardSection.";
        const PartyRewardResult result = _party->getRewardResultForRank(rank);
        RewardView::showRewards(&result, _scrollContainer->getDescendantAs<MovieClip>(base + "reward_" + std::to_string(rank)));
        if (auto field = _scrollContainer->getDescendantAs<TextField>(base + ORDINALS[rank - 1]))
            FontManager::setFormatedText(field, PartyViewTextUtils::getTranslatedOrdinal(rank));
    }

    const std::string state = _party->getState();
    auto rank = _scrollContainer->getDescendant("scrollContent.rankSprite");
    auto leaderboardButton = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton");
    auto rewardSection = _scrollContainer->getDescendant("scrollContent.rewardSection");
    if (state == Party::STATE_CURRENT) {
        if (_footer) _footer->setVisible(true);
        if (_party->myRank() == -1) {
            if (rank) rank->setVisible(false);
            if (leaderboardButton) leaderboardButton->setVisible(false);
            if (rewardSection) rewardSection->setVisible(true);
            updateFooter();
        } else {
            updateFooter();
            updateRankRow();
        }
    } else {
        updateFooter();
        if (rewardSection) rewardSection->setVisible(true);
        if (leaderboardButton) leaderboardButton->setVisible(false);
        if (rank) rank->setVisible(false);
    }
    updateGrandWinnerButton();
    if (DeviceUtil::isTablet()) widenForTablet();
}

void PartyDetailsScreen::updateRankRow() {
    auto rank = _scrollContainer->getDescendantAs<MovieClip>("scrollContent.rankSprite");
    if (!rank || !_party) return;
    rank->setVisible(true);
    if (auto picture = rank->getChildByName("profilePicture"); picture && !picture->name().empty()) {
        if (const auto user = player()) {
            ProfilePicture::Clip replaced =
                ProfilePicture::replaceWithQuavixPicture(picture, user->getUserId(), std::nullopt, ProfilePicture::DEFAULT_FRAME);
            if (replaced) {
                replaced->setName("profilePicture");
                if (replaced != picture) UIUtils::removeFromParent(picture);
            }
        }
    }
    auto score = rank->getDescendantAs<TextField>("scoreText");
    if (score) {
        FontManager::setFormatedText(score, UIUtils::getFormattedNumber(_party->myTotalScore()));
        UIUtils::reduceFontSizeIfWidthTooBig(score);
        if (auto points = rank->getChildByName("ptsText")) {
            const bool right = score->defaultTextFormat().align == TextAlign::Right;
            const double end = right ? score->x() + score->width() : score->x() + score->textWidth();
            points->setX(end + 8);
        }
    }
    if (auto rankText = rank->getDescendantAs<TextField>("rankText")) {
        FontManager::setFormatedText(rankText, PartyViewTextUtils::getTranslatedOrdinal(_party->myRank()));
        UIUtils::autosize(rankText);
    }
    if (auto button = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton")) button->setVisible(true);
    if (auto rewards = _scrollContainer->getDescendant("scrollContent.rewardSection")) rewards->setVisible(false);
    setKey(rank->getDescendantAs<TextField>("nameText"), "ME");
    if (_rankRewards) {
        const PartyRewardResult mine = _party->getMyRewardResult();
        _rankRewards->setReward(&mine);
        _rankRewards->adjustXPositions();
    }
}

void PartyDetailsScreen::updateTimeDisplay() {
    auto timer = _content ? _content->getChildByName("shortTimer") : nullptr;
    if (!_party || !timer) return;
    if (_party->getState() == Party::STATE_FUTURE) {
        timer->setVisible(false);
        return;
    }
    timer->setVisible(true);
    auto field = _content->getDescendantAs<TextField>("shortTimer.timeText");
    if (!field) return;
    if (_timeTextLayout)
        _timeTextLayout->resetTextField();
    else
        _timeTextLayout.emplace(field, true);
    FontManager::setFormatedText(field, PartyViewTextUtils::getTimeDescription(*_party));
    UIUtils::autosizeAndCenter(field);
}

void PartyDetailsScreen::updateGrandWinnerButton() {
    auto button = _content ? _content->getDescendantAs<MovieClip>("button") : nullptr;
    const PartyGrandWinnerData* data = _party && _party->grandWinnerData() ? &*_party->grandWinnerData() : nullptr;
    if (!button) return;
    if (!data) {
        button->setVisible(false);
        _grandWinnerClick.disconnect();
        placeScrollContent();
        return;
    }
    button->setVisible(true);
    if (auto label = button->getDescendantAs<TextField>("textfield")) {
        FontManager::setFormatedText(label, data->detailsButtonLabel());
        UIUtils::autosize(label);
        UIColor::setTextColor(*label, _party->color());
    }
    if (auto exit = button->getChildByName("exiticon")) UIUtils::applyTint(*exit, _party->color(), 1);
    if (auto description = _content->getDescendantAs<TextField>("playlistText"))
        button->setY(description->y() + description->textHeight() + 4 + 22);
    _grandWinnerClick = button->addEventListener(MouseEvent::CLICK, [this] {
        playClick();
        if (_party && _party->grandWinnerData()) PartyRoundsPopupViews::openTermsAddress(_party->grandWinnerData()->externalTermsUrl());
    }, _life);
    placeScrollContent();
}

void PartyDetailsScreen::placeScrollContent() {
    if (!_scrollContent) return;
    double y = 0;
    if (_party && _party->grandWinnerData()) y += GRAND_WINNER_HEIGHT;
    if (_banner && _banner->clip()) {
        auto bg = _banner->clip()->getChildByName("bg");
        y += (bg ? bg->height() : _banner->clip()->height()) + 20;
    }
    _scrollContent->setY(y);
}

// --- Pack banner

void PartyDetailsScreen::checkPackBanner() {
    PartyService* service = PartyService::installed();
    const PartyPackOfferPtr offer = _party && service ? service->getCurrentOffer() : nullptr;
    if (!offer) return;
    if (Vono::environment() == "prod") {
        offer->updateLocalEquivalentPrice(true)->onSuccess([this, guard = _life.guard()] {
            if (!guard.expired()) setupPackBanner();
        });
        return;
    }
    setupPackBanner();
}

void PartyDetailsScreen::setupPackBanner() {
    removePackBanner();
    PartyService* service = PartyService::installed();
    const PartyPackOfferPtr offer = _party && service ? service->getCurrentOffer() : nullptr;
    if (!offer) return;
    _banner = std::dynamic_pointer_cast<IPartyPackBanner>(ClassName::create(IPartyPackBanner::CLASS_NAME, {Value(offer)}));
    if (!_banner || !_banner->clip()) {
        _banner.reset();
        return;
    }
    const MovieClipPtr clip = _banner->clip();
    const auto bg = clip->getChildByName("bg");
    _scrollContainer->addChild(clip);
    // 20 below the band: the scroll container stands at the band's top, under the header bar.
    clip->setY(getHeaderHeight(*_party) - HEADER_BAR_HEIGHT + 20);
    clip->setX(320 - (bg ? bg->x() + bg->width() / 2 : clip->width() / 2));
    _banner->events().addEventListener(IPartyPackBanner::CLICK, [this](Event&) {
        if (!_banner) return;
        playClick();
        ScreenManager* screens = screenManager();
        if (!screens) return;
        screens->showPartyPackInterstitial(Value(_banner->offer()), Value(TRACKING_NAME), true)->onResult([](const Either&) {
            if (ScreenManager* s = screenManager()) s->showPreviousScreen();
        });
    }, _bannerListeners);
    _banner->events().addEventListener(IPartyPackBanner::COMPLETE, [this](Event&) { removePackBanner(); }, _bannerListeners);
    placeScrollContent();
}

void PartyDetailsScreen::removePackBanner() {
    _bannerListeners.end();
    if (_banner) _banner->dispose();
    _banner.reset();
    placeScrollContent();
}

// --- The bell

void PartyDetailsScreen::setNotify(bool on) {
    if (auto bell = _content ? _content->getDescendantAs<MovieClip>("notificationToggle") : nullptr) bell->gotoAndStop(on ? 1 : 2);
}

void PartyDetailsScreen::updateNotify() {
    if (!_party) return;
    const std::string badgeId = _party->badgeId();
    canGetPartyNotifications()->onResult([this, guard = _life.guard(), badgeId](const Either& result) {
        if (guard.expired()) return;
        const auto user = player();
        setNotify(result.isRight() && result.getRight().toBool() && user && user->shouldNotifyPartyType(badgeId));
    });
}

void PartyDetailsScreen::onBellClicked() {
    if (!_party) return;
    playClick();
    const std::string badgeId = _party->badgeId();
    const std::string partyId = _party->id();
    canGetPartyNotifications()->onResult([this, guard = _life.guard(), badgeId, partyId](const Either& result) {
        if (guard.expired()) return;
        const auto user = player();
        if (!user) return;
        const bool possible = result.isRight() && result.getRight().toBool();
        if (possible && user->shouldNotifyPartyType(badgeId)) {
            if (user->removePartyTypeToNotify(badgeId)) saveTypes();
            if (TrackerController* tracker = TrackerController::instance())
                tracker->partyReminderDeactivated(badgeId, TRACKING_NAME, partyId);
            if (ScreenManager* screens = screenManager()) screens->showPartyNotifTooltip(badgeId, false);
            setNotify(false);
            return;
        }
        PartyReminderSwitch::switchOn(
            guard, [this, badgeId, partyId] { enablePartyType(badgeId, partyId); }, [this] { updateNotify(); });
    });
}

void PartyDetailsScreen::enablePartyType(const std::string& badgeId, const std::string& partyId) {
    const auto user = player();
    if (!user || !user->addPartyTypeToNotify(badgeId)) return;
    if (ScreenManager* screens = screenManager()) screens->showPartyNotifTooltip(badgeId, true);
    saveTypes();
    if (TrackerController* tracker = TrackerController::instance())
        tracker->partyReminderActivated(badgeId, TRACKING_NAME, partyId);
    setNotify(true);
}

// --- Scrolling

void PartyDetailsScreen::addScroller() {
    if (_scroller || !_scrollContainer || !isActive()) return;
    const double ratio = UIUtils::widthScaleRatio;
    _scroller = std::make_shared<ScrollController>();
    _scroller->setHorizontalScrollingEnabled(false);
    // The top section shows the band: its height is the band's.
    const double sectionHeight = _party ? getHeaderHeight(*_party) : (_topSection ? _topSection->height() : 0);
    auto rewards = _scrollContainer->getDescendant("scrollContent.rewardSection");
    const double top = std::min(sectionHeight, _footerY - (rewards ? rewards->height() : 0)) * ratio;
    const Rectangle viewport{0, top, static_cast<double>(UIUtils::stageWidth()), _footerY * ratio};
    // From the container's origin, so that the content starts where it was laid out.
    const Rectangle measured = _scrollContainer->getBounds(_scrollContainer.get());
    Rectangle bounds{0, 0, measured.x + measured.width, measured.y + measured.height};
    if (DeviceUtil::isWeb()) bounds.height -= 100;
    _scroller->addScrollControll(_scrollContainer, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                 viewport, bounds);
    _scroller->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [this](Event&) { updateWhiteCover(); }, _life);
    updateWhiteCover();
}

void PartyDetailsScreen::releaseScroller() {
    if (!_scroller) return;
    _scroller->removeScrollControll();
    _scroller->removeAllEventListeners();
    _scroller.reset();
}

void PartyDetailsScreen::updateWhiteCover() {
    if (!_topSection || !_whiteCover || !_party) return;
    const double offset = _scroller && _scroller->scrollRect() ? _scroller->scrollRect()->y : 0;
    const double bandBottom = getHeaderHeight(*_party);
    _whiteCover->setY(std::max(_topSection->y(), bandBottom - offset));
}

// --- Opening animation

void PartyDetailsScreen::runOpeningAnimation() {
    const double ratio = UIUtils::widthScaleRatio;
    const double topInset = MobileDeviceUtil::getPossibleTopOffset();
    addChildAt(_transitionShape, 0);
    _view->setY(_transitionShape->y());
    if (_footer) _footer->setY(UIUtils::stageHeight() / ratio + 110);
    if (auto headerClip = headerObject()) headerClip->setVisible(false);
    if (_topSection) _topSection->setVisible(false);
    _scrollContainer->setVisible(false);

    const double t = 0.15 + 0.2 * _transitionShape->y() / std::max(1.0, static_cast<double>(UIUtils::stageHeight()));
    _openingTimeline.kill();
    _openingTimeline = Timeline::create({.owner = _life.guard()});
    std::vector<TimelineItem> first{Tween::to(_view, t, {{"y", topInset}}, {.ease = "linear"}),
                                    Tween::to(_transitionShape, t, {{"y", topInset}}, {.ease = "linear"})};
    _openingTimeline.appendGroup(first);
    if (_safeAreaStrip) {
        _openingTimeline.insertCall([this] { _safeAreaStrip->setVisible(true); }, t);
        _openingTimeline.insert(Tween::to(_safeAreaStrip, t, {{"y", 0}}, {.ease = "linear"}), t / 2);
    }
    _openingTimeline.appendCall([this] {
        if (auto headerClip = headerObject()) {
            _view->addChild(headerClip);
            headerClip->setY(0);
            headerClip->setVisible(true);
            headerClip->setAlpha(0);
        }
        if (_topSection) {
            _topSection->setVisible(true);
            _topSection->setY(HEADER_BAR_HEIGHT);
            _topSection->setAlpha(0);
        }
        _scrollContainer->setY(_scrollContentY + 75);
        _scrollContainer->setVisible(true);
    });
    std::vector<TimelineItem> second;
    if (auto headerClip = headerObject()) second.push_back(Tween::to(headerClip, 0.3, {{"alpha", 1}}, {.ease = "linear"}));
    if (_topSection)
        second.push_back(Tween::to(_topSection, 0.3, {{"alpha", 1}}, {.ease = "linear", .onComplete = [this] {
                                       if (DeviceUtil::isTablet()) drawBand(stageWidthInDesign());
                                       if (_transitionShape) UIUtils::removeFromParent(_transitionShape);
                                   }}));
    second.push_back(Tween::to(_scrollContainer, 0.25, {{"y", _scrollContentY}}, {.ease = "linear"}));
    _openingTimeline.appendGroup(second);
    if (_footer) {
        const double start = _openingTimeline.duration() - 0.3;
        _openingTimeline.insert(Tween::to(_footer, 0.3, {{"y", _footerY - 15}}, {.ease = "linear"}), start);
        _openingTimeline.insert(Tween::to(_footer, 0.2, {{"y", _footerY + 5}}, {.ease = "linear"}), start + 0.3);
        _openingTimeline.insert(Tween::to(_footer, 0.15, {{"y", _footerY}}, {.ease = "linear"}), start + 0.5);
    }
    _openingTimeline.appendCall([this] {
        _openingTimeline.clear();
        if (isActive()) addScroller();
    });
    _openingTimeline.play();
}

// --- Tablets

void PartyDetailsScreen::widenForTablet() {
    if (!_footer) return;
    const double ratio = UIUtils::widthScaleRatio;
    const double target = (UIUtils::stageWidth() - 40) / ratio;
    auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(_footer->getChildByName("playButton"));
    if (!button || !button->visible()) button = std::dynamic_pointer_cast<DisplayObjectContainer>(_footer->getChildByName("vipButton"));
    if (button && button->numChildren() > 0) {
        DisplayObjectPtr background = button->getChildAt(0);
        const double growth = target - background->width();
        if (std::abs(growth) > 0.5) {
            background->setWidth(target);
            for (int i = 1; i < button->numChildren(); ++i) {
                DisplayObjectPtr child = button->getChildAt(i);
                child->setX(child->x() + growth / 2);
            }
            button->setX((stageWidthInDesign() - target) / 2);
        }
    }
    if (_footer->numChildren() > 0) _footer->getChildAt(0)->setWidth(stageWidthInDesign());
    if (auto shadow = _footer->getChildByName("shadow")) shadow->setWidth(stageWidthInDesign());
    for (const char* name : {"importantText", "roundsText", "textfield", "timeDisplay"})
        if (auto child = _footer->getChildByName(name)) child->setX((stageWidthInDesign() - child->width()) / 2);
}

// --- The first-visit tip

std::optional<Rectangle> PartyDetailsScreen::getCutoutRectangle(const std::string& state) {
    if (state != TIP_STATE || !_footer) return std::nullopt;
    Rectangle bounds = _footer->getBounds(stage());
    const double ratio = UIUtils::widthScaleRatio;
    const double top = UIUtils::stageHeight() - _footer->height() * ratio - MobileDeviceUtil::getPossibleBottomOffset() / ratio;
    bounds.height += bounds.y - top;
    bounds.y = top;
    return bounds;
}

std::optional<Point> PartyDetailsScreen::getTipPositionGlobal(const std::string& state) {
    const std::optional<Rectangle> cutout = getCutoutRectangle(state);
    if (!cutout) return std::nullopt;
    return Point{cutout->x + cutout->width / 2, cutout->y - 200 * UIUtils::widthScaleRatio};
}

double PartyDetailsScreen::getTipScale(const std::string&) { return UIUtils::widthScaleRatio; }

std::string PartyDetailsScreen::getTipClass(const std::string& state) {
    return state == TIP_STATE ? "ftueTips_PartyDetails" : std::string();
}

FuturePtr PartyDetailsScreen::getTipCompleted(const std::string& state) {
    if (state != TIP_STATE) return nullptr;
    if (!_tipCompleted) _tipCompleted = std::make_shared<TriggerFuture>();
    return _tipCompleted;
}

void PartyDetailsScreen::onShowTip(const std::string& state) {
    if (state != TIP_STATE) return;
    _tipShown = true;
    if (auto headerClip = std::dynamic_pointer_cast<DisplayObjectContainer>(headerObject()))
        if (auto back = headerClip->getChildByName("backButton")) back->setVisible(false);
}

void PartyDetailsScreen::onRemoveTip(const std::string& state) {
    if (state != TIP_STATE) return;
    _tipShown = false;
    _tipCompleted.reset();
    if (auto headerClip = std::dynamic_pointer_cast<DisplayObjectContainer>(headerObject()))
        if (auto back = headerClip->getChildByName("backButton")) back->setVisible(true);
}

void PartyDetailsScreen::removeTip() {
    if (!_tipShown) return;
    if (auto future = std::dynamic_pointer_cast<TriggerFuture>(_tipCompleted)) future->complete();
    onRemoveTip(TIP_STATE);
}

}  // namespace qx
