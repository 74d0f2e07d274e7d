/*
 * Pins the ids and texts of the error constants. A compile-time check keeps outside code from
 * building new entries, and the tests compare ids, names and the "#id :: name" form. Changing a
 * number or name in the table makes a row here fail.
 */
#include "core/log/ErrorType.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace qx {
namespace {

// Fails the build, not a test run, as soon as a public constructor accepts an id and a name.
static_assert(!std::is_constructible_v<ErrorType, int, const char*>, "the table is locked");

// An id does not identify one constant: 30106 and 30211 are each shared by two. A name does not
// either: ERROR_QUIZ_ENDED_UNEXPECTEDLY has id 30800 but carries the name ERROR_GAME_STATE_QUIZ,
// whose own id is 30201.
TEST(ErrorTypeTest, SharedIdsAndTheQuizEndedRowReportWhatTheServerStores) {
    EXPECT_EQ(ErrorType::ERROR_GAME_STATE_PROCESS_CONFIG_DATA.id(), 30106);
    EXPECT_EQ(ErrorType::ERROR_GAME_STATE_DIFF_WITH_NO_CACHE.id(), 30106);
    EXPECT_EQ(ErrorType::ERROR_GAME_STATE_PROCESS_CONFIG_DATA.name(), "ERROR_GAME_STATE_PROCESS_CONFIG_DATA");
    EXPECT_EQ(ErrorType::ERROR_GAME_STATE_PVP_QUEUE_FLYING_VIP_PASS.id(), 30211);
    EXPECT_EQ(ErrorType::ERROR_GAME_SPLIT_SPARKLE.id(), 30211);
    EXPECT_EQ(ErrorType::ERROR_QUIZ_ENDED_UNEXPECTEDLY.toString(), "#30800 :: ERROR_GAME_STATE_QUIZ");
    EXPECT_EQ(ErrorType::ERROR_GAME_STATE_QUIZ.toString(), "#30201 :: ERROR_GAME_STATE_QUIZ");
    EXPECT_EQ(ErrorType::ERROR_QUIZ_ENDED_UNEXPECTEDLY.valueOf(), 30800);
    EXPECT_EQ(ErrorType::PERFORMANCE_TRACKING.toString(), "#90000 :: PERFORMANCE_TRACKING");
}

TEST(ErrorTypeTest, ConstantsThatCodeAlreadyUsesKeepTheirIds) {
    const struct {
        // A reference, so the row looks at the constant itself and needs no copy of it.
        const ErrorType& type;
        int id;
    } cases[] = {
        {ErrorType::ERROR_SSO_LOGIN, 10006},
        {ErrorType::ERROR_BAD_AUTH_DATA, 10008},
        {ErrorType::ERROR_SHARED_CREDENTIALS, 10005},
        {ErrorType::ERROR_SERVER_REQUEST_NO_DATA, 20101},
        {ErrorType::ERROR_SERVER_REQUEST_BAD_DATA, 20102},
        {ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, 20103},
        {ErrorType::ERROR_FACEBOOK_AUTH, 20301},
        {ErrorType::ERROR_WILL_LOGOUT_USER, 20401},
        {ErrorType::ERROR_GAME_STATE_GENERAL, 30000},
        {ErrorType::ERROR_INVALID_TIMEZONE_OFFSET, 30002},
        {ErrorType::ERROR_GAME_STATE_PROCESS_USER_DATA, 30102},
        {ErrorType::ERROR_GAME_STATE_PVP_TRACKINGID, 30104},
        {ErrorType::ERROR_GAME_STATE_PVP_TIMESTAMP_MISMATCH, 30105},
        {ErrorType::ERROR_GAME_STATE_DIFF_WITH_NO_CACHE, 30106},
        {ErrorType::ERROR_GAME_STATE_STORE_OBJECT_FAILURE, 30107},
        {ErrorType::ERROR_NO_LEVELS_ON_EARNED_BADGE, 30112},
        {ErrorType::ERROR_GAME_STATE_QUIZ, 30201},
        {ErrorType::ERROR_PROCESSING_AND_CACHING_SERVER_RESPONSE, 30216},
        {ErrorType::ERROR_DATE_COMPARE, 30400},
        {ErrorType::ERROR_VONO_SDK, 60000},
    };
    // EXPECT lets the loop go on after a mismatch, so one run lists all the wrong ids, with their
    // names.
    for (const auto& c : cases) EXPECT_EQ(c.type.id(), c.id) << c.type.name();
}

}  // namespace
}  // namespace qx
