/*
 * Maps the text of each onboarding key to a screen class name and registers that lookup as the
 * installed IFTUEScreenDefinitions. Registration happens during static initialisation and again on
 * each instance reset; getScreenClassByKey then answers from the fixed table.
 */
#include "ftue/FTUEScreenDefinitions.h"

#include <map>
#include <string_view>

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"

namespace qx {
namespace {

// Built on first use, so it does not depend on static initialisation order. The string_view keys
// stay valid because they point at the literals of the constexpr screen keys.
const std::map<std::string_view, const char*, std::less<>>& table() {
    static const std::map<std::string_view, const char*, std::less<>> classes = {
        {FTUEScreenKey::INTRO.text(), "FTUEIntro"},
        {FTUEScreenKey::PERSONALIZE.text(), "FTUEPersonalizePlaylists"},
        {FTUEScreenKey::LOADING_PLAYLISTS.text(), "FTUELoadingPlaylists"},
        {FTUEScreenKey::NEW_USER_PICK_PLAYLIST.text(), "FTUENewUserPickPlaylist"},
        // The intro again, in its playlist-selected version.
        {FTUEScreenKey::NEW_USER_PLAYLIST_SELECTED.text(), "FTUEIntro"},
        {FTUEScreenKey::RETURNING_USER_DATA_SAVED.text(), "FTUEAccountDataSaved"},
        {FTUEScreenKey::LAPSED_HIGH_PICK_PLAYLIST.text(), "FTUELapsedPickPlaylist"},
        {FTUEScreenKey::ACTIVE_SHOW_PLAYLISTS.text(), "FTUEShowPlaylists"},
    };
    return classes;
}

// The constructor installs too, but it runs only once for the static instance; the explicit
// install is what restores it after a reset.
void installTable() { IFTUEScreenDefinitions::install(&FTUEScreenDefinitions::instance()); }

// Installed from program start, before any screen asks; the test resets clear the installed
// slots first (the game layer) and this puts the table back after them.
const bool tableInstalled [[maybe_unused]] = (installTable(), true);
const InstanceResets::Registration reinstall(InstanceResets::Core, &installTable);

}  // namespace

FTUEScreenDefinitions::FTUEScreenDefinitions() { IFTUEScreenDefinitions::install(this); }

FTUEScreenDefinitions::~FTUEScreenDefinitions() {
    // Clears the slot only while it still holds this object, so a definition installed later stays
    // in place.
    if (IFTUEScreenDefinitions::installed() == this) IFTUEScreenDefinitions::install(nullptr);
}

FTUEScreenDefinitions& FTUEScreenDefinitions::instance() {
    static FTUEScreenDefinitions definitions;
    return definitions;
}

std::optional<std::string> FTUEScreenDefinitions::getScreenClassByKey(const std::string& key) {
    const auto& classes = table();
    if (auto it = classes.find(key); it != classes.end()) return std::string(it->second);
    Logger::deprecatedError("Missing FTUEScreen", "No FTUE Screen with key = " + key);
    return std::nullopt;
}

}  // namespace qx
