/*
 * Answers questions about badges from two sources: a fixed table of built-in badges and the
 * records that processBadgeMetadata takes from the server's lists. The records live in one
 * Catalogue, which resetInstance swaps for a fresh one. Colours come from the table first and
 * names from the record first, while rarity and subgenre are read from records alone. Record
 * lookups before the first processed list log a warning and fall back to defaults, so callers that
 * depend on records should wait for processedMetadata.
 */
#include "party/badges/BadgeConfig.h"

#include <algorithm>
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

// The state that a reset drops together. The map is ordered by id, which gives getBadgeIDs a
// stable order; processed completes once, at the first list, and stays complete for later ones.
struct Catalogue {
    std::map<std::string, BadgeMetaDataPtr, std::less<>> metadata;
    TriggerFuturePtr processed = std::make_shared<TriggerFuture>();
    std::shared_ptr<IBadgeFactory> factory;
};

// Handed out by reference so that resetInstance can replace the content. It is never null, and the
// callers dereference it unchecked.
std::unique_ptr<Catalogue>& catalogue() {
    static auto c = std::make_unique<Catalogue>();
    return c;
}

const InstanceResets::Registration badgeConfigResetRegistration(InstanceResets::Game, &BadgeConfig::resetInstance);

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

// A built-in badge: its id, translation key and colours.
struct BuiltIn {
    // Each enumerator is an index into colors, so their order must match the columns of the table:
    // for "mix", Party gives 0x00D195 and BadgeBg, the sixth, gives 0x2AFA9E.
    enum Color { Party, Stroke, Shadow, ProgressBg, ProgressFg, BadgeBg };
    const char* id;
    const char* key;
    std::uint32_t colors[6];
};

const std::vector<BuiltIn>& builtIns() {
    // Row order is the order of builtInIds. An id added here becomes an original badge: its
    // colours then ignore the server's record, it is never hidden and it has no asset URLs.
    static const std::vector<BuiltIn> table = {
        {"pre50", "PARTY_BADGE_OLDIES", {0xA225D0, 0x800EAF, 0x5C0B87, 0x800EAF, 0xBA2CF4, 0xBA2CF4}},
        {"50s", "PARTY_BADGE_50S", {0x004BB7, 0x002E77, 0x032454, 0x002E77, 0x1376D8, 0x1376D8}},
        {"60s", "PARTY_BADGE_60S", {0x9E9E0A, 0x848008, 0x565206, 0x848008, 0xAEB200, 0xAEB123}},
        {"70s", "PARTY_BADGE_70S", {0xFC6420, 0xE53F0C, 0xBA2C0C, 0xE53F0C, 0xFF8812, 0xFD882C}},
        {"80s", "PARTY_BADGE_80S", {0xD0368A, 0xB22479, 0x8E1964, 0xB22479, 0xE846AE, 0xE64BAD}},
        {"90s", "PARTY_BADGE_90S", {0x0AA5FF, 0x007DDB, 0x025584, 0x007DDB, 0x1DCAFF, 0x1DCAFF}},
        {"2000s", "PARTY_BADGE_2000S", {0xBA1740, 0x930C33, 0x750A2D, 0x930C33, 0xE0005B, 0xDD105D}},
        {"2010s", "PARTY_BADGE_2010S", {0xF7B330, 0xFF7D05, 0xCC5C00, 0xCC5C00, 0xFF7D05, 0xFED237}},
        {"artists", "PARTY_BADGE_ARTISTS", {0xCCC319, 0xAA9F0E, 0x7A6F0B, 0x7A6F0B, 0xAA9F0E, 0xDCE614}},
        {"blues", "PARTY_BADGE_BLUES", {0x402ADD, 0x1111A5, 0x080851, 0x1111A5, 0x6343FF, 0xDCE614}},
        {"classical", "PARTY_BADGE_CLASSICAL", {0xF9B410, 0xFF7D05, 0xCC5C00, 0xCC5C00, 0xFF7D05, 0xDCE614}},
        {"country", "PARTY_BADGE_COUNTRY", {0xFF8B17, 0xF25803, 0xC14305, 0xF25803, 0xF9B410, 0xF7B32F}},
        {"dance", "PARTY_BADGE_DANCE", {0x0060D1, 0x0246B2, 0x012F70, 0x0246B2, 0x2394E8, 0x2394E8}},
        {"flash", "PARTY_BADGE_FLASH", {0xF7B330, 0xFF7D05, 0xCC5C00, 0xCC5C00, 0xFF7D05, 0xFED237}},
        {"jazz", "PARTY_BADGE_JAZZ", {0x0AA5FF, 0x0287C9, 0x036B93, 0x0287C9, 0x1DCAFF, 0xFED237}},
        {"latin", "PARTY_BADGE_LATIN", {0xD8234E, 0x991641, 0x681030, 0x991641, 0xFF3B5C, 0xFC3E5F}},
        {"love", "PARTY_BADGE_LOVE", {0xB20B3F, 0x7C0530, 0x4F0423, 0x7C0530, 0xD8194B, 0xD61F4E}},
        {"mix", "PARTY_BADGE_MIX", {0x00D195, 0x00A07A, 0x038462, 0x038462, 0x0BAF84, 0x2AFA9E}},
        {"newAge", "PARTY_BADGE_NEWAGE", {0xF00A78, 0xC10668, 0x930958, 0xC10668, 0xFF52BD, 0xFC57BC}},
        {"pop", "PARTY_BADGE_POP", {0xD2328C, 0xA8166D, 0x87125D, 0xA8166D, 0xF43BBC, 0xF242BB}},
        {"praise", "PARTY_BADGE_PRAISE", {0xB42DF0, 0x8F17CE, 0x6A17A0, 0x8F17CE, 0xBE5AFF, 0xBE61FC}},
        {"rnb", "PARTY_BADGE_RNB", {0xA01E64, 0x701047, 0x510D37, 0x701047, 0xC9358A, 0xC73A89}},
        {"rap", "PARTY_BADGE_RAP", {0xF43900, 0xC42500, 0xA01D04, 0xC42500, 0xFF7900, 0xFD7923}},
        {"reggae", "PARTY_BADGE_REGGAE", {0x14CD19, 0x0FA80F, 0x0E870E, 0x0FA80F, 0x71E227, 0x75E03A}},
        {"rock", "PARTY_BADGE_ROCK", {0xF75800, 0xD82D05, 0xAA1F04, 0xD82D05, 0xFF8812, 0xFD882C}},
        {"soundtrack", "PARTY_BADGE_SOUNDTRACK", {0x6E3BF1, 0x462BAA, 0x2F207A, 0x462BAA, 0x8269FF, 0x8169FF}},
        {"top-hits", "PARTY_BADGE_TOP_HITS", {0x10AF26, 0x0A881C, 0x0B6816, 0x0A881C, 0x14CD19, 0x27CB2C}},
        {"world", "PARTY_BADGE_WORLD", {0x1887E7, 0x006DB7, 0x025584, 0x006DB7, 0x2CA5FF, 0x2CA5FF}},
        {"punk", "PARTY_BADGE_PUNK", {0xF75800, 0xD82D05, 0xAA1F04, 0xD82D05, 0xFF8812, 0xFD882C}},
        {"edm", "PARTY_BADGE_EDM", {0xA225D0, 0x790EAA, 0x5A0884, 0x790EAA, 0xBF52FF, 0xBE5AFC}},
        {"disco", "PARTY_BADGE_DISCO", {0x0060D1, 0x004999, 0x023766, 0x004999, 0x2394E8, 0x2C96E5}},
        {"indie", "PARTY_BADGE_INDIE", {0xF75800, 0xD82D05, 0xAA1F04, 0xD82D05, 0xFF8812, 0xFD882C}},
        {"metal", "PARTY_BADGE_METAL", {0x1B4351, 0x0F2B33, 0x000000, 0x0F2B33, 0x3C6C77, 0x325862}},
    };
    return table;
}

const BuiltIn* builtInOf(std::string_view id) {
    for (const BuiltIn& b : builtIns())
        if (id == b.id) return &b;
    return nullptr;
}

// A built-in badge's colour from its table; else the record's, else the fallback.
std::uint32_t colorOf(const std::string& id, BuiltIn::Color color, std::uint32_t (BadgeMetaData::*field)() const,
                      std::uint32_t fallback) {
    // Built-in colours need no record, so they work before the first list and log nothing. An id
    // found in neither place gets the caller's fallback, such as 0x2DA8F8 from getStrokeColor.
    if (const BuiltIn* b = builtInOf(id)) return b->colors[color];
    auto record = metadataWithError(id);
    return record ? ((*record).*field)() : fallback;
}

}  // namespace

const std::vector<std::string>& BadgeConfig::builtInIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const BuiltIn& b : builtIns()) out.emplace_back(b.id);
        return out;
    }();
    return ids;
}

// Lists are merged: a record with a known id replaces the earlier one, and records absent from a
// later list stay. A value that is not a list stores nothing but still completes the future, so
// waiters are released.
void BadgeConfig::processBadgeMetadata(const Value& badges) {
    Catalogue& c = *catalogue();
    if (const Value::List* list = badges.asList()) {
        for (const Value& entry : *list) {
            if (!entry.isObject()) continue;
            auto record = std::make_shared<const BadgeMetaData>(entry);
            c.metadata[record->id()] = record;
        }
    }
    // Completed only after the records are stored, so whoever it wakes can look them up; the check
    // keeps a second list from completing it again.
    if (!c.processed->isComplete()) c.processed->complete();
}

// After resetInstance this is a new future; one fetched earlier belongs to the old catalogue and
// is not completed by later lists.
TriggerFuturePtr BadgeConfig::processedMetadata() { return catalogue()->processed; }

// Built-in ids come first, in table order, then the server's own in map order. A built-in badge
// that also has a record is listed once, and its hidden flag is not looked at.
std::vector<std::string> BadgeConfig::getBadgeIDs(bool includeHiddenBadges) {
    std::vector<std::string> ids = builtInIds();
    for (const auto& [id, record] : catalogue()->metadata)
        if (!isOriginalBadge(id) && (includeHiddenBadges || !record->isHidden())) ids.push_back(id);
    return ids;
}

// The record comes first here, so the server can rename a built-in badge. Without a name from a
// record, "80s" gets the translation of PARTY_BADGE_80S.
std::string BadgeConfig::getTranslatedName(const std::string& id) {
    const auto record = metadataWithError(id);
    if (record)
        if (auto name = record->getTranslatedName()) return *name;
    if (const BuiltIn* b = builtInOf(id)) return Translations::getText(b->key);
    // A server badge without a name in the app's language or English is named by its id.
    return id;
}

std::string BadgeConfig::translationKeyOf(const std::string& id) {
    const BuiltIn* b = builtInOf(id);
    return b ? b->key : std::string();
}

// Asks the map directly, so an unknown id gives false without a log entry.
bool BadgeConfig::exists(const std::string& id) {
    return isOriginalBadge(id) || catalogue()->metadata.count(id) > 0;
}

bool BadgeConfig::isOriginalBadge(const std::string& id) { return builtInOf(id) != nullptr; }

// Built-in badges too are rare only by their record, so before the first list the answer is false.
bool BadgeConfig::isRareBadge(const std::string& id) {
    auto record = metadataWithError(id);
    return record && record->isRare();
}

bool BadgeConfig::isSubgenreBadge(const std::string& id) {
    auto record = metadataWithError(id);
    return record && record->isSubgenre();
}

// A missing record counts as hidden here, whereas isRareBadge and isSubgenreBadge answer false for
// it.
bool BadgeConfig::isHiddenBadge(const std::string& id) {
    if (isOriginalBadge(id)) return false;
    auto record = metadataWithError(id);
    return !record || record->isHidden();
}

std::uint32_t BadgeConfig::getBadgeColor(const std::string& id) {
    return colorOf(id, BuiltIn::Party, &BadgeMetaData::partyBgColor, 0x1266B1);
}

std::uint32_t BadgeConfig::getStrokeColor(const std::string& id) {
    return colorOf(id, BuiltIn::Stroke, &BadgeMetaData::strokeColor, 0x2DA8F8);
}

std::uint32_t BadgeConfig::getShadowColor(const std::string& id) {
    return colorOf(id, BuiltIn::Shadow, &BadgeMetaData::shadowColor, 0x0564B4);
}

std::uint32_t BadgeConfig::getProgressBGColor(const std::string& id) {
    return colorOf(id, BuiltIn::ProgressBg, &BadgeMetaData::progressBgColor, 0);
}

std::uint32_t BadgeConfig::getProgressFGColor(const std::string& id) {
    return colorOf(id, BuiltIn::ProgressFg, &BadgeMetaData::progressFgColor, 0x969696);
}

std::uint32_t BadgeConfig::getBadgeBgColor(const std::string& id) {
    return colorOf(id, BuiltIn::BadgeBg, &BadgeMetaData::badgeBgColor, 0x969696);
}

// Empty for built-in badges, which are tested first so that they cause no lookup and no log entry,
// and for ids without a record.
std::optional<std::string> BadgeConfig::getAssetUrl(const std::string& id) {
    if (isOriginalBadge(id)) return std::nullopt;
    auto record = metadataWithError(id);
    return record ? record->assetUrl() : std::nullopt;
}

std::optional<std::string> BadgeConfig::getNotificationAssetUrl(const std::string& id) {
    if (isOriginalBadge(id)) return std::nullopt;
    auto record = metadataWithError(id);
    return record ? record->notificationAssetUrl() : std::nullopt;
}

// "decades.1980" gives "80s" and "rock" gives itself; "decades.1940" gives nothing, and so does
// the id of a badge known only from the server.
std::optional<std::string> BadgeConfig::getIdForShopCategory(const std::string& categoryId) {
    static const std::map<std::string, std::string, std::less<>> decades = {
        {"decades.1950", "50s"},   {"decades.1960", "60s"},   {"decades.1970", "70s"}, {"decades.1980", "80s"},
        {"decades.1990", "90s"},   {"decades.2000", "2000s"}, {"decades.2010", "2010s"}};
    if (auto it = decades.find(categoryId); it != decades.end()) return it->second;
    if (isOriginalBadge(categoryId)) return categoryId;
    return std::nullopt;
}

void BadgeConfig::setBadgeFactory(std::shared_ptr<IBadgeFactory> factory) { catalogue()->factory = std::move(factory); }

// The reference points into the catalogue and ends with it at resetInstance; copy the pointer to
// keep the factory longer.
const std::shared_ptr<IBadgeFactory>& BadgeConfig::badgeFactory() { return catalogue()->factory; }

// Drops records, future and factory together, so the factory has to be set again and record
// lookups warn until the next list. The built-in table is untouched.
void BadgeConfig::resetInstance() { catalogue() = std::make_unique<Catalogue>(); }

}  // namespace qx
