#include "party/badges/BadgeConfig.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "party/badges/BadgeMetaData.h"
#include "party/badges/IBadgeFactory.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

struct Catalogue {
    std::map<std::string, BadgeMetaDataPtr, std::less<>> metadata;
    TriggerFuturePtr processed = std::make_shared<TriggerFuture>();
    std::shared_ptr<IBadgeFactory> factory;
};

std::unique_ptr<Catalogue>& catalogue() {
    static auto c = std::make_unique<Catalogue>();
    return c;
}

const InstanceResets::Registration registration(InstanceResets::Game, &BadgeConfig::resetInstance);

// The record of id as the lookups see it: none before any badge list arrived (with a warning),
// none for an unknown id (with a client error).
BadgeMetaDataPtr metadataWithError(const std::string& id) {
    Catalogue& c = *catalogue();
    if (!c.processed->isComplete()) {
        Logger::warn("[BadgeConfig.getMetadataWithError] Tried to query badge property before metadata loaded: " + id);
        return nullptr;
    }
    auto it = c.metadata.find(id);
    if (it == c.metadata.end()) {
        Logger::customError(ErrorType::ERROR_UNKNOWN_BADGE_ID, "Unknown badgeId: " + id);
        return nullptr;
    }
    return it->second;
}

}  // namespace

const std::vector<std::string>& BadgeConfig::builtInIds() {
    static const std::vector<std::string> ids = {
        "pre50",   "50s",   "60s",        "70s",      "80s",   "90s",   "2000s",      "2010s",    "artists",
        "blues",   "classical", "country", "dance",   "flash", "jazz",  "latin",      "love",     "mix",
        "newAge",  "pop",   "praise",     "rnb",      "rap",   "reggae", "rock",      "soundtrack", "top-hits",
        "world",   "punk",  "edm",        "disco",    "indie", "metal"};
    return ids;
}

void BadgeConfig::processBadgeMetadata(const Value& badges) {
    Catalogue& c = *catalogue();
    if (const Value::List* list = badges.asList()) {
        for (const Value& entry : *list) {
            if (!entry.isObject()) continue;
            auto record = std::make_shared<const BadgeMetaData>(entry);
            c.metadata[record->id()] = record;
        }
    }
    if (!c.processed->isComplete()) c.processed->complete();
}

TriggerFuturePtr BadgeConfig::processedMetadata() { return catalogue()->processed; }

bool BadgeConfig::exists(const std::string& id) {
    return isOriginalBadge(id) || catalogue()->metadata.count(id) > 0;
}

bool BadgeConfig::isOriginalBadge(const std::string& id) {
    const auto& ids = builtInIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool BadgeConfig::isRareBadge(const std::string& id) {
    auto record = metadataWithError(id);
    return record && record->isRare();
}

bool BadgeConfig::isSubgenreBadge(const std::string& id) {
    auto record = metadataWithError(id);
    return record && record->isSubgenre();
}

bool BadgeConfig::isHiddenBadge(const std::string& id) {
    if (isOriginalBadge(id)) return false;
    auto record = metadataWithError(id);
    return !record || record->isHidden();
}

std::optional<std::string> BadgeConfig::getIdForShopCategory(const std::string& categoryId) {
    static const std::map<std::string, std::string, std::less<>> decades = {
        {"decades.1950", "50s"},   {"decades.1960", "60s"},   {"decades.1970", "70s"}, {"decades.1980", "80s"},
        {"decades.1990", "90s"},   {"decades.2000", "2000s"}, {"decades.2010", "2010s"}};
    if (auto it = decades.find(categoryId); it != decades.end()) return it->second;
    if (isOriginalBadge(categoryId)) return categoryId;
    return std::nullopt;
}

void BadgeConfig::setBadgeFactory(std::shared_ptr<IBadgeFactory> factory) { catalogue()->factory = std::move(factory); }

const std::shared_ptr<IBadgeFactory>& BadgeConfig::badgeFactory() { return catalogue()->factory; }

void BadgeConfig::resetInstance() { catalogue() = std::make_unique<Catalogue>(); }

}  // namespace qx
