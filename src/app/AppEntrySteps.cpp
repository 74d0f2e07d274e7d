/*
 * Keeps one process-wide map from step names to functions, which run looks up and calls.
 */
#include "app/AppEntrySteps.h"

#include <map>

#include "core/log/Logger.h"

namespace qx {

namespace {

// Built on first use, so even a registration made during static initialisation finds the map
// ready.
std::map<std::string, AppEntrySteps::Step>& steps() {
    static std::map<std::string, AppEntrySteps::Step> s;
    return s;
}

}  // namespace

bool AppEntrySteps::registerStep(const std::string& name, Step step) {
    if (step)
        steps()[name] = std::move(step);
    else
        steps().erase(name);
    return true;
}

AppEntrySteps::Step AppEntrySteps::step(const std::string& name) {
    auto it = steps().find(name);
    return it == steps().end() ? nullptr : it->second;
}

Value AppEntrySteps::run(const std::string& name) {
    // A copy, so the running step may replace or remove its own registration.
    Step registered = step(name);
    if (!registered) {
        Logger::debug("Main", "no step registered for " + name);
        return Value();
    }
    return registered();
}

}  // namespace qx
