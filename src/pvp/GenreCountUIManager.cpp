/*
 * Keeps one count and mirrors it as text into a list of weakly held fields. A change from the user
 * signal goes through setGenreCount, and both that and addInstance end in writeAll, which also
 * prunes dead fields. All data sits in a single state object that resetInstance returns to its
 * starting values.
 */
#include "pvp/GenreCountUIManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "platform/display/TextField.h"
#include "server/User.h"
#include "ui/FontManager.h"

namespace qx {

namespace {

struct GenreCountUIManagerState {
    std::int32_t genreCount = 0;
    // Made on first registration.
    std::optional<std::vector<std::weak_ptr<TextField>>> instances;
    Lifetime lifetime;
    bool listening = false;
};

// A function-local static is built on first use, so other static initialisers can call in without
// depending on the order of source files.
GenreCountUIManagerState& state() {
    static GenreCountUIManagerState s;
    return s;
}

const InstanceResets::Registration genreCountUIManagerResetRegistration(InstanceResets::Game, &GenreCountUIManager::resetInstance);

void writeAll() {
    auto& list = state().instances;
    // Before the first registration there is nothing to write, but the count is already stored and
    // addInstance shows it later.
    if (!list) return;
    const std::string text = std::to_string(state().genreCount);
    // Fields that are gone are let go.
    list->erase(std::remove_if(list->begin(), list->end(), [](const auto& f) { return f.expired(); }), list->end());
    // Iterating over a copy keeps the loop valid if writing a field leads to a field being added
    // or removed.
    const auto fields = *list;
    for (const auto& weak : fields)
        if (auto field = weak.lock()) FontManager::setFormatedText(field, text);
}

}  // namespace

std::int32_t GenreCountUIManager::genreCount() { return state().genreCount; }

void GenreCountUIManager::setGenreCount(std::int32_t value) {
    if (value == state().genreCount) return;
    state().genreCount = value;
    writeAll();
}

void GenreCountUIManager::addInstance(const std::shared_ptr<TextField>& textfield) {
    auto& list = state().instances;
    if (!list) list.emplace();
    // A null field still creates the list, but is not stored and triggers no write.
    if (!textfield) return;
    const bool registered = std::any_of(list->begin(), list->end(), [&](const auto& f) { return f.lock() == textfield; });
    if (registered)
        Logger::warn("addInstance", "adding twice the same element");
    else
        list->push_back(textfield);
    writeAll();
}

void GenreCountUIManager::removeInstance(const std::shared_ptr<TextField>& textfield) {
    auto& list = state().instances;
    if (!list) return;
    // Comparing locked pointers means a null argument matches the expired entries and removes just
    // those.
    list->erase(std::remove_if(list->begin(), list->end(), [&](const auto& f) { return f.lock() == textfield; }),
                list->end());
}

int GenreCountUIManager::getCount() {
    const auto& list = state().instances;
    if (!list) return 0;
    return static_cast<int>(std::count_if(list->begin(), list->end(), [](const auto& f) { return !f.expired(); }));
}

void GenreCountUIManager::listenToUser() {
    GenreCountUIManagerState& s = state();
    if (s.listening) return;
    // The flag keeps a second call from subscribing again, which would handle each change twice.
    s.listening = true;
    User::genreCountChanged().add([](int value) { setGenreCount(value); }, s.lifetime);
}

void GenreCountUIManager::resetInstance() {
    GenreCountUIManagerState& s = state();
    s.lifetime.end();
    s.genreCount = 0;
    s.instances.reset();
    // Without this, a later listenToUser would return at once and the count would stop following
    // the user.
    s.listening = false;
}

}  // namespace qx
