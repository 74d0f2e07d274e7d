#include "party/badges/BadgeMetaData.h"

namespace qx {

BadgeMetaData::BadgeMetaData(const Value& data)
    : _id(data.get("token").toText()),
      _isOriginal(data.get("permanent").isSet()),
      _isRare(data.get("vip").isSet()),
      _isHidden(data.get("event").isSet() && !_isRare) {}

}  // namespace qx
