/*
 * Keeps the installed quiz controller in one static pointer, null until install sets it.
 */
#include "server/IQuizController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IQuizController*& current() {
    static IQuizController* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IQuizController* IQuizController::installed() { return current(); }

// Replacing the pointer deletes nothing, so whoever created the controller still owns it.
void IQuizController::install(IQuizController* value) { current() = value; }

}  // namespace qx
