#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"

namespace qx {

class BadgeMetaData;
using BadgeMetaDataPtr = std::shared_ptr<const BadgeMetaData>;

// The server's description of one badge (one object of the config's `availableBadges`).
class BadgeMetaData {
public:
    // Reads `token`, `permanent`, `vip` and `event`.
    explicit BadgeMetaData(const Value& data);

    // The badge id (`token`).
    const std::string& id() const { return _id; }
    // A permanent badge (`permanent`).
    bool isOriginal() const { return _isOriginal; }
    // A rare badge (`vip` truthy).
    bool isRare() const { return _isRare; }
    // The theme of a special event (`event` truthy) that is not rare.
    bool isHidden() const { return _isHidden; }
    // Neither permanent, hidden nor rare.
    bool isSubgenre() const { return !_isOriginal && !_isHidden && !_isRare; }

private:
    std::string _id;
    bool _isOriginal = false;
    bool _isRare = false;
    bool _isHidden = false;
};

}  // namespace qx
