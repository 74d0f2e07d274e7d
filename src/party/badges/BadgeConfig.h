#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"

namespace qx {

class IBadgeFactory;

// The badge catalogue: the built-in badges in their fixed order, and the badges the server
// describes (kept by id, never removed). Static; the server's records arrive with the player's
// config.
class BadgeConfig {
public:
    BadgeConfig() = delete;

    // The built-in badge ids in catalogue order.
    static const std::vector<std::string>& builtInIds();

    // Keeps one record per `token` of each object of the list (a later one replaces an earlier
    // one); completes processedMetadata the first time, even for null or an empty list.
    static void processBadgeMetadata(const Value& badges);
    // Completed the first time a badge list was processed.
    static TriggerFuturePtr processedMetadata();

    // The built-in ids in catalogue order, then the server-described ids that are not built in,
    // the hidden ones only when asked. Never logs.
    static std::vector<std::string> getBadgeIDs(bool includeHiddenBadges = false);
    // The badge's display name: the server record's name in the app's language (else English);
    // else a built-in badge's translation; else the id itself.
    static std::string getTranslatedName(const std::string& id);
    // The translation key of a built-in badge; empty for other ids.
    static std::string translationKeyOf(const std::string& id);

    // A built-in id or one with a server record.
    static bool exists(const std::string& id);
    // One of the built-in ids.
    static bool isOriginalBadge(const std::string& id);
    // By the server record, for every id; false without one.
    static bool isRareBadge(const std::string& id);
    static bool isSubgenreBadge(const std::string& id);
    // False for a built-in id; else the record's hidden mark, true without a record.
    static bool isHiddenBadge(const std::string& id);
    // The six colours (0xRRGGBB): a built-in badge's own, else the server record's, else the
    // fallback of an unknown badge. Party colour, ribbon stroke and shadow, rounds strip track
    // and fill, promotion card background.
    static std::uint32_t getBadgeColor(const std::string& id);
    static std::uint32_t getStrokeColor(const std::string& id);
    static std::uint32_t getShadowColor(const std::string& id);
    static std::uint32_t getProgressBGColor(const std::string& id);
    static std::uint32_t getProgressFGColor(const std::string& id);
    static std::uint32_t getBadgeBgColor(const std::string& id);
    // The address of the badge's own art library; none for a built-in badge or without a record.
    static std::optional<std::string> getAssetUrl(const std::string& id);
    // The push-notification icon of a badge with a server record; none for a built-in badge or
    // without a record.
    static std::optional<std::string> getNotificationAssetUrl(const std::string& id);
    // The badge of a shop category: a decade category gives its decade badge, a built-in badge
    // id gives itself, anything else none.
    static std::optional<std::string> getIdForShopCategory(const std::string& categoryId);

    // The one badge art factory (null until the entry installs it).
    static void setBadgeFactory(std::shared_ptr<IBadgeFactory> factory);
    static const std::shared_ptr<IBadgeFactory>& badgeFactory();

    // Forgets the factory and the records and starts a new pending processedMetadata (tests).
    static void resetInstance();
};

}  // namespace qx
