/*
 * Defines the fixed set of duration types, each wrapping the text that is sent for it. A log holds
 * its own copy of a constant, so giving the log another type leaves the constants untouched.
 * Equality compares the texts, which means each constant needs a text of its own to stay
 * distinguishable.
 */
#include "tracking/DurationType.h"

namespace qx {

// The constructor is private, but initialisers of static members may use it. It is also constexpr
// and takes a literal, so these constants are ready before any dynamic initialisation in other
// files runs. The stored view stays valid because literals live as long as the program.
const DurationType DurationType::UNDEFINED{"undefined"};
const DurationType DurationType::APP_STARTUP_LOGGED_OUT{"app_startup_logged_out"};
const DurationType DurationType::LOG_IN_TO_GAME_READY_NEW_USER{"log_in_to_game_ready_new_user"};
const DurationType DurationType::LOG_IN_TO_GAME_READY_RETURNING_USER{"log_in_to_game_ready_returning_user"};
const DurationType DurationType::APP_STARTUP_LOGGED_IN_TO_GAME_READY{"app_startup_logged_in_to_game_ready"};
const DurationType DurationType::RETURNING_USER_WARM_APP_STARTUP{"returning_user_warm_app_startup"};
const DurationType DurationType::LOAD_PREVIOUS_AND_OPPONENT_QUIZ_DATA{"load_previous_and_opponent_quiz_data"};
const DurationType DurationType::LOAD_OPPONENT_QUIZ_SONGS{"load_opponent_quiz_songs"};
const DurationType DurationType::LOAD_MY_NEW_QUIZ{"load_my_new_quiz"};
const DurationType DurationType::LOAD_MY_NEW_QUIZ_DATA{"load_my_new_quiz_data"};
const DurationType DurationType::LOAD_MY_NEW_QUIZ_SONGS{"load_my_new_quiz_songs"};
const DurationType DurationType::QUIZ_RESULTS_SEND_FACEBOOK_CHALLENGE{"quiz_results_send_facebook_challenge"};
const DurationType DurationType::LOAD_PRACTICE_QUIZ_SHOP{"load_practice_quiz_shop"};
const DurationType DurationType::LOAD_PRACTICE_QUIZ{"load_practice_quiz"};
const DurationType DurationType::LOAD_PRACTICE_QUIZ_DATA{"load_practice_quiz_data"};
const DurationType DurationType::LOAD_PRACTICE_QUIZ_SONGS{"load_practice_quiz_songs"};
const DurationType DurationType::LOAD_PRACTICE_QUIZ_FINISH{"load_practice_quiz_finish"};
const DurationType DurationType::LOAD_PARTY_HOME{"load_party_home"};
const DurationType DurationType::LOAD_COLLECT_REWARD{"load_collect_reward"};
const DurationType DurationType::LOAD_PARTY_QUIZ{"load_party_quiz"};
const DurationType DurationType::LOAD_PARTY_QUIZ_DATA{"load_party_quiz_data"};
const DurationType DurationType::LOAD_PARTY_QUIZ_SONGS{"load_party_quiz_songs"};
const DurationType DurationType::LOAD_PARTY_LEADERBOARD{"load_party_leaderboard"};
const DurationType DurationType::LOAD_PARTY_QUIZ_FINISH{"load_party_quiz_finish"};
const DurationType DurationType::LOAD_MY_USER_PROFILE{"load_my_user_profile"};
const DurationType DurationType::LOAD_OTHER_USER_PROFILE{"load_other_user_profile"};

}  // namespace qx
