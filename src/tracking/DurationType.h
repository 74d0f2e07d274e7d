#pragma once

#include <string>
#include <string_view>

namespace qx {

// What a duration log measures, sent as durationType: the constant's name in lower case.
// Locked: the constants are the only instances.
class DurationType {
public:
    // The start-up log until it gets its final type at completion.
    static const DurationType UNDEFINED;
    // App start until a start without a signed-in player has looked for accounts on the device.
    static const DurationType APP_STARTUP_LOGGED_OUT;
    // A login or sign-up until the player's data and configuration are loaded, for an account
    // created after the log started.
    static const DurationType LOG_IN_TO_GAME_READY_NEW_USER;
    // The same, for an account created before the log started.
    static const DurationType LOG_IN_TO_GAME_READY_RETURNING_USER;
    // App start until the start-up of a signed-in player has succeeded.
    static const DurationType APP_STARTUP_LOGGED_IN_TO_GAME_READY;
    // A return to the foreground until the configuration and the player's update are fetched.
    static const DurationType RETURNING_USER_WARM_APP_STARTUP;
    // Downloading the quiz of an existing challenge.
    static const DurationType LOAD_PREVIOUS_AND_OPPONENT_QUIZ_DATA;
    // Loading the clips of a round the opponent created.
    static const DurationType LOAD_OPPONENT_QUIZ_SONGS;
    // Preparing a new quiz chosen on the playlist choice until its round is set up.
    static const DurationType LOAD_MY_NEW_QUIZ;
    // Downloading that new quiz.
    static const DurationType LOAD_MY_NEW_QUIZ_DATA;
    // Loading the clips of a round the player created.
    static const DurationType LOAD_MY_NEW_QUIZ_SONGS;
    // From sending the Facebook challenge request after a round until the result screen leaves.
    static const DurationType QUIZ_RESULTS_SEND_FACEBOOK_CHALLENGE;
    // Refreshing the playlist catalogue before a practice game.
    static const DurationType LOAD_PRACTICE_QUIZ_SHOP;
    // Preparing a practice game until its round is set up.
    static const DurationType LOAD_PRACTICE_QUIZ;
    // Downloading the practice quiz.
    static const DurationType LOAD_PRACTICE_QUIZ_DATA;
    // Loading the clips of a round against the practice bot.
    static const DurationType LOAD_PRACTICE_QUIZ_SONGS;
    // Sending the results of a practice game.
    static const DurationType LOAD_PRACTICE_QUIZ_FINISH;
    // Fetching the current parties.
    static const DurationType LOAD_PARTY_HOME;
    // Collecting a party reward.
    static const DurationType LOAD_COLLECT_REWARD;
    // Opening a party round until its clips are loaded and the opponents shown.
    static const DurationType LOAD_PARTY_QUIZ;
    // Getting the quiz of a new party round.
    static const DurationType LOAD_PARTY_QUIZ_DATA;
    // Loading the clips of a party round.
    static const DurationType LOAD_PARTY_QUIZ_SONGS;
    // Fetching a party leaderboard.
    static const DurationType LOAD_PARTY_LEADERBOARD;
    // Sending the answers of a party round.
    static const DurationType LOAD_PARTY_QUIZ_FINISH;
    // Fetching profile details that are not cached, for any profile.
    static const DurationType LOAD_MY_USER_PROFILE;
    // Fetching an opponent's profile details.
    static const DurationType LOAD_OTHER_USER_PROFILE;

    // The text sent as durationType.
    std::string toString() const { return std::string(_text); }

    friend bool operator==(const DurationType& a, const DurationType& b) { return a._text == b._text; }

private:
    constexpr explicit DurationType(std::string_view text) : _text(text) {}

    std::string_view _text;
};

}  // namespace qx
