/*
 * Holds the single playlist promotion and gathers its parts independently of each other. init
 * sends the request for the page title and the two picture loads, then installs the campaign as
 * the source of the welcome art. Each answer fills its own field, and a picture also completes the
 * future on which the waiting callbacks hang. The answers can arrive after a reset, so they check
 * the lifetime guard before they touch the instance.
 */
#include "ftue/WelcomePlaylistCampaign.h"

#include "app/config/GameConfig.h"
#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "ui/PictureManager.h"

namespace qx {
namespace {

// A function-local static is built on its first use, so the holder is there whatever the order of
// static initialisation.
std::unique_ptr<WelcomePlaylistCampaign>& welcomePlaylistCampaignCurrent() {
    static std::unique_ptr<WelcomePlaylistCampaign> campaign;
    return campaign;
}

const InstanceResets::Registration welcomePlaylistCampaignResetRegistration(InstanceResets::Game, &WelcomePlaylistCampaign::resetInstance);

}  // namespace

WelcomePlaylistCampaign::WelcomePlaylistCampaign() = default;

WelcomePlaylistCampaign::~WelcomePlaylistCampaign() {
    // Uninstalls itself only while it is the installed one, so a successor's installation
    // survives.
    if (IWelcomeScreenArt::installed() == this) IWelcomeScreenArt::install(nullptr);
}

WelcomePlaylistCampaign& WelcomePlaylistCampaign::instance() {
    auto& campaign = welcomePlaylistCampaignCurrent();
    if (!campaign) campaign = std::make_unique<WelcomePlaylistCampaign>();
    return *campaign;
}

// Destroys the instance, which expires its guards; the next instance() call makes a fresh,
// inactive one.
void WelcomePlaylistCampaign::resetInstance() { welcomePlaylistCampaignCurrent().reset(); }

void WelcomePlaylistCampaign::init(const std::string& playlistId, const std::string& welcomeScreenArtUrl) {
    if (_active) return;
    _playlistId = playlistId;
    const Guard alive = _life.guard();
    ServerCallManager::instance().getPlaylistOpengraph(playlistId, [this, alive](const ServerCallEventPtr& event) {
        if (alive.expired() || !event) return;
        // A page without a usable title leaves the name unset and costs a warning; the pictures
        // are not affected.
        _playlistName = titleOfPage(event->target.data);
        if (!_playlistName) Logger::warn("[WelcomePlaylistCampaign] no one-line title in the playlist's page");
    });
    PictureManager::loadImage(welcomeScreenArtUrl, [this, alive](const BitmapDataPtr& picture, const auto&) {
        if (alive.expired() || !picture) return;
        _welcomeScreenArt = picture;
        _welcomeScreenArtReady->complete();
    });
    // PLAYLIST_ART_PATH begins with a slash, so trailing ones are cut from the root. With id "7"
    // the address then ends in "plid=7&size=600".
    std::string root = GameConfig::SERVER_URL();
    while (!root.empty() && root.back() == '/') root.pop_back();
    const std::string artUrl = root + PLAYLIST_ART_PATH + playlistId + "&size=" + std::to_string(PLAYLIST_ART_SIZE);
    PictureManager::loadShopImage(artUrl, [this, alive](const BitmapDataPtr& picture, const auto&) {
        if (alive.expired() || !picture) return;
        _playlistArt = picture;
        _playlistArtReady->complete();
    });
    // Active does not wait for the answers: a reader can meet an active campaign whose name and
    // pictures are still unset.
    _active = true;
    IWelcomeScreenArt::install(this);
}

void WelcomePlaylistCampaign::getWelcomeScreenArtWhenReady(PictureCallback callback) {
    // whenReady passes a null picture as a mere signal; the wrapper ignores it and hands over the
    // stored field.
    whenReady(_welcomeScreenArtReady, [this, callback = std::move(callback)](const BitmapDataPtr&) {
        if (callback) callback(_welcomeScreenArt);
    }, _life.guard());
}

void WelcomePlaylistCampaign::getPlaylistArtWhenReady(PictureCallback callback) {
    whenReady(_playlistArtReady, [this, callback = std::move(callback)](const BitmapDataPtr&) {
        if (callback) callback(_playlistArt);
    }, _life.guard());
}

void WelcomePlaylistCampaign::whenReady(const TriggerFuturePtr& ready, PictureCallback callback, const Guard& owner) {
    ready->onSuccess([callback = std::move(callback), owner] {
        // The guard also covers the this pointer captured in the wrapped callback, so it must be
        // tested before the call.
        if (!owner.expired()) callback(nullptr);
    });
}

std::optional<std::string> WelcomePlaylistCampaign::titleOfPage(const std::string& page) {
    // Only a title whose opening and closing tags share one line counts.
    std::size_t lineStart = 0;
    while (lineStart <= page.size()) {
        // A last line without a line break runs to the end of the page; lineStart then passes
        // page.size() and ends the loop.
        std::size_t lineEnd = page.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = page.size();
        const std::string line = page.substr(lineStart, lineEnd - lineStart);
        std::size_t open = line.find("<title");
        // Skips longer tag names such as "<titlebar>": the character after the six of "<title"
        // must be '>' or a space.
        while (open != std::string::npos && open + 6 < line.size() && line[open + 6] != '>' && line[open + 6] != ' ')
            open = line.find("<title", open + 6);
        if (open != std::string::npos) {
            const std::size_t openEnd = line.find('>', open);
            const std::size_t close = openEnd == std::string::npos ? std::string::npos : line.find("</title>", openEnd);
            // The first title tag decides. If its end is not on the same line, the search stops
            // with no result and later lines are not read.
            if (close == std::string::npos) return std::nullopt;
            // For "<title>Mix</title>" openEnd is 6 and close is 10, so this takes 3 characters
            // from position 7: "Mix".
            return line.substr(openEnd + 1, close - openEnd - 1);
        }
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

}  // namespace qx
