#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"

namespace qx {

class BadgeMetaData;
using BadgeMetaDataPtr = std::shared_ptr<const BadgeMetaData>;

// The server's description of one badge (one object of the config's `availableBadges`).
class BadgeMetaData {
public:
    static constexpr std::uint32_t DEFAULT_PROGRESS_BG_COLOR = 0x808080;
    static constexpr std::uint32_t DEFAULT_PROGRESS_FG_COLOR = 0x404040;
    static constexpr std::uint32_t DEFAULT_BADGE_BG_COLOR = 0xC0C0C0;

    explicit BadgeMetaData(const Value& data);

    // The badge id (`token`).
    const std::string& id() const { return _id; }
    // The address of the badge's own art (`clientAssetUrl`); none when absent.
    const std::optional<std::string>& assetUrl() const { return _assetUrl; }
    // The icon of the party's push notifications (`notificationAssetUrl`); none when absent.
    const std::optional<std::string>& notificationAssetUrl() const { return _notificationAssetUrl; }
    // The shop category ids of the badge (`categories`).
    const std::vector<std::string>& categories() const { return _categories; }
    // A permanent badge (`permanent`).
    bool isOriginal() const { return _isOriginal; }
    // A rare badge (`vip` truthy).
    bool isRare() const { return _isRare; }
    // The theme of a special event (`event` truthy) that is not rare.
    bool isHidden() const { return _isHidden; }
    // Neither permanent, hidden nor rare.
    bool isSubgenre() const { return !_isOriginal && !_isHidden && !_isRare; }
    // Colours, 0xRRGGBB; the first three are 0 when absent, the others have their defaults.
    std::uint32_t partyBgColor() const { return _partyBgColor; }
    std::uint32_t shadowColor() const { return _shadowColor; }
    std::uint32_t strokeColor() const { return _strokeColor; }
    std::uint32_t progressBgColor() const { return _progressBgColor; }
    std::uint32_t progressFgColor() const { return _progressFgColor; }
    std::uint32_t badgeBgColor() const { return _badgeBgColor; }
    // The badge's name by language code (a later entry of a language replaces an earlier one).
    const std::map<std::string, std::string>& translations() const { return _translations; }
    // The name in the app's language, else the English one; none when neither is there.
    std::optional<std::string> getTranslatedName() const;

private:
    std::string _id;
    std::optional<std::string> _assetUrl;
    std::optional<std::string> _notificationAssetUrl;
    std::vector<std::string> _categories;
    bool _isOriginal = false;
    bool _isRare = false;
    bool _isHidden = false;
    std::uint32_t _partyBgColor = 0;
    std::uint32_t _shadowColor = 0;
    std::uint32_t _strokeColor = 0;
    std::uint32_t _progressBgColor = DEFAULT_PROGRESS_BG_COLOR;
    std::uint32_t _progressFgColor = DEFAULT_PROGRESS_FG_COLOR;
    std::uint32_t _badgeBgColor = DEFAULT_BADGE_BG_COLOR;
    std::map<std::string, std::string> _translations;
};

}  // namespace qx
