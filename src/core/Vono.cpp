/*
 * Keeps the environment name in a function-local static, "prod" until setEnvironment() replaces
 * it.
 */
#include "core/Vono.h"

namespace qx {

namespace {
std::string& env() {
    static std::string e = "prod";
    return e;
}
}  // namespace

const std::string& Vono::environment() { return env(); }

void Vono::setEnvironment(std::string environment) { env() = std::move(environment); }

}  // namespace qx
