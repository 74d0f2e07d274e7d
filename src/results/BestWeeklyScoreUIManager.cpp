#include "results/BestWeeklyScoreUIManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {
namespace {

struct State {
    std::int32_t score = 0;
    std::vector<std::shared_ptr<TextField>> fields;
    Lifetime lifetime;
    State() {
        // A score set before the first use is shown at once.
        if (SessionProxy::exists())
            if (const auto& user = SessionProxy::instance().currentUser()) score = user->getBestWeeklyScore();
        User::bestWeeklyScoreChanged().add([](int value) { BestWeeklyScoreUIManager::setBestWeeklyScore(value); },
                                           lifetime);
    }
};

std::optional<State>& state() {
    static std::optional<State> s;
    return s;
}

State& current() {
    if (!state()) state().emplace();
    return *state();
}

const InstanceResets::Registration registration(InstanceResets::Game, &BestWeeklyScoreUIManager::resetInstance);

void writeAll() {
    const std::string text = std::to_string(current().score);
    // Copied: a field's change may register or remove fields.
    const auto fields = current().fields;
    for (const auto& field : fields)
        if (field) field->setText(text);
}

}  // namespace

std::int32_t BestWeeklyScoreUIManager::bestWeeklyScore() { return current().score; }

void BestWeeklyScoreUIManager::setBestWeeklyScore(std::int32_t value) {
    if (value == current().score) return;
    current().score = value;
    writeAll();
}

void BestWeeklyScoreUIManager::addInstance(const std::shared_ptr<TextField>& field) {
    auto& fields = current().fields;
    if (std::find(fields.begin(), fields.end(), field) != fields.end())
        Logger::warn("addInstance", "adding twice the same element");
    else
        fields.push_back(field);
    writeAll();
}

void BestWeeklyScoreUIManager::removeInstance(const std::shared_ptr<TextField>& field) {
    std::erase(current().fields, field);
}

int BestWeeklyScoreUIManager::getCount() { return state() ? static_cast<int>(state()->fields.size()) : 0; }

void BestWeeklyScoreUIManager::resetInstance() { state().reset(); }

}  // namespace qx
