#pragma once

#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/ClassName.h"
#include "core/value/Value.h"
#include "platform/Signal.h"
#include "platform/display/Sprite.h"
#include "support/ClassNameStandIns.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/navigation/IFinishedView.h"
#include "ui/navigation/IOutcomePopup.h"
#include "ui/navigation/IPartyFTUEScreen.h"
#include "ui/popups/IPartyPopup.h"
#include "ui/navigation/IPartyQuizScreen.h"
#include "ui/navigation/IVipUpsellScreen.h"
#include "ui/navigation/IYouTubePopUp.h"
#include "ui/popups/BasePopup.h"

namespace qx::test {

// The Futures a recording popup or screen hands out, settled by the test.
struct RecordedFutures {
    TriggerFuturePtr finished = std::make_shared<TriggerFuture>();
    TriggerFuturePtr future = std::make_shared<TriggerFuture>();
    TriggerFuturePtr finish = std::make_shared<TriggerFuture>();
    TriggerFuturePtr onButtonClicked = std::make_shared<TriggerFuture>();
};

// A popup built by name that keeps its class name and arguments; close() is its own close path
// (removed is dispatched), while the manager's removal of it only destroys it, which fires
// onDestroy once.
class RecordingPopup : public BasePopup,
                       public IDestroyable,
                       public IFinishedView,
                       public IOutcomePopup,
                       public IPartyPopup,
                       public IYouTubePopUp {
public:
    ~RecordingPopup() override;
    RecordingPopup(std::string name, std::vector<Value> args) : className(std::move(name)), arguments(std::move(args)) {}

    void close() { dismissPopup(); }
    void destroy() override {
        if (destroyed) return;
        destroyed = true;
        _onDestroy.dispatch(std::dynamic_pointer_cast<DisplayObject>(shared_from_this()));
    }
    FuturePtr finished() override { return futures.finished; }
    FuturePtr future() override { return futures.future; }
    Signal<DisplayObjectPtr>& onDestroy() override { return _onDestroy; }
    void closeVideo() override {
        calls.push_back("closeVideo");
        close();
    }

    std::string className;
    std::vector<Value> arguments;
    std::vector<std::string> calls;
    RecordedFutures futures;
    bool destroyed = false;

private:
    Signal<DisplayObjectPtr> _onDestroy;
};

// A screen built by name (interstitials, party screens) with the members the entries read.
class RecordingEntryScreen : public Sprite,
                             public IDestroyable,
                             public IPageTracking,
                             public IFinishedView,
                             public IVipUpsellScreen,
                             public IPartyFTUEScreen,
                             public IPartyQuizScreen {
public:
    ~RecordingEntryScreen() override;
    RecordingEntryScreen(std::string name, std::vector<Value> args)
        : className(std::move(name)), arguments(std::move(args)) {}

    void destroy() override { destroyed = true; }
    std::string getTrackingName() const override { return className; }
    FuturePtr finished() override { return futures.finished; }
    FuturePtr finish() override { return futures.finish; }
    FuturePtr onButtonClicked() override { return futures.onButtonClicked; }
    void setTournamentId(const std::string& id) override { tournamentId = id; }

    std::string className;
    std::vector<Value> arguments;
    RecordedFutures futures;
    std::string tournamentId;
    bool destroyed = false;
};

namespace detail {
struct EntrySlot {
    const std::type_info* popup;
    const std::type_info* screen;
    ClassName::ArgumentsFactory (*popupFactory)(std::string name);
    ClassName::ArgumentsFactory (*screenFactory)(std::string name);
};
// Slot index of a table of distinct recording popup and entry screen classes; built once, in the
// game support library.
const EntrySlot& entrySlot(std::size_t index);
}  // namespace detail

// Registers recording popups and screens for the time it lives, then unregisters them; a class
// that held one of the names (a real one linked into the binary) is taken out meanwhile and gets
// its name back (see ClassNameStandIns).
class PopupStandIns {
public:
    PopupStandIns() = default;
    PopupStandIns(const PopupStandIns&) = delete;
    PopupStandIns& operator=(const PopupStandIns&) = delete;
    ~PopupStandIns() { used() = _first; }

    void popup(const std::string& name) {
        const auto& slot = next();
        add(*slot.popup, name, slot.popupFactory(name));
    }
    // A screen under name, recorded as implementing the registered interface names given.
    void screen(const std::string& name, const std::vector<const std::type_info*>& interfaces = {}) {
        const auto& slot = next();
        add(*slot.screen, name, slot.screenFactory(name));
        for (const auto* interfaceType : interfaces) _names.implements(*slot.screen, *interfaceType);
    }

private:
    void add(const std::type_info& type, const std::string& name, ClassName::ArgumentsFactory factory) {
        _names.add(type, name, "standIn", nullptr, std::move(factory));
    }
    static const detail::EntrySlot& next() {
        return detail::entrySlot(used()++);
    }
    static std::size_t& used() {
        static std::size_t count = 0;
        return count;
    }
    std::size_t _first = used();
    ClassNameStandIns _names;
};

}  // namespace qx::test
