/*
 * Shows five on/off rows and writes them to the settings together when the player leaves. The rows
 * are built at the first arrival on the stage, from the data given to the constructor. A flipped
 * switch changes its SettingsValue and is reported to the tracker, nothing more. The back action
 * runs leave(), which reads the values by row name, hands them to SettingsController and then asks
 * the host for the previous screen.
 */
#include "settings/screens/GameSettings.h"

#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Shape.h"
#include "server/IGameHost.h"
#include "settings/AdvancedSettingsData.h"
#include "settings/SettingsController.h"
#include "settings/screens/SettingsViewBuilder.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(GameSettings, "settings", [](const std::vector<qx::Value>& a) {
    // With no argument the constructor gets an empty Value and falls back to data made from null.
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::GameSettings>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERFACE(GameSettings, ITransitionScreen);
QX_REGISTER_INTERFACE(GameSettings, IPageTracking);

namespace qx {

namespace {

constexpr std::uint32_t GAME_SETTINGS_SAFE_AREA_COLOR = 0x20A7FC;

}  // namespace

GameSettings::GameSettings(const Value& advancedSettingsData) : _data(advancedSettingsData.as<AdvancedSettingsData>()) {
    // build() reads _data without a check, so it must never stay null.
    if (!_data) _data = std::make_shared<AdvancedSettingsData>(nullptr);
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // The test of _list keeps a second arrival from building again, which would lose switches
        // not yet applied.
        if (e.target() == this && !_list) build();
    }, _life);
}

GameSettings::~GameSettings() { _life.end(); }

void GameSettings::build() {
    // leave() finds the values by these names, so a row renamed here alone would be read as false
    // and saved as off.
    _values = {
        std::make_shared<SettingsValue>(SOUND_FX, _data->hasSoundFX(), "SOUND_EFFECT"),
        std::make_shared<SettingsValue>(OPPONENT_ANSWER, _data->opponentGuessEnabled(), "OPPONENT_ANSWER_BTN",
                                        "OPPONENT_ANSWER_DESC"),
        std::make_shared<SettingsValue>(FASTER_GAMEPLAY, _data->shouldShowWeeklyMatchup(), "FASTER_GAMEPLAY_BTN",
                                        "FASTER_GAMEPLAY_DESC"),
        std::make_shared<SettingsValue>(QUIZ_PRELOADING, _data->quizPreloadingEnabled(), "QUIZ_PRELOADING_BTN",
                                        "QUIZ_PRELOADING_DESC"),
        std::make_shared<SettingsValue>(PVP_ORDER, _data->showRecentPvpFirst(), "PVP_ORDER_BTN", "PVP_ORDER_DESC"),
    };
    _list = std::make_shared<SettingsViewBuilder>(
        TITLE_KEY, _values, [this](Event&) { leave(); },
        [this](SettingsValue& value, SliderView&) { onToggle(value); });
    _list->setName("list");
    addChild(_list);
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(),
                                                            MobileDeviceUtil::getPossibleTopOffset(), GAME_SETTINGS_SAFE_AREA_COLOR);
        // Added after the list so that it is drawn over it.
        addChild(_safeAreaStrip);
    }
}

void GameSettings::prepareForTransitionAsComplete() {
    // The list is null until the screen has been on the stage.
    if (_list) _list->addOrientationChangeListener();
}

void GameSettings::prepareForTransitionOut() {
    if (_list) _list->removeOrientationChangeListener();
}

bool GameSettings::valueOf(const std::string& name) const {
    for (const auto& value : _values)
        if (value->getName() == name) return value->getValue();
    return false;
}

void GameSettings::onToggle(const SettingsValue& value) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->pageAction(PAGE_NAME, value.getName(), value.getValue() ? "true" : "false");
}

void GameSettings::leave() {
    SettingsController& settings = SettingsController::instance();
    settings.setShouldShowOpponentAnswer(valueOf(OPPONENT_ANSWER));
    settings.saveSoundsFX(valueOf(SOUND_FX));
    settings.setQuizPreloadingEnabled(valueOf(QUIZ_PRELOADING));
    settings.setShowRecentPvpFirst(valueOf(PVP_ORDER));
    // The faster gameplay row started from shouldShowWeeklyMatchup(), so it is written back under
    // the weekly matchup flag.
    settings.setShouldSaveAdvanceSettingsAsFlags(Value::object({{SettingsController::WEEKLY_MATCHUP_FLAG, valueOf(FASTER_GAMEPLAY)}}));
    // After the sound setting: the click already follows it.
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
}

}  // namespace qx
