#pragma once

#include <string>

namespace qx {

// A numbered client error, grouped by hundreds (start-up and login, server requests, game
// state, views and assets, experiments, store, performance).
class ErrorType {
public:
    constexpr ErrorType(int id, const char* name) : _id(id), _name(name) {}

    int id() const { return _id; }
    std::string name() const { return _name; }
    // "#" + id + " :: " + name.
    std::string toString() const { return "#" + std::to_string(_id) + " :: " + _name; }

    friend bool operator==(const ErrorType& a, const ErrorType& b) { return a._id == b._id; }

    static const ErrorType ERROR_SSO_LOGIN;
    static const ErrorType ERROR_BAD_AUTH_DATA;
    static const ErrorType ERROR_SERVER_REQUEST_NO_DATA;
    static const ErrorType ERROR_SERVER_REQUEST_BAD_DATA;
    static const ErrorType ERROR_SERVER_REQUEST_CUSTOM_RESPONSE;
    static const ErrorType ERROR_FACEBOOK_AUTH;
    static const ErrorType ERROR_WILL_LOGOUT_USER;
    static const ErrorType ERROR_GAME_STATE_GENERAL;
    static const ErrorType ERROR_INVALID_TIMEZONE_OFFSET;
    static const ErrorType ERROR_GAME_STATE_PROCESS_USER_DATA;
    static const ErrorType ERROR_GAME_STATE_PVP_TRACKINGID;
    static const ErrorType ERROR_GAME_STATE_PVP_TIMESTAMP_MISMATCH;
    static const ErrorType ERROR_GAME_STATE_DIFF_WITH_NO_CACHE;
    static const ErrorType ERROR_GAME_STATE_STORE_OBJECT_FAILURE;
    static const ErrorType ERROR_NO_LEVELS_ON_EARNED_BADGE;
    static const ErrorType ERROR_GAME_STATE_QUIZ;
    static const ErrorType ERROR_PROCESSING_AND_CACHING_SERVER_RESPONSE;
    static const ErrorType ERROR_DATE_COMPARE;
    static const ErrorType ERROR_VONO_SDK;

private:
    int _id;
    const char* _name;
};

}  // namespace qx
