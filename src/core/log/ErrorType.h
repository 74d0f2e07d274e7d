/*
 * Gives each reported error a fixed number and a log name. Identity rests on the number alone:
 * equality and valueOf read it, while the name only feeds name and toString. In 30211, for
 * example, the ten-thousands digit 3 is the area and the hundreds digit 2 the group. A log sink
 * takes either the constant itself, in logCustomError, or a bare errorId, in log. The accessors
 * are const and change nothing.
 */
#pragma once

#include <string>

namespace qx {

// A numbered client error: the locked table of the errors the app reports. The ten-thousands
// digit gives the area, the hundreds digit a group within it. Two ids are shared by two
// constants each (30106, 30211), and ERROR_QUIZ_ENDED_UNEXPECTEDLY pairs 30800 with the name
// "ERROR_GAME_STATE_QUIZ". The constants are the only instances: nothing else can make one.
class ErrorType {
public:
    // The number sent as errorId.
    int id() const { return _id; }
    // The name for logs.
    std::string name() const { return _name; }
    // "#" + id + " :: " + name.
    std::string toString() const { return "#" + std::to_string(_id) + " :: " + _name; }
    // The value form: the id, so error types compare by number.
    int valueOf() const { return _id; }

    // Only ids count, so the two constants that share 30106 are equal whatever their names, and so
    // are the two that share 30211. In a chain of comparisons the first of such a pair catches
    // both. C++20 derives != from this operator; no ordering is defined, so a sorted container
    // needs a comparator of its own.
    friend bool operator==(const ErrorType& a, const ErrorType& b) { return a._id == b._id; }

    // Start-up and sign-in.
    static const ErrorType ERROR_SESSION_START_FAIL;
    // The constants are only declared here, since the class is still incomplete at this point and
    // cannot hold an initialised member of its own type. A new entry therefore also needs a
    // definition outside the class that gives its id and name; without one, linking fails once the
    // constant is used.
    static const ErrorType ERROR_PERMISSIONS;
    static const ErrorType ERROR_APPSFLYER_CONVERSION;
    static const ErrorType ERROR_APPSFLYER_ATTRIBUTION;
    static const ErrorType ERROR_SHARED_CREDENTIALS;
    static const ErrorType ERROR_SSO_LOGIN;
    static const ErrorType ERROR_EMAIL_LOGIN;
    static const ErrorType ERROR_BAD_AUTH_DATA;

    // Server requests.
    static const ErrorType ERROR_SERVER_REQUEST_GENERAL;
    static const ErrorType ERROR_TIMEOUT;
    static const ErrorType ERROR_SERVER_REQUEST_NO_DATA;
    static const ErrorType ERROR_SERVER_REQUEST_BAD_DATA;
    static const ErrorType ERROR_SERVER_REQUEST_CUSTOM_RESPONSE;
    static const ErrorType ERROR_LOAD_SONGS_ABORTED;
    static const ErrorType ERROR_FACEBOOK_AUTH;
    static const ErrorType ERROR_WILL_LOGOUT_USER;
    static const ErrorType ERROR_HANDLING_RESPONSE;

    // Game state.
    static const ErrorType ERROR_GAME_STATE_GENERAL;
    static const ErrorType ERROR_RUNAWAY_ERRORS;
    static const ErrorType ERROR_INVALID_TIMEZONE_OFFSET;
    static const ErrorType ERROR_GAME_STATE_USER_DATA_GENERAL;
    static const ErrorType ERROR_GAME_STATE_PROCESS_USER_DATA;
    static const ErrorType ERROR_GAME_STATE_PVP_REFRESH_MISCOUNT;
    static const ErrorType ERROR_GAME_STATE_PVP_TRACKINGID;
    static const ErrorType ERROR_GAME_STATE_PVP_TIMESTAMP_MISMATCH;
    static const ErrorType ERROR_GAME_STATE_DIFF_WITH_NO_CACHE;
    static const ErrorType ERROR_GAME_STATE_PROCESS_CONFIG_DATA;
    static const ErrorType ERROR_GAME_STATE_STORE_OBJECT_FAILURE;
    static const ErrorType ERROR_GAME_STATE_FTUE_HOME_TIP_NO_PVP;
    static const ErrorType ERROR_BADGE_METADATA_NOT_LOADED;
    static const ErrorType ERROR_UNKNOWN_BADGE_ID;
    static const ErrorType ERROR_LOADING_BADGE;
    static const ErrorType ERROR_NO_LEVELS_ON_EARNED_BADGE;
    static const ErrorType ERROR_GAME_STATE_QUIZ;
    static const ErrorType ERROR_GAME_STATE_PRACTICE_QUIZ;
    static const ErrorType ERROR_GAME_STATE_QUIZ_MISSING_GENRE;
    static const ErrorType ERROR_GAME_STATE_NO_SOUND;
    static const ErrorType ERROR_GAME_LOADING_QUIZ_NEW_PVP;
    static const ErrorType ERROR_GAME_LOADING_QUIZ_SLIDING_ANIM;
    static const ErrorType ERROR_GAME_STATE_PVP_ENLARGE_USER_MASTERY;
    static const ErrorType ERROR_GAME_STATE_PVP_QUEUE_FLYING_STAR;
    static const ErrorType ERROR_GAME_STATE_PVP_SHOW_SPARKLE;
    static const ErrorType ERROR_GAME_STATE_PVP_FLYING_STAR_COMPLETE;
    static const ErrorType ERROR_GAME_STATE_PVP_QUEUE_FLYING_VIP_PASS;
    static const ErrorType ERROR_GAME_SPLIT_SPARKLE;
    static const ErrorType ERROR_GAME_STATE_PVP_MOVE_FLYING_STAR_COMPLETE;
    static const ErrorType SCREEN_MANAGER_SEND_MESSAGE_ERROR;
    static const ErrorType ERROR_UPDATING_CHAT_SCREEN;
    static const ErrorType ERROR_SETTING_BADGE_NUMBER_VALUE;
    static const ErrorType ERROR_PROCESSING_AND_CACHING_SERVER_RESPONSE;
    static const ErrorType ERROR_GAME_STATE_PVP_CHECK_FOR_LEVEL_UP;
    static const ErrorType ERROR_GAME_STATE_PVP_CREATE_UNLOCK_ANIMATION;
    static const ErrorType ERROR_GAME_STATE_PVP_PLAY_UNLOCK_ANIMATION;
    static const ErrorType ERROR_GAME_STATE_PVP_FINISH_UNLOCK_ANIMATION;
    static const ErrorType ERROR_GAME_STATE_PVP_FINAL_ANSWER_DISPLAY_COMPLETE;
    static const ErrorType ERROR_GAME_STATE_PVP_FINAL_ANSWER_ENDS_ANIMATION;
    static const ErrorType ERROR_GAME_STATE_PVP_SHOW_MASTERY_AND_TEST_LEVEL_UP;
    static const ErrorType ERROR_GAME_STATE_PVP_PLAY_FEEDBACK_MC;
    static const ErrorType ERROR_GAME_STATE_PVP_PLAY_FEEDBACK_MC_CHECK_FAST_FORWARD;
    static const ErrorType ERROR_SHOW_BANNER;
    static const ErrorType ERROR_HIDE_BANNER;
    static const ErrorType ERROR_INGESTING_MESSAGES;
    static const ErrorType ERROR_COULDNT_GET_PRICE;
    static const ErrorType ERROR_DATE_COMPARE;
    static const ErrorType ERROR_IMAGE_PICKER;
    static const ErrorType ERROR_NULL_COUNTRY_CODE;
    static const ErrorType ERROR_MISSING_SOUND_LOCAL_URL;
    // With its id and name, toString gives "#30800 :: ERROR_GAME_STATE_QUIZ", so the constant's
    // own name is absent from that text. Trace this error in logs by the number 30800, not by the
    // name in the code.
    static const ErrorType ERROR_QUIZ_ENDED_UNEXPECTEDLY;
    static const ErrorType ERROR_DAILY_BONUS;

    // Views, audio and assets.
    static const ErrorType ERROR_VIEW_STATE_GENERAL;
    static const ErrorType ERROR_OPENING_ASYNC_INPUT_STREAM;
    static const ErrorType ERROR_OPENING_STREAM_PROMISE;
    static const ErrorType ERROR_LOADING_ANDROID_AUDIO;
    static const ErrorType ERROR_PLAYING_ANDROID_AUDIO;
    static const ErrorType ERROR_NO_MP3_URL;
    static const ErrorType ERROR_NO_SOUND_URL;
    static const ErrorType ERROR_LOADING_SOUND_PVP;
    static const ErrorType ERROR_NO_M4A_URL;
    static const ErrorType ERROR_ZERO_BYTE_FILE;
    static const ErrorType ERROR_IOS_AUDIO;
    static const ErrorType ERROR_EDITOR_ASSETS;

    // Debug reports of situations that should not happen.
    static const ErrorType DEBUG_VIDEO_REWARD_AD_CLAIM;
    static const ErrorType DEBUG_VIDEO_REWARD_AD_TARGET_FRAME;
    static const ErrorType DEBUG_VIDEO_REWARD_AD_GOTO_TARGET_FRAME;
    static const ErrorType DEBUG_CRASH_ADS_DISABLED;
    static const ErrorType DEBUG_VIP_WHO_CANT_BE_CHALLENGED;
    static const ErrorType DEBUG_DEEPLINK_CHALLENGE_INCOMPLETE_DATA;
    static const ErrorType DEBUG_TIP_NOT_COMPLETE_ON_EXIT;
    static const ErrorType DEBUG_OVERWRITING_VIP_END_DATE;

    // The in-house SDK's logger.
    static const ErrorType ERROR_VONO_SDK;

    // Experiments.
    static const ErrorType ERROR_EXPERIMENTS_GENERAL;
    static const ErrorType ERROR_EXPERIMENTS_BAD_VALUE_DATA;

    // In-app purchases.
    static const ErrorType ERROR_IAP_PURCHASE;

    // Performance reports (sent at INFO).
    static const ErrorType PERFORMANCE_TRACKING;

private:
    // Private, so a new pair of id and name can only be made from within the class. Being
    // constexpr, it lets a constant defined with a literal id and name be initialised before any
    // dynamic initialisation, so globals in other files can use it whatever their order. The
    // implicit copy constructor stays public, and a copy equals its source because it carries the
    // same id.
    constexpr ErrorType(int id, const char* name) : _id(id), _name(name) {}

    // Not unique across the constants: a table keyed by id merges those that share a number.
    int _id;
    // Borrowed, not owned: the text must outlive the constant and its copies, as a string literal
    // does. It must not be null, because name and toString build a std::string from it.
    const char* _name;
};

}  // namespace qx
