#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

class ISound;

// Chooses the variant of each song clip (MP3 tier or AAC key) from the VIP boost, the platform
// and its configuration and the average loading time of this run's clips, and makes the clip
// player for it. One manager lives for the app run; make it with std::make_shared.
class SongPlayerManager : public std::enable_shared_from_this<SongPlayerManager> {
public:
    static constexpr const char* M4A_MONO_10 = "aac-/mono/10s/";
    static constexpr const char* M4A_STEREO_10 = "aac-/stereo/10s/";
    static constexpr const char* M4A_STEREO_15_HD = "aac-/stereo/15s/HD/";
    static constexpr const char* M4A_STEREO_15_SD = "aac-/stereo/15s/SD/";
    static constexpr const char* M4A_MONO_15 = "aac-/mono/15s/";
    static const std::array<const char*, 5> M4A_KEYS;
    static constexpr const char* MP3 = "MP3";
    static constexpr const char* FREE_FOLDER = "free/";
    static constexpr const char* VIP_FOLDER = "paid/20s/";
    static constexpr const char* VIP_HD_FOLDER = "paid/20sHD/";
    // The registry is emptied whole once it holds more than this many players.
    static constexpr std::size_t MAX_REGISTERED_PLAYERS = 30;
    static constexpr int START_AVERAGE_LOAD_TIME = 1005;

    SongPlayerManager();
    virtual ~SongPlayerManager();

    // The app run's manager, installed by the game object that owns it; null before.
    static SongPlayerManager* installed() { return InstalledSlot<SongPlayerManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(SongPlayerManager* manager) { InstalledSlot<SongPlayerManager>::set(manager); }

    // The configured content-storage address below which MP3 tiers lie (ends with "/").
    static std::string sampleBaseUrl();
    static void setSampleBaseUrl(std::string url);

    // The player for the clip chosen from urlObject (never null), its urlKey the choice.
    std::shared_ptr<ISound> getSound(const Value& urlObject, bool hasVipBoost = false);
    // The chosen URL; none when the song has neither the chosen AAC variant nor an MP3 path.
    std::optional<std::string> getUrlString(const Value& obj, bool hasVipBoost = false);
    // The player class for url: here M4aSound for "...m4a", else Mp3Sound.
    virtual std::shared_ptr<ISound> getSoundFromUrl(const std::string& url);
    // Whether AAC variants may be chosen.
    virtual bool canPlayM4aAudio();
    // VIP player on Wi-Fi.
    bool useHD();
    bool isConnectionSlow() const;
    bool isConnectionFast() const;
    int averageLoadTime() const { return _averageLoadTime; }
    int vipSpeedTier() const { return _vipSpeedTier; }
    // A load ended after time ms (reported by the AAC-family players).
    void logLoadingTime(int time, bool didSoundFailedLoading = false);

    // The name of the last choice ("MP3" or an AAC key).
    static const std::string& debugOutput();
    // Whether any of the five AAC keys is absent.
    static bool isMissingM4aUrls(const Value& obj);

    // The registry of live players by URL: each player is registered when made and dropped
    // when it closes, so pauseAll reaches every clip that is still open.
    static void remove(const std::string& url);
    static void purgeOnCacheLimit();
    static void purgeSongCache();
    static void pauseAll();
    static std::size_t registeredCount();
    static void resetInstance();

protected:
    std::optional<std::string> getMp3Url(const Value& obj, bool hasVipBoost);

private:
    void stepSpeedTier();
    static void registerPlayer(const std::string& url, const std::shared_ptr<ISound>& player);

    std::vector<int> _loadTimes;
    std::int64_t _loadTimeSum = 0;
    int _averageLoadTime = START_AVERAGE_LOAD_TIME;
    int _vipSpeedTier = 1;
    int _failedCount = 0;
};

}  // namespace qx
