/*
 * Stands in for a hosting page with one shared State: call appends to a list, and invoke looks up
 * and runs what addCallback stored.
 */
#include "platform/WebHostPage.h"

#include <map>

#include "platform/InstanceResets.h"

namespace qx {

namespace {

struct State {
    std::vector<std::string> calls;
    std::map<std::string, WebHostPage::PageCallback> callbacks;
};

State& state() {
    static State s;
    return s;
}

const InstanceResets::Registration registration(InstanceResets::Platform, &WebHostPage::resetInstance);

}  // namespace

void WebHostPage::call(const std::string& function) { state().calls.push_back(function); }

void WebHostPage::addCallback(const std::string& name, PageCallback callback) {
    state().callbacks[name] = std::move(callback);
}

bool WebHostPage::invoke(const std::string& name, const std::vector<std::string>& arguments) {
    auto it = state().callbacks.find(name);
    // An empty function stored under the name counts as none.
    if (it == state().callbacks.end() || !it->second) return false;
    // Runs a copy, because the callback may replace its own entry or reset the state, which would
    // destroy the function while it runs.
    auto callback = it->second;
    callback(arguments);
    return true;
}

const std::vector<std::string>& WebHostPage::calls() { return state().calls; }

void WebHostPage::resetInstance() { state() = State{}; }

}  // namespace qx
