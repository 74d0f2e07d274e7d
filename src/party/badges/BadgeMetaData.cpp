/*
 * Reads one badge record of the server into plain fields and picks its display name by language.
 * The constructor does all the parsing and tolerates missing or mistyped entries; the name is
 * looked up on each call, so it follows a change of language.
 */
#include "party/badges/BadgeMetaData.h"

#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

// An explicit 0 is kept as black; just a null value takes the fallback. Going through a signed
// 64-bit integer gives negative numbers a defined result: -1 becomes 0xFFFFFFFF.
std::uint32_t badgeMetaDataColorOf(const Value& value, std::uint32_t fallback) {
    if (value.isNull()) return fallback;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value.toNumber()));
}

// A value of another type, such as a number, counts as absent instead of being turned into text.
std::optional<std::string> textOf(const Value& value) {
    if (!value.isText()) return std::nullopt;
    return value.text();
}

}  // namespace

// _isHidden reads _isRare, so _isRare must stay declared before it: members are initialised in
// declaration order.
BadgeMetaData::BadgeMetaData(const Value& data)
    : _id(data.get("token").toText()),
      _assetUrl(textOf(data.get("clientAssetUrl"))),
      _notificationAssetUrl(textOf(data.get("notificationAssetUrl"))),
      _isOriginal(data.get("permanent").isSet()),
      _isRare(data.get("vip").isSet()),
      _isHidden(data.get("event").isSet() && !_isRare),
      _partyBgColor(badgeMetaDataColorOf(data.get("partyBgColor"), 0)),
      _shadowColor(badgeMetaDataColorOf(data.get("shadowColor"), 0)),
      _strokeColor(badgeMetaDataColorOf(data.get("strokeColor"), 0)),
      _progressBgColor(badgeMetaDataColorOf(data.get("progressBgColor"), DEFAULT_PROGRESS_BG_COLOR)),
      _progressFgColor(badgeMetaDataColorOf(data.get("progressFgColor"), DEFAULT_PROGRESS_FG_COLOR)),
      _badgeBgColor(badgeMetaDataColorOf(data.get("badgeBgColor"), DEFAULT_BADGE_BG_COLOR)) {
    // Anything but a list leaves the categories empty, and entries that are not text are skipped.
    if (const Value::List* list = data.get("categories").asList())
        for (const Value& category : *list)
            if (category.isText()) _categories.push_back(category.text());
    if (const Value::List* list = data.get("translations").asList())
        for (const Value& entry : *list)
            if (entry.get("language").isText() && entry.get("translation").isText())
                _translations[entry.get("language").text()] = entry.get("translation").text();
}

std::optional<std::string> BadgeMetaData::getTranslatedName() const {
    // Without a current locale the language is "en". A translation that is present but empty still
    // counts as found.
    const std::string language = TranslationManager::instance().currentLocale().value_or("en");
    if (auto it = _translations.find(language); it != _translations.end()) return it->second;
    if (auto it = _translations.find("en"); it != _translations.end()) return it->second;
    return std::nullopt;
}

}  // namespace qx
