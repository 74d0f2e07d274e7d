#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/sdk/VonoModel.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/value/Value.h"
#include "server/IPlaylistInformation.h"

namespace qx {

class Playlist;
using PlaylistPtr = std::shared_ptr<Playlist>;
class UserPlaylistInfo;

// A playlist of the catalogue, kept in the model store under its id: its name, pictures,
// prices, categories and regions, visibility in the shop, its place among the releases and its
// mastery race. The catalogue controller writes the fields (through changeProperty, or the
// SDK-only list setters); everything else reads them. The player's own record of the
// playlist (experience, activation) lives on the signed-in player.
class Playlist : public VonoModel, public IPlaylistInformation {
public:
    // No position in a release row.
    static constexpr std::int32_t NO_RELEASE_ORDER = std::numeric_limits<std::int32_t>::max();
    // The category id of the artists' playlists.
    static constexpr const char* ARTIST_CATEGORY = "artist";

    // The base address of the static covers: the picture storage's root followed by
    // "images/facebook/".
    static std::string PIC_URL_PREFIX();

    // With iterablePropertyShouldBeNull the category and locale lists stay absent until set;
    // every query treats an absent list as empty.
    explicit Playlist(std::string id, bool iterablePropertyShouldBeNull = false);

    // A playlist outside the store from a plain object: `id`, `name`, `picUrl`,
    // `dynamicPicUrl`, `activated` and `basePrice` (cut to a whole number), each when present.
    static PlaylistPtr fromObject(const Value& object);

    // --- IPlaylistInformation ---
    std::string id() const override { return VonoModel::id(); }
    // The address of the resizable cover picture (it already holds a query); empty when none.
    std::string dynamicPicUrl() const override { return _dynamicPicUrl; }

    const std::string& getId() const { return VonoModel::id(); }
    // The display name; empty when none.
    const std::string& name() const { return _name; }
    const std::string& getName() const { return _name; }
    // The file name of the static cover as the server gives it.
    const std::string& getPicUrl() const { return _picUrl; }
    const std::string& getDynamicPicUrl() const { return _dynamicPicUrl; }
    // The address of the static cover: PIC_URL_PREFIX followed by its file name.
    std::string picUrl() const;
    std::int32_t basePrice() const { return _basePrice; }
    std::uint32_t buyCount() const { return _buyCount; }
    bool isInternational() const { return _international; }
    // Not offered in the shop.
    bool hidden() const { return _hidden; }
    bool isHidden() const { return _hidden; }
    bool isNewRelease() const { return _newRelease; }
    // The creation date as text; empty when none.
    const std::string& releaseDate() const { return _releaseDate; }
    std::int32_t newReleaseOrder() const { return _newReleaseOrder; }
    bool hasMasteryRace() const { return _hasMasteryRace; }
    bool reReleaseScheduled() const { return _reReleaseScheduled; }
    // The description text; empty when none.
    const std::string& description() const { return _description.text(); }
    // Whether the catalogue gave a description (an empty text counts).
    bool hasDescription() const { return _description.isText(); }
    // The server time from which it may be shown; not a number when none.
    double displayTimestamp() const { return _displayTimestamp; }
    void setDisplayTimestamp(double value) { _displayTimestamp = value; }

    // The category ids (empty when absent).
    const std::vector<std::string>& categories() const;
    // Replaces the category list and its lookup set (SDK-internal).
    void setCategories(VonoSdkKey, std::vector<std::string> categories);
    bool hasCategory(const std::string& categoryId) const { return _categorySet.contains(categoryId); }
    // One of its categories is "artist".
    bool isArtistPlaylist() const { return hasCategory(ARTIST_CATEGORY); }

    // The region tags such as "en-US" (empty when absent). International playlists may share
    // one list.
    const std::vector<std::string>& locales() const;
    // Replaces the locale list (shared as it is given) and its lookup set (SDK-internal).
    void setLocales(VonoSdkKey, std::shared_ptr<const std::vector<std::string>> locales);
    bool hasLocale(const std::string& tag) const { return _localeSet.contains(tag); }

    // The race start: its own time when it has one, else the display time.
    double masteryRaceTimestamp() const;
    // A re-release is scheduled and the server time is at most 10 s before the race start.
    bool reReleaseStarted() const;
    // It has a mastery race, or its re-release has started.
    bool raceInProgress() const { return _hasMasteryRace || reReleaseStarted(); }
    // Whether the signed-in player takes part in its race.
    bool hasJoinedMasteryRace() const;
    // The signed-in player's experience on it (a missing record is made with 0).
    int userXP() const;

    // The activation of the player's owned record, else the model's own.
    bool getIsActivated() const;
    // Sets the model's own activation and that of the player's owned record; no server call.
    void setIsActivated(bool activated);
    // Takes the record's activation as the model's own.
    void updateFromUserInfo(const UserPlaylistInfo& record);

    // A shop row offers it for a free try.
    bool tryForFree = false;

    const ModelFields& fields() const override;

private:
    std::string _name;
    std::string _picUrl;
    std::string _dynamicPicUrl;
    std::int32_t _basePrice = 0;
    std::uint32_t _buyCount = 0;
    std::shared_ptr<const std::vector<std::string>> _categories;
    bool _international = false;
    std::shared_ptr<const std::vector<std::string>> _locales;
    bool _hidden = false;
    bool _newRelease = false;
    std::string _releaseDate;
    std::int32_t _newReleaseOrder = NO_RELEASE_ORDER;
    double _displayTimestamp = std::numeric_limits<double>::quiet_NaN();
    std::int32_t _masteryRaceTimestamp = -1;
    bool _hasMasteryRace = false;
    bool _hasJoinedMasteryRace = false;
    bool _reReleaseScheduled = false;
    Value _description;
    // The activation while the player does not own it.
    bool _activated = false;
    std::unordered_set<std::string> _categorySet;
    std::unordered_set<std::string> _localeSet;
};

}  // namespace qx
