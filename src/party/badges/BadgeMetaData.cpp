#include "party/badges/BadgeMetaData.h"

namespace qx {

BadgeMetaData::BadgeMetaData(const Value& data)
    : _id(data.get("token").toText()),
      _isOriginal(data.get("permanent").isSet()),
      _isRare(data.get("vip").isSet()),
      _isHidden(data.get("event").isSet() && !_isRare) {
    if (const Value& color = data.get("partyBgColor"); !color.isNull())
        _partyBgColor = static_cast<std::uint32_t>(color.toInt());
    if (const Value& url = data.get("notificationAssetUrl"); url.isText()) _notificationAssetUrl = url.text();
}

}  // namespace qx
