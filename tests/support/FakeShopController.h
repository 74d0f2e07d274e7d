/*
 * Turns shop operations into text entries in a log, so that a test can check which shop was
 * opened, from where and in what order. The constructor selects the caller's log or a private one
 * and installs the object. The only state that feeds back into answers is the playlist to try,
 * which is set, read and deleted through its own methods; getPlaylistToTry reads it without
 * logging.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "core/value/Value.h"
#include "quiz/Genre.h"
#include "server/IShopController.h"
#include "shop/FeaturedPlaylist.h"

namespace qx::test {

// Records each call as "ShopController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeShopController : public IShopController {
    std::vector<std::string> _own;

public:
    // A log passed in is held by reference and must outlive this object; otherwise calls refers to
    // _own.
    explicit FakeShopController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IShopController::install(this); }
    ~FakeShopController() override;
    // calls may refer to this object's own _own, so a copied reference would still point into the
    // first object.
    FakeShopController(const FakeShopController&) = delete;
    FakeShopController& operator=(const FakeShopController&) = delete;

    std::vector<std::string>& calls;
    void updatePlaylistsStatusBasedOnUserProfile() override {
        calls.push_back("ShopController.updatePlaylistsStatusBasedOnUserProfile");
    }
    void clear() override { calls.push_back("ShopController.clear"); }
    void setProposeToPlayWithTheBoughtPlaylist(bool on) override {
        calls.push_back(std::string("ShopController.setProposeToPlayWithTheBoughtPlaylist:") + (on ? "true" : "false"));
    }
    // A pending future of the reply.
    FuturePtr setPlaylistActivation(const std::shared_ptr<Genre>& genre, bool activate) override {
        calls.push_back("ShopController.setPlaylistActivation:" + (genre ? genre->getId() : std::string("null")) + "," +
                        (activate ? "on" : "off"));
        // The future is new on each call and not kept here, so only the caller can reach it.
        return std::make_shared<TriggerFuture>();
    }
    void openVipShop(const std::string& source, bool keepPrevious, bool disableTabs) override {
        // The flags appear only when set: source "hud" with both gives
        // "hud,keepPrevious,disableTabs", and with neither just "hud".
        calls.push_back("ShopController.openVipShop:" + source + (keepPrevious ? ",keepPrevious" : "") +
                        (disableTabs ? ",disableTabs" : ""));
    }
    void openCashShop(const std::string& source) override { calls.push_back("ShopController.openCashShop:" + source); }
    // Records "id,tracking,discovery".
    void showPlaylistInfo(const std::string& genreId, const std::string& tracking, const Value& discoveryTracking, bool,
                          std::function<void()>, const Value&) override {
        // The unnamed arguments are dropped, so the function passed in is never called.
        calls.push_back("ShopController.showPlaylistInfo:" + genreId + "," + tracking + "," + discoveryTracking.toText());
    }
    // Records "id/type" and keeps the playlist to try.
    void setPlaylistToTry(std::shared_ptr<FeaturedPlaylist> playlist) override {
        // The entry is built before the move on the next line, which leaves playlist null. A null
        // playlist is logged as "null" and clears the kept one.
        calls.push_back("ShopController.setPlaylistToTry:" + (playlist ? playlist->getId() + "/" + playlist->getType() : "null"));
        playlistToTry = std::move(playlist);
    }
    std::shared_ptr<FeaturedPlaylist> getPlaylistToTry() const override { return playlistToTry; }
    bool deletePlaylistToTry() override {
        calls.push_back("ShopController.deletePlaylistToTry");
        // Clears the field and reports whether it held a playlist, so a second call in a row
        // returns false.
        return std::exchange(playlistToTry, nullptr) != nullptr;
    }
    std::shared_ptr<FeaturedPlaylist> playlistToTry;
    void openPlaylistShop(const std::string& source, bool) override {
        calls.push_back("ShopController.openPlaylistShop:" + source);
    }
    void openOwnedPlaylistScreen(bool pick, bool edit, const Value& ref) override {
        // The comma before the reference is always written: pick alone gives "pick," and then the
        // reference, edit alone gives ",edit," and then the reference.
        calls.push_back(std::string("ShopController.openOwnedPlaylistScreen:") + (pick ? "pick" : "") + (edit ? ",edit" : "") + "," +
                        ref.toText());
    }
    void openPowerupShop(const std::string& source) override { calls.push_back("ShopController.openPowerupShop:" + source); }
    void openTicketShop(const std::string& source) override { calls.push_back("ShopController.openTicketShop:" + source); }
    void refreshOffersListsIfNecessary(bool useCacheIfRefreshing, bool forceRefresh) override {
        // Both flags are spelled out whichever way they are set: true and false give "cache,due",
        // false and true give "noCache,forced".
        calls.push_back("ShopController.refreshOffersListsIfNecessary:" + std::string(useCacheIfRefreshing ? "cache" : "noCache") + "," + (forceRefresh ? "forced" : "due"));
    }
};

}  // namespace qx::test
