/*
 * Runs a badge upgrade from the offer to its celebration. The constructor reads the player's count
 * for the level and builds the panel in its ready or not ready form; only a ready panel gets a
 * craft tap. That tap leads through craft() to PartyManager, whose answer goes to onCrafted() or
 * onCraftFailed(). On success the panel slides out, the result animation plays, and its frame
 * scripts bring in the new badge, the fireworks and the buttons. _crafting blocks cancelling
 * meanwhile, and _alive cuts off callbacks, tweens and listeners when the popup is destroyed.
 */
#include "party/badges/PartyBadgeCraftingPopup.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "party/badges/PartyPopupShare.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "server/IGameHost.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"
#include "ui/navigation/ScreenCallback.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyBadgeCraftingPopup, "party", [](const std::vector<qx::Value>& a) {
    // Missing trailing arguments read as a null Value, so a short argument list is accepted; a
    // null level then becomes 1.
    const auto at = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    std::function<void()> crafted;
    // The callback is captured by value, so the lambda holds its own Value for as long as the
    // popup keeps it. Without a reference here, crafted stays empty and onCrafted() skips it.
    if (const qx::Value callback = at(4); callback.isRef()) crafted = [callback] { qx::ScreenCallback::run(callback); };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PartyBadgeCraftingPopup>(
        at(0).toText(), at(1).toText(), at(2), at(3).isNull() ? 1 : at(3).toInt(), std::move(crafted)));
});
QX_REGISTER_INTERFACE(PartyBadgeCraftingPopup, MobilePartyPopup);
QX_REGISTER_INTERFACE(PartyBadgeCraftingPopup, IPartyPopup);

namespace qx {

namespace {

constexpr double UNREADY_ALPHA = 0.3;
constexpr double PANEL_EXIT_TIME = 0.22;
constexpr double SHARE_RISE_TIME = 0.3;
constexpr double AWESOME_RISE_TIME = 0.6;
constexpr double BUTTONS_GAP = 20;

// Without a translation manager the key itself is returned, so the caller still has something to
// show.
std::string text(const std::string& key, const Value& values = {}) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key, values) : key;
}

// A null field is ignored, which lets callers pass a lookup result straight in even when the clip
// lacks that field.
void partyBadgeCraftingPopupSetKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}, bool resize = true) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize, true);
    else
        field->setText(key);
}

MovieClipPtr child(const MovieClipPtr& clip, const char* name) {
    return clip ? clip->getDescendantAs<MovieClip>(name) : nullptr;
}

// A badge for display only: earned once, so that isOwned() is true, and with a zero time.
PartyBadgePtr badgeAt(const std::string& id, int level) { return std::make_shared<PartyBadge>(id, 1, 0, level); }

}  // namespace

PartyBadgeCraftingPopup::PartyBadgeCraftingPopup(std::string badgeName, std::string badgeId, Value badgeLevelData,
                                                 int fromLevel, std::function<void()> onCrafted)
    : _badgeName(std::move(badgeName)), _badgeId(std::move(badgeId)), _fromLevel(fromLevel), _onCrafted(std::move(onCrafted)) {
    // 1.
    _panel = ClipLibrary::instance().create(PANEL_LINKAGE);
    // An empty clip replaces art that cannot be created. The lookups below then find nothing and
    // are skipped, while _panel itself is never null.
    if (!_panel) _panel = std::make_shared<MovieClip>();
    // Looks up the count as id, "levels", level. With fromLevel 3 and data {"rnb": {"levels":
    // {"3": 2}}}, the id "rnb" gives 2 and the panel is ready. A missing or non-numeric entry
    // gives 0, and a negative one is raised to 0.
    const Value count = badgeLevelData.get(_badgeId).get("levels").get(std::to_string(_fromLevel));
    _count = count.isNumber() ? std::max(0, static_cast<int>(count.toInt())) : 0;

    // 2.
    const bool ready = isReady();
    // The frame is chosen before the fields are looked up, as the parts present can differ between
    // frames.
    _panel->gotoAndStop(ready ? "upgradeReady" : "notReady");
    partyBadgeCraftingPopupSetKey(_panel->getDescendantAs<TextField>("title"), ready ? "READY_TO_UPGRADE" : "UPGRADE_TO_NEXT_BADGE");
    partyBadgeCraftingPopupSetKey(_panel->getDescendantAs<TextField>("text"),
           ready ? "YOU_HAVE" : (_count == 1 ? "YOU_NEED_1_BADGE" : "YOU_NEED_2_BADGES"));
    auto button = child(_panel, "collectButton");
    if (ready) {
        if (auto coins = _panel->getDescendantAs<TextField>("coinAmount")) {
            const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
            coins->setText(UIUtils::getFormattedNumber(user ? user->cash() : 0));
        }
    } else {
        // The result badge and the second ingredient are dimmed whenever the panel is not ready.
        // The first is dimmed only at a count of 0, so a player holding one badge sees one lit and
        // one missing.
        std::vector<const char*> dimmed = {"badge2", "badge3"};
        if (_count == 0) dimmed.push_back("badge1");
        for (const char* name : dimmed)
            if (auto part = _panel->getChildByName(name)) part->setAlpha(UNREADY_ALPHA);
        if (button) button->setAlpha(UNREADY_ALPHA);
    }

    // 3.
    const double extra = extraHeight(_fromLevel, ready);
    if (extra > 0) {
        if (auto background = _panel->getChildByName("background")) background->setHeight(background->height() + extra);
        if (button) button->setY(button->y() + extra);
    }

    // 4.
    if (button) {
        button->gotoAndStop(1);
        partyBadgeCraftingPopupSetKey(button->getDescendantAs<TextField>("text"), "UPGRADE_FOR");
        if (auto price = button->getDescendantAs<TextField>("textCoin")) {
            const auto& prices = PartyService::craftingPrices;
            // Prices are stored from index 0 for level 1, so level 3 reads prices[2]. A level
            // outside the table shows 0 instead of reading past its end.
            const int value = _fromLevel >= 1 && _fromLevel <= static_cast<int>(prices.size())
                                  ? prices[static_cast<std::size_t>(_fromLevel - 1)]
                                  : 0;
            price->setAutoSize(TextAutoSize::Left);
            price->setText(std::to_string(value));
        }
        ButtonHelper::setupButton(button);
        // The tap is attached only when ready, so an unready button shows its price but cannot
        // start a craft.
        if (ready) _craftTap = button->addEventListener(MouseEvent::CLICK, [this](Event&) { craft(); });
    }
    if (auto top = child(_panel, "topGraphic")) top->gotoAndStop("upgradeBadge");

    // 5.
    const std::pair<const char*, int> holders[] = {{"badge1", _fromLevel}, {"badge2", _fromLevel}, {"badge3", _fromLevel + 1}};
    for (const auto& [name, level] : holders)
        if (auto holder = _panel->getDescendantAs<DisplayObjectContainer>(name))
            _panelBadges.push_back(PartyBadgeView::setup(holder, badgeAt(_badgeId, level)));
}

PartyBadgeCraftingPopup::~PartyBadgeCraftingPopup() {
    // Ended first, so a server answer or frame script arriving later finds its guard expired and
    // does not touch the destroyed popup.
    _alive.end();
    _screenshot.disconnect();
}

std::string PartyBadgeCraftingPopup::fireworksFor(int fromLevel) {
    // Clamped to 1 to 5, so the clip names run from FireworksLevel2Animation to
    // FireworksLevel6Animation. Level 3 gives FireworksLevel4Animation, and level 7 is treated as
    // 5.
    const int level = std::clamp(fromLevel, 1, 5);
    return "FireworksLevel" + std::to_string(level + 1) + "Animation";
}

double PartyBadgeCraftingPopup::extraHeight(int fromLevel, bool ready) {
    // Growth starts above level 2: from level 4 it is 15 * 4 - 30 = 30 when ready and 20 * 4 - 40
    // = 40 when not. At level 1 the formula is negative and the result is 0.
    const double extra = ready ? 15.0 * fromLevel - 30 : 20.0 * fromLevel - 40;
    return std::max(0.0, extra);
}

std::pair<std::string, std::string> PartyBadgeCraftingPopup::errorTexts(const std::string& errorType) {
    // For these types the error type doubles as the translation key of the body, so renaming one
    // means renaming its text too.
    if (errorType == "NOT_ENOUGH_BADGES" || errorType == "INVALID_LEVEL" || errorType == "BADGE_UNKNOWN")
        return {"BADGE_CRAFTING_ERROR", errorType};
    if (errorType == "NOT_ENOUGH_COINS") return {"NOT_ENOUGH_COIN_POPUP_TITLE", "BADGE_CRAFTING_TOO_EXPENSIVE_POPUP_BODY"};
    if (errorType == "UNKNOWN_USER") return {"BADGE_CRAFTING_ERROR", "UNKNOWN_USER_POPUP_BODY"};
    return {"BADGE_CRAFTING_ERROR", "TRY_AGAIN_LATER_ERROR_POPUP_BODY"};
}

// --- Showing

void PartyBadgeCraftingPopup::addedToStage() {
    // Hands the panel to the inherited _view before animateIn() is called.
    _view = _panel;
    _panel->setScaleX(UIUtils::scaleRatio);
    _panel->setScaleY(UIUtils::scaleRatio);
    addChild(_panel);
    auto top = _panel->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_panel, top ? top->height() : 0);
    animateIn();
}

void PartyBadgeCraftingPopup::onOrientationChanged() {
    // Once the result exists the panel has left, so the base class's handling is skipped and just
    // the animation's centre and the buttons are placed anew.
    if (!_result) {
        MobilePartyPopup::onOrientationChanged();
        return;
    }
    _result->setX(UIUtils::stageWidth() / 2.0);
    placeResultButtons(buttonsRestY());
}

void PartyBadgeCraftingPopup::trackCancelAndDismissPopup(Event* event) {
    // While a craft is in flight, and through the result animation, the cancel is swallowed
    // together with its event. onCraftFailed() and awesome() clear the flag.
    if (_crafting) {
        if (event) event->stopPropagation();
        return;
    }
    MobilePartyPopup::trackCancelAndDismissPopup(event);
}

// --- Crafting

void PartyBadgeCraftingPopup::craft() {
    // Disconnected before the request goes out, so a second tap cannot send the same craft twice.
    _craftTap.disconnect();
    _crafting = true;
    PartyManager* manager = PartyManager::installed();
    if (!manager) {
        onCraftFailed(Value("no party manager"));
        return;
    }
    // The answer may arrive after the popup is gone. The guard is captured beside this and checked
    // before this is used.
    const Guard alive = _alive.guard();
    manager->upgradeBadge(
        _badgeId, _fromLevel,
        [this, alive] {
            if (!alive.expired()) onCrafted();
        },
        [this, alive](const Value& error) {
            if (!alive.expired()) onCraftFailed(error);
        });
}

void PartyBadgeCraftingPopup::onCraftFailed(const Value& error) {
    _crafting = false;
    Logger::warn("[PartyBadgeCraftingPopup]", "the craft failed: " + ServerError::textOf(error));
    // The error's text serves as the type to look up. "no party manager" from craft(), for
    // example, matches no known type and ends in the general try-again-later body.
    const auto [title, body] = errorTexts(ServerError::textOf(error));
    if (IGameHost* host = IGameHost::installed()) host->showErrorPopup(text(title), text(body), nullptr);
}

void PartyBadgeCraftingPopup::onCrafted() {
    // 1. and 2.
    _crafting = true;
    // The target lies a full panel height plus 100 above the top edge: a panel 500 high moves to y
    // = -600.
    Tween::to(_panel, PANEL_EXIT_TIME, {{"y", -_panel->height() - 100}}, {.ease = "linear", .owner = _alive.guard()});

    // 3.
    _result = ClipLibrary::instance().create(RESULT_LINKAGE);
    if (!_result) _result = std::make_shared<MovieClip>();
    _result->setScaleX(UIUtils::scaleRatio);
    _result->setScaleY(UIUtils::scaleRatio);
    _result->setX(UIUtils::stageWidth() / 2.0);
    _result->setY(UIUtils::stageHeight() / 2.0);
    // Presses and clicks on the animation stop here, so they do not reach listeners further up,
    // such as those of the popup itself.
    _result->addEventListener(MouseEvent::MOUSE_DOWN, [](Event& e) { e.stopPropagation(); }, _alive);
    _result->addEventListener(MouseEvent::CLICK, [](Event& e) { e.stopPropagation(); }, _alive);
    // A frame holds one script: the new badge and the fireworks share one when they coincide.
    const std::optional<int> fireworksFrame = _result->frameOfLabel("startFireworks");
    const auto showNewBadge = [this] {
        // The two old badges added in step 6 bring the list to 2, and the new badge makes it 3. If
        // the animation passes this frame again, the size check keeps it from being set up a
        // second time.
        if (auto holder = _result->getDescendantAs<DisplayObjectContainer>("newBadge"); holder && _resultBadges.size() < 3)
            _resultBadges.push_back(PartyBadgeView::setup(holder, badgeAt(_badgeId, _fromLevel + 1)));
    };
    if (_result->totalFrames() >= NEW_BADGE_FRAME) {
        const bool together = fireworksFrame == NEW_BADGE_FRAME;
        // Frame scripts are indexed from 0 while frame numbers and labels count from 1, hence the
        // minus 1: frame 50 is script 49. The length check skips the script when the clip is too
        // short to have that frame.
        _result->addFrameScript(NEW_BADGE_FRAME - 1, [this, showNewBadge, together] {
            showNewBadge();
            if (together) startFireworks();
        }, _alive.guard());
    }
    if (fireworksFrame && *fireworksFrame != NEW_BADGE_FRAME)
        _result->addFrameScript(*fireworksFrame - 1, [this] { startFireworks(); }, _alive.guard());
    addChild(_result);

    // 4.
    UIUtils::playSound(SoundBundler::SoundBadgeCraftingSuccess);

    // 5.
    if (auto description = _result->getDescendantAs<TextField>("upgradeText.descriptionTextfield"))
        description->setText(text("BADGE_UPGRADED", Value::object({{"badgeName", _badgeName}})) + " " + text("WHY_NOT_SHOW_OFF"));

    // 6.
    for (const char* name : {"badge1.ribbonBadge", "badge2.ribbonBadge"})
        if (auto holder = _result->getDescendantAs<DisplayObjectContainer>(name))
            _resultBadges.push_back(PartyBadgeView::setup(holder, badgeAt(_badgeId, _fromLevel)));

    // 7.
    _shareButton = _result->getDescendant("shareButton");
    _awesomeButton = _result->getDescendant("awesomeButton");
    // The buttons move from the animation to the popup. There they are placed in stage
    // coordinates, need a scale of their own, and their clicks no longer pass through the
    // animation's listeners that stop them.
    for (const auto& button : {_shareButton, _awesomeButton}) {
        if (!button) continue;
        UIUtils::removeFromParent(button);
        button->setScaleX(UIUtils::widthScaleRatio);
        button->setScaleY(UIUtils::widthScaleRatio);
        addChild(button);
        ButtonHelper::setupButton(button);
    }
    if (auto awesome = std::dynamic_pointer_cast<DisplayObjectContainer>(_awesomeButton)) {
        partyBadgeCraftingPopupSetKey(awesome->getDescendantAs<TextField>("text"), "BONUS_POPUP_BUTTON");
        awesome->addEventListener(MouseEvent::CLICK, [this](Event&) { this->awesome(); }, _alive);
    }
    _canShare = PartyPopupShare::setupButton(_shareButton);
    if (_canShare) _shareButton->addEventListener(MouseEvent::CLICK, [this](Event&) { share(); }, _alive);
    // Both start at the bottom edge of the stage, out of sight, and wait there until
    // startFireworks() raises them.
    placeResultButtons(UIUtils::stageHeight());

    // 8.
    if (_onCrafted) _onCrafted();
}

void PartyBadgeCraftingPopup::startFireworks() {
    // Fireworks already present mean the frame was played before, so neither the clip nor the
    // tweens start again.
    if (!_result || _fireworks) return;
    _fireworks = ClipLibrary::instance().create(fireworksFor(_fromLevel));
    if (_fireworks) {
        // The fireworks sit in the animation's own units, behind its parts.
        _fireworks->setScaleX(1);
        _fireworks->setScaleY(1);
        if (auto badge = _result->getDescendant("newBadge")) {
            _fireworks->setX(badge->x());
            _fireworks->setY(badge->y());
        }
        _result->addChildAt(_fireworks, 0);
    }
    // The buttons rise even if no fireworks clip could be created, since they are the way out of
    // the popup. The share button arrives in half the time of the other.
    const double restY = buttonsRestY();
    if (_shareButton && _canShare)
        Tween::to(_shareButton, SHARE_RISE_TIME, {{"y", restY}}, {.ease = "backOut", .owner = _alive.guard()});
    if (_awesomeButton)
        Tween::to(_awesomeButton, AWESOME_RISE_TIME, {{"y", restY}}, {.ease = "backOut", .owner = _alive.guard()});
}

double PartyBadgeCraftingPopup::buttonsRestY() const {
    const double height = _awesomeButton ? _awesomeButton->height() : 0;
    // With a stage 1000 high, a button 100 high, a scale ratio of 2 and a bottom offset of 34, the
    // buttons rest at 1000 - 100 - 20 - 34 = 846.
    return UIUtils::stageHeight() - height - 10 * UIUtils::widthScaleRatio - MobileDeviceUtil::getPossibleBottomOffset();
}

void PartyBadgeCraftingPopup::placeResultButtons(double y) {
    const double stageWidth = UIUtils::stageWidth();
    const double awesomeWidth = _awesomeButton ? _awesomeButton->width() : 0;
    // Without sharing, the remaining button is centred alone.
    if (!_canShare) {
        if (_awesomeButton) {
            _awesomeButton->setX((stageWidth - awesomeWidth) / 2);
            _awesomeButton->setY(y);
        }
        return;
    }
    const double shareWidth = _shareButton ? _shareButton->width() : 0;
    const double gap = BUTTONS_GAP * UIUtils::widthScaleRatio;
    double left;
    if (DeviceUtil::isTablet() || !_awesomeButton) {
        // Centres the pair as one block: on a stage 1000 wide with buttons of 200 and 300 and a
        // gap of 20, left is 240, and the second button starts at 460 and ends at 760, leaving 240
        // on the right.
        left = (stageWidth - shareWidth - gap - awesomeWidth) / 2;
    } else {
        // The share button at the left margin, "awesome" filling the rest.
        left = gap;
    }
    if (_shareButton) {
        _shareButton->setX(left);
        _shareButton->setY(y);
    }
    if (_awesomeButton) {
        _awesomeButton->setX(left + shareWidth + gap);
        _awesomeButton->setY(y);
    }
}

void PartyBadgeCraftingPopup::awesome() {
    _crafting = false;
    dismissPopup();
}

void PartyBadgeCraftingPopup::share() {
    UIUtils::playSound(SoundBundler::SoundButtonClick);
    // A repeated tap drops the connection of the previous share before a new one takes its place.
    _screenshot.disconnect();
    _screenshot = PartyPopupShare::share(std::static_pointer_cast<Sprite>(shared_from_this()),
                                         text("BADGE_UPGRADED", Value::object({{"badgeName", _badgeName}})), std::nullopt,
                                         _alive.guard());
}

}  // namespace qx
