/*
 * Turns a song's URL object into a clip player. getSound picks a URL through getUrlString, builds
 * the player through getSoundFromUrl and enters it in a registry shared by the whole process. Load
 * times reported to logLoadingTime move an average, and that average steers the variant of later
 * clips. The registry also holds the name of the last choice and the MP3 base address, so these
 * outlast a single manager, while the load statistics and the VIP tier belong to the instance.
 */
#include "quiz/SongPlayerManager.h"

#include <map>

#include "app/AppEntrySteps.h"
#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "core/native/INetworkInfo.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/InstanceResets.h"
#include "quiz/BaseSound.h"
#include "quiz/M4aSound.h"
#include "quiz/Mp3Sound.h"
#include "server/IGameHost.h"

namespace qx {

namespace {

struct Registry {
    std::string debugOutput;
    std::string sampleBase = "https://content.quavix.invalid/samples/";
    // Weak pointers keep the registry from prolonging a player's life; a multimap lets two players
    // of the same URL be registered side by side.
    std::multimap<std::string, std::weak_ptr<ISound>> players;
};

Registry& registry() {
    // A function-local static is built on first use, so it is ready even for code that runs during
    // static initialization.
    static Registry r;
    return r;
}

const InstanceResets::Registration songPlayerManagerResetRegistration(InstanceResets::Game, &SongPlayerManager::resetInstance);

// The entry pauses every clip when the app goes to the background on Android.
const bool songPlayerManagerStepRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::PAUSE_SONG_PLAYERS, [] {
    SongPlayerManager::pauseAll();
    return Value();
});

bool songPlayerManagerIsAbsolute(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

const std::array<const char*, 5> SongPlayerManager::M4A_KEYS = {M4A_MONO_10, M4A_STEREO_10, M4A_STEREO_15_HD,
                                                                  M4A_STEREO_15_SD, M4A_MONO_15};

SongPlayerManager::SongPlayerManager() = default;

SongPlayerManager::~SongPlayerManager() = default;

std::string SongPlayerManager::sampleBaseUrl() { return registry().sampleBase; }

void SongPlayerManager::setSampleBaseUrl(std::string url) { registry().sampleBase = std::move(url); }

std::shared_ptr<ISound> SongPlayerManager::getSound(const Value& urlObject, bool hasVipBoost) {
    const std::string url = getUrlString(urlObject, hasVipBoost).value_or("");
    // Purging comes before registerPlayer, so the new player survives it: with 31 entries the
    // registry is emptied and then holds 1, with 30 it grows to 31.
    purgeOnCacheLimit();
    std::shared_ptr<ISound> player = getSoundFromUrl(url);
    // getSoundFromUrl is virtual and may return a player that is no BaseSound; such a player
    // simply gets no manager.
    if (auto* base = dynamic_cast<BaseSound*>(player.get())) base->setManager(weak_from_this());
    // Relies on getUrlString above having just stored its choice in debugOutput.
    player->setUrlKey(registry().debugOutput);
    registerPlayer(url, player);
    return player;
}

std::optional<std::string> SongPlayerManager::getUrlString(const Value& obj, bool hasVipBoost) {
    if (!canPlayM4aAudio()) {
        // Without an MP3 path the code falls through and still tries an AAC key.
        if (auto mp3 = getMp3Url(obj, hasVipBoost)) {
            registry().debugOutput = MP3;
            return mp3;
        }
    }
    const char* key;
    if (!hasVipBoost) {
        key = isConnectionSlow() ? M4A_MONO_10 : M4A_STEREO_10;
    } else {
        // The tier moves before the key is read, so each VIP call that gets here can change the
        // result of the next one, even with the same song.
        stepSpeedTier();
        key = _vipSpeedTier == 2 ? M4A_STEREO_15_HD : _vipSpeedTier == 1 ? M4A_STEREO_15_SD : M4A_MONO_15;
    }
    if (obj.isObject() && obj.has(key)) {
        registry().debugOutput = key;
        return obj.get(key).toText();
    }
    registry().debugOutput = MP3;
    return getMp3Url(obj, hasVipBoost);
}

// Moves at most one tier per call within 0 to 2. From the initial 1, a fast average gives 2 (HD);
// two slow calls after that give 1 (SD), then 0 (mono).
void SongPlayerManager::stepSpeedTier() {
    if (isConnectionSlow() && _vipSpeedTier > 0) {
        --_vipSpeedTier;
    } else if (isConnectionFast() && _vipSpeedTier < 2) {
        ++_vipSpeedTier;
    }
}

std::optional<std::string> SongPlayerManager::getMp3Url(const Value& obj, bool hasVipBoost) {
    if (!obj.isObject() || !obj.has("songUrl") || obj.get("songUrl").isNull()) return std::nullopt;
    const std::string songUrl = obj.get("songUrl").toText();
    if (songPlayerManagerIsAbsolute(songUrl)) return songUrl;
    const char* folder = !hasVipBoost ? FREE_FOLDER : useHD() ? VIP_HD_FOLDER : VIP_FOLDER;
    // Plain concatenation: a free "a.mp3" becomes the base address followed by "free/a.mp3", so
    // the base must end with a slash.
    return sampleBaseUrl() + folder + songUrl;
}

std::shared_ptr<ISound> SongPlayerManager::getSoundFromUrl(const std::string& url) {
    // The size check keeps size() - 3 from wrapping around on short URLs.
    if (url.size() >= 3 && url.compare(url.size() - 3, 3, "m4a") == 0) return std::make_shared<M4aSound>(url);
    return std::make_shared<Mp3Sound>(url);
}

bool SongPlayerManager::canPlayM4aAudio() { return GameConstants::useAacClips(); }

bool SongPlayerManager::useHD() {
    IGameHost* host = IGameHost::installed();
    if (!host || !host->isCurrentUserVip()) return false;
    auto services = NativeServiceRegistry::instance();
    return services && services->networkInfo() && services->networkInfo()->isOnWifi();
}

bool SongPlayerManager::isConnectionSlow() const { return _averageLoadTime > GameConstants::slowSongLoadingTime; }

bool SongPlayerManager::isConnectionFast() const { return _averageLoadTime < GameConstants::fastSongLoadingTime; }

void SongPlayerManager::logLoadingTime(int time, bool didSoundFailedLoading) {
    _loadTimes.push_back(time);
    _loadTimeSum += time;
    if (didSoundFailedLoading) ++_failedCount;
    // The new time is already in the list, so the divisor is at least 1. The starting average is
    // not part of the sum: loads of 800 and 1300 give 2100 / 2 = 1050. The cast keeps the division
    // signed.
    _averageLoadTime = static_cast<int>(_loadTimeSum / static_cast<std::int64_t>(_loadTimes.size()));
    Logger::warn("Latest song download time: " + std::to_string(time) + " - Average load time for past " +
                 std::to_string(_loadTimes.size()) + " songs: " + std::to_string(_averageLoadTime) +
                 " - FailedCount: " + std::to_string(_failedCount));
}

const std::string& SongPlayerManager::debugOutput() { return registry().debugOutput; }

bool SongPlayerManager::isMissingM4aUrls(const Value& obj) {
    for (const char* key : M4A_KEYS)
        if (!obj.isObject() || !obj.has(key)) return true;
    return false;
}

void SongPlayerManager::registerPlayer(const std::string& url, const std::shared_ptr<ISound>& player) {
    registry().players.emplace(url, player);
}

void SongPlayerManager::remove(const std::string& url) {
    purgeOnCacheLimit();
    registry().players.erase(url);
}

void SongPlayerManager::purgeOnCacheLimit() {
    auto& players = registry().players;
    if (players.size() > MAX_REGISTERED_PLAYERS) players.clear();
}

void SongPlayerManager::purgeSongCache() { registry().players.clear(); }

void SongPlayerManager::pauseAll() {
    // Strong references are collected first, so each player stays alive until its pause and a
    // pause that alters the registry cannot disturb the iteration.
    std::vector<std::shared_ptr<ISound>> live;
    for (auto& [url, weak] : registry().players)
        if (auto player = weak.lock()) live.push_back(player);
    for (auto& player : live) player->pause();
}

std::size_t SongPlayerManager::registeredCount() { return registry().players.size(); }

void SongPlayerManager::resetInstance() { registry() = Registry{}; }

}  // namespace qx
