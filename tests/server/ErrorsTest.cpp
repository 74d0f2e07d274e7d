/*
 * Checks that the username error codes are folded into a single one while other results pass
 * through untouched, and that the generic error handler follows the deprecated-version code when
 * it is changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/AbstractController.h"
#include "server/Errors.h"
#include "server/ServerError.h"
#include "support/FakeGameHost.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

class ErrorsTest : public test::ServerFixture {};

TEST_F(ErrorsTest, TheSixUsernameCodesGroupIntoInvalidUsername) {
    for (const char* code : {"usernameDefaultFormatError", "usernameFirstCharacterError", "usernameVono_ReservedError",
                             "ALREADY_TAKEN", "usernameTooLong", "usernameTooShort"}) {
        SCOPED_TRACE(code);
        // Each code is tried as plain text and wrapped in a ServerError; both forms must come out
        // as plain text.
        for (const Value& error : {Value(code), Value(std::make_shared<ServerError>(code, Value()))}) {
            const Either grouped = Errors::groupUsernameErrors(Left(error));
            ASSERT_TRUE(grouped.isLeft());
            EXPECT_EQ(grouped.getLeft().text(), "INVALID_USERNAME");
        }
    }
}

TEST_F(ErrorsTest, OtherOutcomesPassUnchanged) {
    const Value other = Value(std::make_shared<ServerError>("NotUserTurn", Value()));
    const Either failure = Errors::groupUsernameErrors(Left(other));
    ASSERT_TRUE(failure.isLeft());
    EXPECT_TRUE(failure.getLeft().sameAs(other));
    // The text is one of the grouped codes, but on the Right side it is an ordinary value and must
    // stay as it is.
    const Either success = Errors::groupUsernameErrors(Right(Value("usernameTooShort")));
    ASSERT_TRUE(success.isRight());
    EXPECT_EQ(success.getRight().text(), "usernameTooShort");
}

TEST_F(ErrorsTest, TheDeprecatedVersionCodeCanBeChanged) {
    test::FakeGameHost host;
    AbstractController controller;
    Errors::DEPRECATED_VERSION = "OldClient";
    EXPECT_TRUE(controller.handleGenericError(Value("OldClient")));
    EXPECT_FALSE(controller.handleGenericError(Value("DeprecatedVersion")));
    // The code is static and would stay changed for later tests without this reset.
    Errors::resetInstance();
    EXPECT_EQ(Errors::DEPRECATED_VERSION, "DeprecatedVersion");
}

}  // namespace
}  // namespace qx
