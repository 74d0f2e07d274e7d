/*
 * Lists the closed set of onboarding screen keys and finds a key by its text with a linear search
 * over that list.
 */
#include "ftue/FTUEScreenKey.h"

#include "core/value/Value.h"

namespace qx {

const std::vector<const FTUEScreenKey*>& FTUEScreenKey::values() {
    static const std::vector<const FTUEScreenKey*> all = {
        &INTRO, &PERSONALIZE, &LOADING_PLAYLISTS, &NEW_USER_PICK_PLAYLIST, &NEW_USER_PLAYLIST_SELECTED,
        &RETURNING_USER_DATA_SAVED, &LAPSED_HIGH_PICK_PLAYLIST, &ACTIVE_SHOW_PLAYLISTS};
    return all;
}

Either FTUEScreenKey::create(const std::string&) { return Left(Value(std::string(LOCKED_ERROR))); }

const FTUEScreenKey* FTUEScreenKey::fromString(std::string_view text) {
    // The whole text must match: "FTUEScreenKeys.INTRO" finds INTRO, while "INTRO" alone gives
    // null.
    for (const FTUEScreenKey* key : values())
        if (key->_text == text) return key;
    return nullptr;
}

}  // namespace qx
