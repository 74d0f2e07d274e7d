#include "quiz/Quiz.h"

#include <cmath>
#include <limits>

#include "server/SessionProxy.h"

namespace qx {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

double readTime(const Value& data, std::string_view key) {
    const Value& v = data.get(key);
    return v.isNull() ? kNone : v.toNumber(kNone);
}

Value timeValue(double t) { return std::isnan(t) ? Value() : Value(t); }

}  // namespace

Quiz::Quiz(const Value& data)
    : _createdAt(readTime(data, "createdAt")),
      _createdBy(data.get("createdBy").toText()),
      _lastNotification(readTime(data, "lastNotification")),
      _currentState(data.get("currentState").toText()) {
    // The playlist id counts only when it reads as a number above 0.
    if (const Value& genre = data.get("genreId"); genre.toNumber(0) > 0) _genreId = genre.toText();
    _genreName = data.get("genreName").toText();
}

bool Quiz::getIsUserTurn() const {
    const bool createdByPlayer = SessionProxy::instance().getUserId() == _createdBy;
    return createdByPlayer ? _currentState == STATE_INIT : _currentState == STATE_SECOND_PLAYER_TURN;
}

Value Quiz::toObject() const {
    return Value::object({{"createdAt", timeValue(_createdAt)},
                          {"createdBy", Value(_createdBy)},
                          {"currentState", Value(_currentState)},
                          {"genreId", _genreId.empty() ? Value() : Value(_genreId)},
                          {"genreName", Value(_genreName)},
                          {"lastNotification", timeValue(_lastNotification)}});
}

}  // namespace qx
