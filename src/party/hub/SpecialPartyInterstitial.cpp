/*
 * Builds the promotion of one party when it first reaches the stage, then rewrites its countdown
 * every second until the screen starts to leave or is destroyed. Whether the party has
 * grand-winner data picks both the clip and the description. The content is built once but centred
 * again on each return to the stage and each orientation change. A null party is allowed: the
 * title gets an empty name, the countdown shows zero and the button opens nothing.
 */
#include "party/hub/SpecialPartyInterstitial.h"

#include <cmath>

#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/PartyManager.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IGameHost.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(SpecialPartyInterstitial, "party.hub", [](const std::vector<qx::Value>& a) {
    // The arguments are the interstitial's value, then the party; with fewer than two the party
    // stays null.
    qx::PartyPtr party = a.size() > 1 ? a[1].as<qx::Party>() : nullptr;
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::SpecialPartyInterstitial>(a.empty() ? qx::Value() : a[0], std::move(party)));
});
QX_REGISTER_INTERSTITIAL(SpecialPartyInterstitial);

namespace qx {

namespace {

// Null without a factory or a holder; the screen then goes on without a badge.
std::unique_ptr<IPartyBadgeView> specialPartyInterstitialMakeBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder) {
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    return factory && holder ? factory->create(holder) : nullptr;
}

// A path that leads to no text field is skipped, so a clip may lack any of the fields named below.
// Without a translation manager the key itself is shown.
void specialPartyInterstitialSetKey(const MovieClipPtr& clip, const char* path, const char* key, const Value& values = {}) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values);
    else
        FontManager::setFormatedText(field, key);
}

}  // namespace

SpecialPartyInterstitial::SpecialPartyInterstitial(Value interstitial, PartyPtr party)
    : InterstitialScreen(std::move(interstitial)), _party(std::move(party)) {}

// The tick captures this, so it must not outlive the screen, even one destroyed without a
// transition out.
SpecialPartyInterstitial::~SpecialPartyInterstitial() { _timer.cancel(); }

void SpecialPartyInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    if (!_content) buildContent();
    centreContent();
}

void SpecialPartyInterstitial::buildContent() {
    const bool grand = _party && _party->grandWinnerData().has_value();
    _content = ClipLibrary::instance().create(grand ? GRAND_LINKAGE : SPECIAL_LINKAGE);
    if (!_content) return;
    // Below the close button.
    addChildAt(_content, 0);
    const std::string badgeId = _party ? _party->badgeId() : std::string();
    if (auto holder = _content->getDescendantAs<DisplayObjectContainer>("badge"))
        if ((_badgeView = specialPartyInterstitialMakeBadgeView(holder))) _badgeView->setBadge(std::make_shared<PartyBadge>(badgeId, 0, 0, 0));
    if (auto lighter = _content->getDescendant("ribbonBG.lighter"))
        lighter->setColorTransform(ColorTransform::tint(BadgeConfig::getStrokeColor(badgeId), 1));
    if (auto darker = _content->getDescendant("ribbonBG.darker"))
        darker->setColorTransform(ColorTransform::tint(BadgeConfig::getShadowColor(badgeId), 1));

    specialPartyInterstitialSetKey(_content, "button.text", "LETS_PARTY_BTN");
    specialPartyInterstitialSetKey(_content, "title", "SPECIAL_PARTY_TITLE", Value::object({{"partyName", Value(_party ? _party->name() : "")}}));
    if (grand)
        specialPartyInterstitialSetKey(_content, "description", "GRAND_WINNER_PARTY_DESC");
    else
        specialPartyInterstitialSetKey(_content, "description", "SPECIAL_PARTY_DESC",
               Value::object({{"badgeName", Value(BadgeConfig::getTranslatedName(badgeId))}}));
    specialPartyInterstitialSetKey(_content, "deal", "PARTY_ENDS");

    _timer = Loop::current().setInterval(TICK_MS, [this] { drawCountdown(); });
    // Drawn at once, so the field does not wait a whole interval for the first tick.
    drawCountdown();

    if (auto button = _content->getChildByName("button")) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this](Event&) {
            // The tap is tracked even when there is no party to open.
            trackAction();
            if (_party) PartyManager::showPartyDetails(_party, false);
        }, _life);
    }
}

void SpecialPartyInterstitial::centreContent() {
    if (!_content) return;
    const double scale = UIUtils::scaleRatio;
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    // Measured in the clip's own coordinates, before scaling, so size and offset are both
    // multiplied by the scale below. On a stage 1000 wide at scale 2, art 300 wide starting at x
    // -50 gives (1000 - 600) / 2 + 100 = 300; its left edge then lands at 200, with 200 free on
    // each side.
    const Rectangle drawn = _content->getBounds(_content.get());
    _content->setX((UIUtils::stageWidth() - drawn.width * scale) / 2 - drawn.x * scale);
    _content->setY((UIUtils::stageHeight() - drawn.height * scale) / 2 - drawn.y * scale);
}

void SpecialPartyInterstitial::drawCountdown() {
    if (!_content) return;
    // Part seconds are dropped and a party already over stays at zero: 90.7 seconds left shows 90,
    // and -3 shows 0.
    const double left = _party ? std::max(0.0, std::floor(_party->endTime() - TimeUtil::serverTime())) : 0;
    if (auto time = _content->getDescendantAs<TextField>("time"))
        FontManager::setFormatedText(time, UIUtils::getHoursMinutesAndSecondsString(static_cast<int>(left)));
}

void SpecialPartyInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreContent();
}

void SpecialPartyInterstitial::prepareForTransitionOut() {
    InterstitialScreen::prepareForTransitionOut();
    // The time last drawn stays on the clip while the screen leaves.
    _timer.cancel();
}

void SpecialPartyInterstitial::onClose() {
    if (IGameHost* host = IGameHost::installed()) host->showMainScreenNoUpdate();
}

}  // namespace qx
