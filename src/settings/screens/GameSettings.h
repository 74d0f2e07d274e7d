#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "settings/screens/SettingsValue.h"
#include "tracking/IPageTracking.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class AdvancedSettingsData;
class SettingsViewBuilder;
class Shape;

// The gameplay switches: sound effects, the opponent's answers, faster gameplay, quiz preloading
// and the order of the challenge list. The switches change only the screen's values; leaving
// the screen applies them all.
class GameSettings final : public Sprite, public ITransitionScreen, public IPageTracking {
public:
    static constexpr const char* PAGE_NAME = "game settings";
    static constexpr const char* TITLE_KEY = "GAMEPLAY_TITLE";
    // Row names.
    static constexpr const char* SOUND_FX = "SOUND";
    static constexpr const char* OPPONENT_ANSWER = "ANSWER";
    static constexpr const char* FASTER_GAMEPLAY = "FASTER";
    static constexpr const char* QUIZ_PRELOADING = "QUIZ_PRELOADING";
    static constexpr const char* PVP_ORDER = "PVP_ORDER";

    // The starting values: a Value holding an AdvancedSettingsData.
    explicit GameSettings(const Value& advancedSettingsData);
    ~GameSettings() override;

    std::string getTrackingName() const override { return PAGE_NAME; }
    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;

    // Applies every switch, plays the click and goes back (the back button and the back key).
    void leave();

    const std::shared_ptr<SettingsViewBuilder>& list() const { return _list; }
    // The switch's current value on the screen.
    bool valueOf(const std::string& name) const;

private:
    void build();
    void onToggle(const SettingsValue& value);

    std::shared_ptr<AdvancedSettingsData> _data;
    std::vector<SettingsValuePtr> _values;
    std::shared_ptr<SettingsViewBuilder> _list;
    std::shared_ptr<Shape> _safeAreaStrip;
    Lifetime _life;
};

}  // namespace qx
