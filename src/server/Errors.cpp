/*
 * Folds the SDK's separate username failures into one code and restores the one error code that
 * can change at run time.
 */
#include "server/Errors.h"

#include <array>

#include "core/sdk/VonoSdkFeedback.h"
#include "platform/InstanceResets.h"
#include "server/ServerError.h"

namespace qx {

namespace {
const InstanceResets::Registration errorsResetRegistration(InstanceResets::Game, &Errors::resetInstance);
}  // namespace

Either Errors::groupUsernameErrors(const Either& result) {
    if (result.isRight()) return result;
    const std::string text = ServerError::textOf(result.getLeft());
    // Pointers avoid copying the SDK's strings on each call.
    const std::array<const std::string*, 6> usernameCodes = {
        &VonoSdkFeedback::USERNAME_DEFAULT_FORMAT_ERROR, &VonoSdkFeedback::USERNAME_FIRST_CHARACTER_ERROR,
        &VonoSdkFeedback::USERNAME_VONO__RESERVED_ERROR, &VonoSdkFeedback::ALREADY_TAKEN,
        &VonoSdkFeedback::USERNAME_TOO_LONG_ERROR,       &VonoSdkFeedback::USERNAME_TOO_SHORT_ERROR};
    for (const std::string* code : usernameCodes)
        if (text == *code) return Left(Value(INVALID_USERNAME));
    return result;
}

// This literal repeats the header's initial value; the two must stay equal.
void Errors::resetInstance() { DEPRECATED_VERSION = "DeprecatedVersion"; }

}  // namespace qx
