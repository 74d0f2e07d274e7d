#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value/Either.h"

namespace qx {

// The onboarding screens: a closed set of keys, each carrying its text ("FTUEScreenKeys.INTRO"),
// used in tracking and log texts. Keys compare by identity.
class FTUEScreenKey {
public:
    static const FTUEScreenKey INTRO;
    static const FTUEScreenKey PERSONALIZE;
    static const FTUEScreenKey LOADING_PLAYLISTS;
    static const FTUEScreenKey NEW_USER_PICK_PLAYLIST;
    static const FTUEScreenKey NEW_USER_PLAYLIST_SELECTED;
    static const FTUEScreenKey RETURNING_USER_DATA_SAVED;
    static const FTUEScreenKey LAPSED_HIGH_PICK_PLAYLIST;
    static const FTUEScreenKey ACTIVE_SHOW_PLAYLISTS;

    // The message of an attempt to make a further key.
    static constexpr std::string_view LOCKED_ERROR = "Cannot create more FTUEScreenKeys";

    FTUEScreenKey(const FTUEScreenKey&) = delete;
    FTUEScreenKey& operator=(const FTUEScreenKey&) = delete;

    // The eight keys, in declaration order.
    static const std::vector<const FTUEScreenKey*>& values();
    // A further key: always refused, the set is closed (a failure with LOCKED_ERROR).
    static Either create(const std::string& text);
    // The key of a text; null for a text that names no key.
    static const FTUEScreenKey* fromString(std::string_view text);

    std::string toString() const { return std::string(_text); }
    std::string_view text() const { return _text; }
    friend bool operator==(const FTUEScreenKey& a, const FTUEScreenKey& b) { return &a == &b; }

private:
    constexpr explicit FTUEScreenKey(std::string_view text) : _text(text) {}

    std::string_view _text;
};

inline constexpr FTUEScreenKey FTUEScreenKey::INTRO{"FTUEScreenKeys.INTRO"};
inline constexpr FTUEScreenKey FTUEScreenKey::PERSONALIZE{"FTUEScreenKeys.PERSONALIZE"};
inline constexpr FTUEScreenKey FTUEScreenKey::LOADING_PLAYLISTS{"FTUEScreenKeys.LOADING_PLAYLISTS"};
inline constexpr FTUEScreenKey FTUEScreenKey::NEW_USER_PICK_PLAYLIST{"FTUEScreenKeys.NEW_USER_PICK_PLAYLIST"};
inline constexpr FTUEScreenKey FTUEScreenKey::NEW_USER_PLAYLIST_SELECTED{"FTUEScreenKeys.NEW_USER_PLAYLIST_SELECTED"};
inline constexpr FTUEScreenKey FTUEScreenKey::RETURNING_USER_DATA_SAVED{"FTUEScreenKeys.RETURNING_USER_DATA_SAVED"};
inline constexpr FTUEScreenKey FTUEScreenKey::LAPSED_HIGH_PICK_PLAYLIST{"FTUEScreenKeys.LAPSED_HIGH_PICK_PLAYLIST"};
inline constexpr FTUEScreenKey FTUEScreenKey::ACTIVE_SHOW_PLAYLISTS{"FTUEScreenKeys.ACTIVE_SHOW_PLAYLISTS"};

}  // namespace qx
