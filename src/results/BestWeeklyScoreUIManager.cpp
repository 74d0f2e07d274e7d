/*
 * Keeps one score and a list of weakly held text fields in a state object that is built on first
 * use. Building it reads the current user's score and subscribes to later changes, which come back
 * through setBestWeeklyScore. A changed score or an added field leads to writeAll, which rewrites
 * every live field. resetInstance drops the state, so the next access builds it afresh from the
 * session.
 */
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
#include "ui/FontManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

struct BestWeeklyScoreUIManagerState {
    std::int32_t score = 0;
    std::vector<std::weak_ptr<TextField>> fields;
    Lifetime lifetime;
    BestWeeklyScoreUIManagerState() {
        // Without a session or a user the score stays 0 until a change is announced.
        if (SessionProxy::exists())
            if (const auto& player = SessionProxy::instance().currentUser()) score = player->getBestWeeklyScore();
        // The listener goes through the static setter instead of capturing this, and it is tied to
        // lifetime, which goes when the state is reset.
        User::bestWeeklyScoreChanged().add([](int value) { BestWeeklyScoreUIManager::setBestWeeklyScore(value); },
                                           lifetime);
    }
    void writeAll() {
        std::erase_if(fields, [](const auto& f) { return f.expired(); });
        // Copied: a field's change may register or remove fields.
        const auto held = fields;
        // Each field is locked just before it is written, since an earlier write may have released
        // it.
        for (const auto& weak : held)
            if (auto field = weak.lock()) {
                // A score with its thousands separators is written smaller where it would pass its box.
                FontManager::setFormatedText(field, UIUtils::getFormattedNumber(score));
                UIUtils::autosize(field);
            }
    }
};

std::optional<BestWeeklyScoreUIManagerState>& state() {
    static std::optional<BestWeeklyScoreUIManagerState> s;
    return s;
}

BestWeeklyScoreUIManagerState& current() {
    if (!state()) state().emplace();
    return *state();
}

bool holds(const BestWeeklyScoreUIManagerState& s, const std::shared_ptr<TextField>& field) {
    // An expired entry locks to null and would match a null field, which addInstance has already
    // turned away.
    return std::any_of(s.fields.begin(), s.fields.end(), [&](const auto& f) { return f.lock() == field; });
}

const InstanceResets::Registration bestWeeklyScoreUIManagerResetRegistration(InstanceResets::Game, &BestWeeklyScoreUIManager::resetInstance);

}  // namespace

std::int32_t BestWeeklyScoreUIManager::bestWeeklyScore() { return current().score; }

void BestWeeklyScoreUIManager::setBestWeeklyScore(std::int32_t value) {
    BestWeeklyScoreUIManagerState& s = current();
    if (s.score == value) return;
    // Stored before writing, so a nested call with the same value stops at the equality check
    // instead of writing again.
    s.score = value;
    s.writeAll();
}

void BestWeeklyScoreUIManager::addInstance(const std::shared_ptr<TextField>& field) {
    if (!field) return;
    BestWeeklyScoreUIManagerState& s = current();
    if (holds(s, field))
        Logger::warn("addInstance", "adding twice the same element");
    else
        s.fields.push_back(field);
    // Runs for a repeated registration too, which refreshes the fields without adding an entry.
    s.writeAll();
}

void BestWeeklyScoreUIManager::removeInstance(const std::shared_ptr<TextField>& field) {
    // Expired entries go as well, so a null argument does no more than prune the list.
    std::erase_if(current().fields, [&](const auto& f) { return f.expired() || f.lock() == field; });
}

int BestWeeklyScoreUIManager::getCount() {
    BestWeeklyScoreUIManagerState& s = current();
    std::erase_if(s.fields, [](const auto& f) { return f.expired(); });
    return static_cast<int>(s.fields.size());
}

void BestWeeklyScoreUIManager::resetInstance() { state().reset(); }

}  // namespace qx
