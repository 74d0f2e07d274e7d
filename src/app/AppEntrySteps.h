#pragma once

#include <functional>
#include <string>

#include "core/value/Value.h"

namespace qx {

// The steps of the app entry that need a class of a subsystem above the app (the audio-session
// setter, the badge art factory, the interstitial definitions, ...): each subsystem registers
// its step under the step's name ("BadgeConfig.setBadgeFactory") and the entry runs it at its
// place in the start-up. A step without a registration does nothing. Registrations last for
// the whole process.
class AppEntrySteps {
public:
    // A step; what it gives back is the step's result (null for most).
    using Step = std::function<Value()>;

    // The names of the steps, as the entry runs them.
    static constexpr const char* SET_PLAYBACK_CATEGORY = "MobileUIUtils.init";
    static constexpr const char* SET_BADGE_FACTORY = "BadgeConfig.setBadgeFactory";
    static constexpr const char* GET_INTERSTITIALS = "InterstitialsDefinition.getInterstitials";
    static constexpr const char* GET_CAROUSEL_POOL = "CarouselDefinitions.getPool";
    static constexpr const char* SET_FTUE_SOUND_SERVICE = "FTUEMachine.soundServiceClass";
    static constexpr const char* SET_SOUND_MANAGER_DELEGATE = "SoundManager.delegate";
    static constexpr const char* INIT_BADGE_FACTORY = "BadgeConfig.badgeFactory.init";
    static constexpr const char* PAUSE_SONG_PLAYERS = "SongPlayerManager.pauseAll";
    static constexpr const char* SET_TICKET_HEADER_FACTORIES = "BasePopup.setTicketsHeaderFactory";
    static constexpr const char* SET_CURRENCY_HEADER_FACTORIES = "BasePopup.setCoinsHeaderFactory";
    // Fills the registry's ad manager and video service over its ad-mediation bridge.
    static constexpr const char* SET_AD_SERVICES = "NativeServiceRegistry.setAdServices";
    // Fills the registry's image picker over its image-picker bridge.
    static constexpr const char* SET_IMAGE_PICKER = "NativeServiceRegistry.setImagePicker";

    AppEntrySteps() = delete;

    // Registers (or replaces) the step of a name; a null step removes it.
    static bool registerStep(const std::string& name, Step step);
    // The step of a name; null when none is registered.
    static Step step(const std::string& name);
    // Runs the step of a name; its result, null without a registered step.
    static Value run(const std::string& name);
};

}  // namespace qx
