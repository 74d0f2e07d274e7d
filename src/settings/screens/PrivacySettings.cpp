/*
 * Builds four on/off values from the advanced settings, shows the rows that apply in a
 * SettingsViewBuilder list and hangs the blocked-players button below them as the list's footer.
 * The list and this screen share the same value objects, so a flipped slider shows at once in
 * valueOf() and changed(). Toggles are tracked as they happen, but three of the values reach the
 * SettingsController only in leave(), compared with a snapshot taken in the constructor. The data
 * switch is different: it acts in onToggle() and is then put back on. Listeners, the timer and the
 * pending count all hang on _life, which the destructor ends.
 */
#include "settings/screens/PrivacySettings.h"

#include <algorithm>
#include <utility>

#include "core/native/IAdManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "server/BlockListProxy.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "settings/AdvancedSettingsData.h"
#include "settings/DeviceConsentManager.h"
#include "settings/SettingsController.h"
#include "settings/screens/SettingsViewBuilder.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

// The first argument is the settings value and the second the future of blocked players. Either
// may be absent: the constructor then gets an empty Value or a null future and copes with both.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PrivacySettings, "settings", [](const std::vector<qx::Value>& a) {
    qx::FuturePtr blocked = a.size() > 1 ? a[1].as<qx::Future>() : nullptr;
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::PrivacySettings>(a.empty() ? qx::Value() : a[0], std::move(blocked)));
});
QX_REGISTER_INTERFACE(PrivacySettings, ITransitionScreen);
QX_REGISTER_INTERFACE(PrivacySettings, IPageTracking);

namespace qx {

namespace {

constexpr std::uint32_t PRIVACY_SETTINGS_SAFE_AREA_COLOR = 0x20A7FC;

// An installed manager takes precedence; the shared DeviceConsentManager answers only when none is
// installed.
IDeviceConsentManager& deviceConsent() {
    if (IDeviceConsentManager* installed = IDeviceConsentManager::installed()) return *installed;
    return DeviceConsentManager::instance();
}

}  // namespace

PrivacySettings::PrivacySettings(const Value& advancedSettingsData, FuturePtr blockedFuture)
    : _data(advancedSettingsData.as<AdvancedSettingsData>()), _blockedFuture(std::move(blockedFuture)) {
    // Reached when the argument holds no AdvancedSettingsData; from here on _data is never null.
    if (!_data) _data = std::make_shared<AdvancedSettingsData>(nullptr);
    const bool inEU = deviceConsent().isDeviceLocationInEU();
    _allValues = {
        std::make_shared<SettingsValue>(CHAT_WITH_STRANGER, _data->chatWithStrangerEnabled(), "STRANGER_CHAT_BTN",
                                        "STRANGER_CHAT_DESC"),
        std::make_shared<SettingsValue>(USER_LOCATION, _data->showUserLocationEnabled(), "USER_LOCATION_BTN",
                                        "USER_LOCATION_DESC"),
        std::make_shared<SettingsValue>(USER_ONLINE, _data->showOnlineStatusEnabled(), "USER_ONLINE_BTN",
                                        "USER_ONLINE_DESC"),
        std::make_shared<SettingsValue>(PERSONAL_DATA, true, "PERSONAL_DATA_BTN", "PERSONAL_DATA_DESC"),
    };
    // The snapshot has the same indexes as _allValues, hidden rows included, because changed()
    // compares the two position by position.
    for (const auto& value : _allValues) _startValues.push_back(value->getValue());
    // One flag per entry of _allValues, in the same order; a new row needs its flag at the same
    // position. Outside the EU, for example, the last flag is false and the data row is left out
    // of _values but stays in _allValues.
    const bool shown[] = {_data->isChatSettingActivated(), _data->isUserLocationActivated(), true, inEU};
    for (std::size_t i = 0; i < _allValues.size(); ++i)
        if (shown[i]) _values.push_back(_allValues[i]);

    _list = std::make_shared<SettingsViewBuilder>(
        TITLE_KEY, _values, [this](Event&) { leave(); },
        [this](SettingsValue& value, SliderView&) { onToggle(value); });
    _list->setName("list");
    // After the list's own listener: the list is built when this one runs.
    _list->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // Events that started at another object are ignored, so only the list's own arrival sets
        // up the footer.
        if (e.target() == _list.get()) onListOnStage();
    }, _life);
    addChild(_list);
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(),
                                                            MobileDeviceUtil::getPossibleTopOffset(), PRIVACY_SETTINGS_SAFE_AREA_COLOR);
        addChild(_safeAreaStrip);
    }
}

// The callbacks tied to _life capture this, so they are ended before the members go.
PrivacySettings::~PrivacySettings() { _life.end(); }

void PrivacySettings::onListOnStage() {
    // The button is made on the first arrival only. Later arrivals reuse it, so its click listener
    // and the wait for the count are not doubled.
    if (!_blockedButton) setUpBlockedButton();
    // The list lets its footer go when it leaves the display; it comes back with it.
    if (_blockedButton && _blockedButton->parent() != _list->content().get()) _list->addFooter(_blockedButton);
}

void PrivacySettings::setUpBlockedButton() {
    _blockedButton = ClipLibrary::instance().create(BLOCKED_BUTTON_LINKAGE);
    // An empty clip stands in when the library has no such clip. The text lookups below then find
    // nothing and are skipped.
    if (!_blockedButton) _blockedButton = std::make_shared<MovieClip>();
    _blockedButton->setName("blockedButton");
    ButtonHelper::setupButton(_blockedButton);
    auto amount = _blockedButton->getDescendantAs<TextField>("amount");
    // With the count's box at x 400 and 200 wide and the label at x 20, the label may reach 400 +
    // 200 - 70 - 20 = 510 wide. A label that is already wider keeps its width.
    if (auto title = _blockedButton->getDescendantAs<TextField>("textfield")) {
        // The label may run on to where the count's few digits start, at the right of its box.
        if (amount) title->setWidth(std::max(title->width(), amount->x() + amount->width() - COUNT_ROOM - title->x()));
        if (ITranslationManager* t = UIUtils::translationManager()) t->setText(title, "BLOCKED_USERS_TITLE", {}, true, false);
    }
    // The count stays hidden until the future succeeds, so without a future, or after a failed
    // one, the button shows its label alone.
    if (amount) amount->setVisible(false);
    _blockedButton->addEventListener(MouseEvent::CLICK, [this] {
        SettingsController::instance().showBlockedUsers(_blockedFuture);
    }, _life);
    // The lambda shares ownership of the field, but the guard still stops it from writing once the
    // screen is gone. The future's own value is ignored: the number is the proxy's total, not the
    // length of the page that was loaded.
    if (_blockedFuture && amount)
        _blockedFuture->onSuccess([amount, guard = _life.guard()](const Value&) {
            if (guard.expired()) return;
            amount->setText(UIUtils::getFormattedNumber(BlockListProxy::instance().totalCount()));
            amount->setVisible(true);
        });
}

void PrivacySettings::prepareForTransitionAsComplete() { _list->addOrientationChangeListener(); }

void PrivacySettings::prepareForTransitionOut() { _list->removeOrientationChangeListener(); }

std::vector<std::string> PrivacySettings::kinds() const {
    std::vector<std::string> out;
    for (const auto& value : _values) out.push_back(value->getName());
    return out;
}

// Searches all four values, not just the rows shown, and answers false for an unknown kind.
bool PrivacySettings::valueOf(const std::string& kind) const {
    for (const auto& value : _allValues)
        if (value->getName() == kind) return value->getValue();
    return false;
}

void PrivacySettings::onToggle(const SettingsValue& value) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->pageAction(PAGE_NAME, value.getName(), value.getValue() ? "true" : "false");
    // The other switches need nothing more here, since leave() reads their values.
    if (value.getName() != PERSONAL_DATA) return;
    // Tied to _life, so the timer cannot reach a screen that has been destroyed.
    Loop::current().callLater(PERSONAL_DATA_RESET_DELAY, [this] { switchPersonalDataBackOn(); }, _life);
    // Both hold whatever the player answers to the deletion's confirmations.
    if (const auto registry = NativeServiceRegistry::instance())
        if (const auto& ads = registry->adManager()) ads->revokeConsent();
    deviceConsent().clear();
    SettingsController::DELETE_ACCOUNT();
}

void PrivacySettings::switchPersonalDataBackOn() {
    // The lookup may give no slider, in which case there is nothing to put back.
    if (SliderView* slider = _list->slider(PERSONAL_DATA)) slider->setValue(true);
}

bool PrivacySettings::changed(const std::string& kind) const {
    // A switch flipped twice is back at its starting value and so counts as unchanged. An unknown
    // kind is unchanged too.
    for (std::size_t i = 0; i < _allValues.size(); ++i)
        if (_allValues[i]->getName() == kind) return _allValues[i]->getValue() != _startValues[i];
    return false;
}

void PrivacySettings::leave() {
    // Only the switches the player changed: the controller keeps the others as they are stored,
    // so an untouched screen changes nothing.
    Value switched = Value::object();
    // Chat and online status are stored in the opposite sense to their switches. If chat started
    // on and is now off, changed() is true and shouldFilterChat is sent as true; the location is
    // sent as it stands.
    if (changed(CHAT_WITH_STRANGER)) switched.set("shouldFilterChat", !valueOf(CHAT_WITH_STRANGER));
    if (changed(USER_LOCATION)) switched.set("shouldShowLocation", valueOf(USER_LOCATION));
    if (changed(USER_ONLINE)) switched.set("shouldRemainOffline", !valueOf(USER_ONLINE));
    // Called even when the object is empty, because the way back to the previous screen is in the
    // callback passed here.
    SettingsController::instance().setShouldSaveAdvanceSettingsOnServer(
        switched,
        [] {
            // The callback captures nothing of this screen, so it does not depend on the screen
            // still being alive when it runs.
            if (IGameHost* host = IGameHost::installed()) {
                host->removeLoadingScreen();
                host->showPreviousScreen();
            }
        });
    BlockListProxy::instance().purge();
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
}

}  // namespace qx
