#include "party/badges/BadgeConfig.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/util/Translations.h"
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

std::vector<std::string> BadgeConfig::getBadgeIDs(bool includeHiddenBadges) {
    std::vector<std::string> ids = builtInIds();
    for (const auto& [id, record] : catalogue()->metadata)
        if (!isOriginalBadge(id) && (includeHiddenBadges || !record->isHidden())) ids.push_back(id);
    return ids;
}

std::string BadgeConfig::getTranslatedName(const std::string& id) {
    if (!isOriginalBadge(id)) return id;
    if (id == "pre50") return Translations::getText("PARTY_BADGE_OLDIES");
    std::string key = "PARTY_BADGE_";
    for (char c : id) key += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Translations::getText(key);
}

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

std::uint32_t BadgeConfig::getBadgeColor(const std::string& id) {
    static const std::map<std::string, std::uint32_t, std::less<>> partyColors = {
        {"pre50", 0xA225D0},   {"50s", 0x004BB7},     {"60s", 0x9E9E0A},        {"70s", 0xFC6420},
        {"80s", 0xD0368A},     {"90s", 0x0AA5FF},     {"2000s", 0xBA1740},      {"2010s", 0xF7B330},
        {"artists", 0xCCC319}, {"blues", 0x402ADD},   {"classical", 0xF9B410},  {"country", 0xFF8B17},
        {"dance", 0x0060D1},   {"flash", 0xF7B330},   {"jazz", 0x0AA5FF},       {"latin", 0xD8234E},
        {"love", 0xB20B3F},    {"mix", 0x00D195},     {"newAge", 0xF00A78},     {"pop", 0xD2328C},
        {"praise", 0xB42DF0},  {"rnb", 0xA01E64},     {"rap", 0xF43900},        {"reggae", 0x14CD19},
        {"rock", 0xF75800},    {"soundtrack", 0x6E3BF1}, {"top-hits", 0x10AF26}, {"world", 0x1887E7},
        {"punk", 0xF75800},    {"edm", 0xA225D0},     {"disco", 0x0060D1},      {"indie", 0xF75800},
        {"metal", 0x1B4351}};
    if (isOriginalBadge(id)) {
        auto it = partyColors.find(id);
        return it == partyColors.end() ? 0x0060D1 : it->second;
    }
    auto record = metadataWithError(id);
    return record ? record->partyBgColor() : 0x1266B1;
}

std::optional<std::string> BadgeConfig::getNotificationAssetUrl(const std::string& id) {
    if (isOriginalBadge(id)) return std::nullopt;
    auto record = metadataWithError(id);
    return record ? record->notificationAssetUrl() : std::nullopt;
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
