#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/ClassName.h"
#include "core/value/Value.h"
#include "support/ClassNameStandIns.h"
#include "platform/Signal.h"
#include "platform/display/Sprite.h"
#include "server/IPreviousOpponentsScreen.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/navigation/IAchievementsScreen.h"
#include "ui/navigation/IBasicScreen.h"
#include "ui/navigation/IBestMatchesListView.h"
#include "ui/navigation/IChatScreen.h"
#include "ui/navigation/IConcertDetailsScreen.h"
#include "ui/navigation/ICurrentOpponentsScreen.h"
#include "ui/navigation/IFriendSelectorView.h"
#include "ui/navigation/IFriendsListView.h"
#include "ui/navigation/IFriendsSelectionScreen.h"
#include "ui/navigation/IHomeListScreen.h"
#include "ui/navigation/ILikedSongsView.h"
#include "ui/navigation/IOwnedPlaylistsScreen.h"
#include "ui/navigation/IPictureViewerScreen.h"
#include "ui/navigation/IPlaylistInfoScreen.h"
#include "ui/navigation/IProfileListScreen.h"
#include "ui/navigation/IProfileScreen.h"
#include "ui/navigation/IShopListScreen.h"
#include "ui/navigation/IShopPopupController.h"
#include "ui/popups/BasePopup.h"
#include "ui/navigation/ISongDetailScreen.h"

namespace qx::test {

// An argument as a test reads it: "null", "[object Class]" for a reference, else its text.
inline std::string describeValue(const Value& value) { return value.isNull() ? "null" : value.toText(); }

inline std::string describeValues(const std::vector<Value>& values) {
    std::string out;
    for (const Value& value : values) out += (out.empty() ? "" : ",") + describeValue(value);
    return out;
}

// A screen built by name that keeps its class name and arguments and records every call the
// screen manager makes on it as "member(arguments)".
class RecordingScreen : public Sprite,
                        public IDestroyable,
                        public IPageTracking,
                        public IBasicScreen,
                        public IPreviousOpponentsScreen,
                        public IHomeListScreen,
                        public IBestMatchesListView,
                        public IFriendsListView,
                        public IFriendSelectorView,
                        public IFriendsSelectionScreen,
                        public IShopListScreen,
                        public IPlaylistInfoScreen,
                        public IOwnedPlaylistsScreen,
                        public IProfileScreen,
                        public IProfileListScreen,
                        public ICurrentOpponentsScreen,
                        public IAchievementsScreen,
                        public ILikedSongsView,
                        public IChatScreen,
                        public IPictureViewerScreen,
                        public ISongDetailScreen,
                        public IConcertDetailsScreen {
public:
    ~RecordingScreen() override;
    RecordingScreen(std::string name, std::vector<Value> args) : className(std::move(name)), arguments(std::move(args)) {}

    void destroy() override {
        destroyed = true;
        // As a picture viewer does when it leaves before the player chose.
        if (!viewerResult->isComplete()) viewerResult->fail(Value("destroyed"));
    }
    std::string getTrackingName() const override { return trackingName; }
    void updatePreviousOpponents() override { record("updatePreviousOpponents"); }
    void pausePvpCarousel() override { record("pausePvpCarousel"); }
    void resumePvpCarousel() override { record("resumePvpCarousel"); }
    void refreshPvpListTimestamps() override { record("refreshPvpListTimestamps"); }
    void updateBestMatchesList(const Value& list) override { record("updateBestMatchesList", {list}); }
    void update(const Value& data) override { record("update", {data}); }
    void loadFriends(const Value& friends) override { record("loadFriends", {friends}); }
    // Records which callbacks came, and keeps them.
    void setFriends(const Value& friends, SelectionCallback selection, std::function<void()> close) override {
        record("setFriends", {friends, Value(selection ? "selection" : "none"), Value(close ? "close" : "none")});
        selectionCallback = std::move(selection);
        closeCallback = std::move(close);
    }
    Signal<Value, Value>& onSelectionDone() override { return selectionDone; }
    void updateCashList(const Value& list) override { record("updateCashList", {list}); }
    void updateTicketsList(const Value& list) override { record("updateTicketsList", {list}); }
    void updatePowerupsList(const Value& list) override { record("updatePowerupsList", {list}); }
    void updateWithPlaylist(const Value& genre, const Value& info) override { record("updateWithPlaylist", {genre, info}); }
    void displayActivationState(bool activated) override { record("displayActivationState", {Value(activated)}); }
    void hasBoughtPlaylist(const Value& genre) override { record("hasBoughtPlaylist", {genre}); }
    void setProfileDetails(const Value& details, bool pick, bool edit) override {
        record("setProfileDetails", {details, Value(pick), Value(edit)});
    }
    void setProfileId(const Value& id) override { record("setProfileId", {id}); }
    void setProfileDetails(const Value& id) override { record("setProfileDetails", {id}); }
    void setAchievementsList(const Value& list) override { record("setAchievementsList", {list}); }
    void onLikedSongsUpdated() override { record("onLikedSongsUpdated"); }
    void updateChatScreen(const Value& messages, bool hasMore, bool toBottom) override {
        record("updateChatScreen", {messages, Value(hasMore), Value(toBottom)});
    }
    FuturePtr saveOrCancel() override { return viewerResult; }
    void setBitmapData(const Value& data) override { record("setBitmapData", {data}); }
    void updateContent(const Value& song) override { record("updateContent", {song}); }
    void setCloseCallback(std::function<void()> callback) override {
        record("setCloseCallback");
        closeCallback = std::move(callback);
    }

    std::string className;
    std::vector<Value> arguments;
    std::vector<std::string> calls;
    std::string trackingName;
    bool destroyed = false;
    TriggerFuturePtr viewerResult = std::make_shared<TriggerFuture>();
    Signal<Value, Value> selectionDone;
    std::function<void()> closeCallback;
    SelectionCallback selectionCallback;

private:
    void record(const std::string& member, const std::vector<Value>& values = {}) {
        calls.push_back(member + "(" + describeValues(values) + ")");
    }
};

// A coin shop popup: close() is its own close path (the overlay, the back key), which settles
// nothing.
class RecordingCoinPopup : public BasePopup {
public:
    RecordingCoinPopup(Value purchase, Value coinPack) : purchase(std::move(purchase)), coinPack(std::move(coinPack)) {}
    void close() { dismissPopup(); }
    Value purchase;
    Value coinPack;
};

// The shop popups' owner, recording the lists it is handed; its power-up popup is a plain
// sprite, and the future and source it was made with are kept for the test to settle. The coin
// popups are RecordingCoinPopups whose futures are kept likewise.
class RecordingShopPopupController : public Object, public IShopPopupController {
public:
    ~RecordingShopPopupController() override;
    DisplayObjectPtr getCoinPopup(const FuturePtr& future, const Value& purchase, const std::string& source) override {
        coinFuture = std::dynamic_pointer_cast<TriggerFuture>(future);
        coinSource = source;
        coinPopup = std::make_shared<RecordingCoinPopup>(purchase, Value());
        return coinPopup;
    }
    DisplayObjectPtr getPromoCoinPopup(const FuturePtr& future, const Value& purchase, const Value& coinPack,
                                       const std::string& source, std::function<void()> purchaseCallback) override {
        coinFuture = std::dynamic_pointer_cast<TriggerFuture>(future);
        coinSource = source;
        promoPurchaseCallback = std::move(purchaseCallback);
        coinPopup = std::make_shared<RecordingCoinPopup>(purchase, coinPack);
        return coinPopup;
    }
    TriggerFuturePtr coinFuture;
    std::string coinSource;
    std::shared_ptr<RecordingCoinPopup> coinPopup;
    std::function<void()> promoPurchaseCallback;

    void refreshCoins(const Value& list) override { calls.push_back("refreshCoins(" + describeValue(list) + ")"); }
    void refreshTickets(const Value& list) override { calls.push_back("refreshTickets(" + describeValue(list) + ")"); }
    void refreshPowerups(const Value& list) override { calls.push_back("refreshPowerups(" + describeValue(list) + ")"); }
    DisplayObjectPtr getPowerupPopup(const FuturePtr& future, const std::string& source) override {
        powerupFuture = std::dynamic_pointer_cast<TriggerFuture>(future);
        powerupSource = source;
        ++powerupPopups;
        return std::make_shared<Sprite>();
    }
    // The ticket popup is a plain sprite too; its future is kept like the power-up one's.
    DisplayObjectPtr getTicketPopup(const FuturePtr& future, const std::string& source) override {
        ticketFuture = std::dynamic_pointer_cast<TriggerFuture>(future);
        ticketSource = source;
        return std::make_shared<Sprite>();
    }
    std::vector<std::string> calls;
    TriggerFuturePtr ticketFuture;
    std::string ticketSource;
    TriggerFuturePtr powerupFuture;
    std::string powerupSource;
    int powerupPopups = 0;
    static inline RecordingShopPopupController* last = nullptr;
};

namespace detail {
struct Slot {
    const std::type_info* screen;
    const std::type_info* marker;
    ClassName::ArgumentsFactory (*factory)(std::string name);
};
// Slot index of a table of distinct recording screen classes and marker types (the registry keys
// classes by type); built once, in the game support library.
const Slot& screenSlot(std::size_t index);
}  // namespace detail

// Registers recording screens and interface names for the time it lives, then unregisters them;
// a class that held one of the names (a real one linked into the binary) is taken out meanwhile
// and gets its name back (see ClassNameStandIns).
class ScreenStandIns {
public:
    ScreenStandIns() = default;
    ScreenStandIns(const ScreenStandIns&) = delete;
    ScreenStandIns& operator=(const ScreenStandIns&) = delete;
    ~ScreenStandIns() {
        screensUsed() = _firstScreen;
        markersUsed() = _firstMarker;
    }

    // A recording screen under name, recorded as implementing the given interfaces (types
    // registered under the interfaces' names, see marker).
    void screen(const std::string& name, std::vector<const std::type_info*> interfaces = {}) {
        const detail::Slot& slot = next(screensUsed());
        _names.add(*slot.screen, name, "standIn", nullptr, slot.factory(name));
        for (const auto* interfaceType : interfaces) _names.implements(*slot.screen, *interfaceType);
    }
    // A name that screens can be recorded as implementing (a base class or interface).
    const std::type_info* marker(const std::string& name) {
        const detail::Slot& slot = next(markersUsed());
        _names.add(*slot.marker, name);
        return slot.marker;
    }
    // The shop popups' owner under its name.
    void shopPopupController() {
        _names.add(typeid(RecordingShopPopupController), "ShopPopupController", "standIn", [] {
            auto made = std::make_shared<RecordingShopPopupController>();
            RecordingShopPopupController::last = made.get();
            return std::static_pointer_cast<Object>(made);
        });
    }
    // A screen of a registered name, built as the entries build it.
    static std::shared_ptr<RecordingScreen> make(const std::string& name, const std::vector<Value>& args = {}) {
        return std::dynamic_pointer_cast<RecordingScreen>(ClassName::create(name, args));
    }

private:
    static const detail::Slot& next(std::size_t& used) {
        return detail::screenSlot(used++);
    }
    // Slots taken by the stand-ins alive now (nested ones take the next ones).
    static std::size_t& screensUsed() {
        static std::size_t used = 0;
        return used;
    }
    static std::size_t& markersUsed() {
        static std::size_t used = 0;
        return used;
    }
    std::size_t _firstScreen = screensUsed();
    std::size_t _firstMarker = markersUsed();
    ClassNameStandIns _names;
};

// A fixture base under a base that builds the screen manager: the manager builds the shop
// popups' owner as it is built, so the stand-in has to hold the name before that.
template <class Base>
class WithShopPopupStandIn : public Base {
protected:
    WithShopPopupStandIn() { shopPopupStandIn.shopPopupController(); }

    ScreenStandIns shopPopupStandIn;
};

}  // namespace qx::test
