#pragma once

#include <memory>
#include <string>

#include "platform/Loop.h"
#include "quiz/ISound.h"

namespace qx {

class SongPlayerManager;

// The base of the clip players: the URL, the URL key, the loading clock and the manager that
// hears the loading times of the AAC-family players.
class BaseSound : public ISound {
public:
    explicit BaseSound(std::string url) : _url(std::move(url)) {}

    const std::string& url() const override { return _url; }
    void setUrl(const std::string& url) override { _url = url; }
    bool isM4a() const override { return false; }
    const std::string& urlKey() const override { return _urlKey; }
    void setUrlKey(const std::string& key) override { _urlKey = key; }
    // One shared future, complete from the start.
    FuturePtr prepare() override;
    void startLoading() override;
    // Hands the time since startLoading, with the failure, to the manager (AAC family only).
    void finishLoading(bool didSoundFailedLoading = false) override;

    // The manager that made this player (the one that logs its loading times).
    void setManager(std::weak_ptr<SongPlayerManager> manager) { _manager = std::move(manager); }

protected:
    std::string _url;
    std::string _urlKey;
    TimeMs _loadStart = 0;
    std::weak_ptr<SongPlayerManager> _manager;
};

}  // namespace qx
