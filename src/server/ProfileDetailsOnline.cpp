/*
 * Turns a status object into plain values once, at construction, with 0 as lastOnline's fallback.
 */
#include "server/ProfileDetailsOnline.h"

namespace qx {

ProfileDetailsOnline::ProfileDetailsOnline(const Value& object, std::optional<std::string> userId)
    : _isOnline(object.get("isOnline").toBool()), _lastOnline(object.get("lastOnline").toNumber(0)),
      _userId(std::move(userId)) {}

}  // namespace qx
