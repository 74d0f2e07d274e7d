/*
 * Turns mastery XP into levels, progress and bonus notes by looking up two constant tables, and
 * reads or writes the signed-in player's records for the totals. The rules are static and need no
 * object. The registered factory makes an InstalledMasteryManager, which puts itself in the
 * IMasteryManager slot and forwards the interface calls to them.
 */
#include "playlists/MasteryManager.h"

#include <algorithm>
#include <memory>

#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {
namespace {

const bool masteryManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("masteryManager", [](Game&) {
    return GameServiceFactories::Made{std::make_shared<InstalledMasteryManager>(), nullptr, nullptr};
});

// The signed-in player; null when there is none.
std::shared_ptr<User> signedInUser() {
    return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
}

}  // namespace

// Counts the thresholds the XP has reached, so 50 gives level 2 between 30 and 100: completion 20
// / 70 * 100, about 28.6, 50 XP remaining and an increment of about 1.43. From 2000 on, next stays
// 0 and span is -2000, so the divisions still have a nonzero divisor.
MasteryItem MasteryManager::getMasteryFromXp(int value) {
    int level = 0;
    int next = 0;
    for (const int threshold : LEVEL_THRESHOLD) {
        if (value < threshold) {
            next = threshold;
            break;
        }
        ++level;
    }
    const int previous = level > 0 ? LEVEL_THRESHOLD[static_cast<std::size_t>(level - 1)] : 0;
    const double span = static_cast<double>(next) - previous;
    const double completion = (static_cast<double>(value) - previous) / span * 100;
    const double increment = 1 / span * 100;
    return MasteryItem(level, completion, next - value, increment);
}

bool MasteryManager::hasMasteredGenre(int xp) { return xp >= LEVEL_THRESHOLD.back(); }

bool MasteryManager::canLevelUpInThisQuiz(int quizMasteryXP, int maxXpAwardedInQuiz) {
    for (const int threshold : LEVEL_THRESHOLD)
        if (quizMasteryXP < threshold) return threshold - quizMasteryXP <= maxXpAwardedInQuiz;
    return false;
}

int MasteryManager::getBonusMasteryNotes(int numBaseNotes) {
    const std::shared_ptr<User> user = signedInUser();
    if (!user) {
        Logger::warn("MasteryManager.getBonusMasteryNotes", "no signed-in player");
        return 0;
    }
    const int tier = std::clamp(user->masteryBonusTier(), 0, static_cast<int>(MASTERY_LEVELS.size()) - 1);
    if (numBaseNotes == 0 || tier == 0) return 0;
    // One base note reads column 0, three or more read column 2: tier 4 adds 1 note to one or two
    // and 2 notes to three.
    const int column = std::clamp(numBaseNotes - 1, 0, 2);
    return MASTERY_LEVELS[static_cast<std::size_t>(tier)][static_cast<std::size_t>(column)];
}

int MasteryManager::getGlobalMasteryXp(const User* user) {
    std::shared_ptr<User> signedIn;
    if (!user) {
        signedIn = signedInUser();
        user = signedIn.get();
    }
    if (!user) return 0;
    // A user passed in counts owned records alone, even when it is the signed-in player.
    const bool includeNotOwned = signedIn != nullptr;
    long long sum = 0;
    for (const auto& record : user->getUserPlaylistInfos(includeNotOwned)) sum += record->xp();
    return static_cast<int>(sum);
}

void MasteryManager::updateUserGenreMastery(const std::string& genreId, int quizMasteryXp) {
    const std::shared_ptr<User> user = signedInUser();
    if (!user) {
        Logger::warn("MasteryManager.updateUserGenreMastery", "no signed-in player: the xp of " + genreId + " is dropped");
        return;
    }
    user->getUserPlaylistInfo(genreId, true)->updateXp(quizMasteryXp);
}

InstalledMasteryManager::InstalledMasteryManager() { IMasteryManager::install(this); }

InstalledMasteryManager::~InstalledMasteryManager() {
    // If another manager has been installed since, it stays in place when this one dies.
    if (IMasteryManager::installed() == this) IMasteryManager::install(nullptr);
}

}  // namespace qx
