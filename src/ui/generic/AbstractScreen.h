#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Connection.h"
#include "platform/Event.h"
#include "platform/display/Sprite.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// A screen whose set-up and tear-down follow the transition steps: the in-step localizes and
// adds tap handlers, the out-step removes them. Wrapped tap handlers share one debounce window:
// a wrapped tap passes only more than CLICK_DELAY ms after the last tap any handler let through.
class AbstractScreen : public Sprite, public ITransitionScreen {
public:
    // The debounce window in milliseconds.
    static constexpr int CLICK_DELAY = 1000;

    // A tap handler: takes the tap event.
    using ClickHandler = std::function<void(Event&)>;

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;

    // Releases what the screen holds; the base removes every tap handler.
    virtual void dispose();

protected:
    // Calls localize, then setupClickHandlers.
    virtual void initialize();
    // Sets the translated texts.
    virtual void localize() {}
    // Adds the tap handlers.
    virtual void setupClickHandlers() {}
    // Removes every tap listener added through addClickHandler.
    void disposeClickHandlers();

    // The design-to-device scale.
    double scaleRatio() const;

    // Listens to taps on target; a wrapped handler is debounced and plays the click sound.
    // The handler takes the tap event or nothing; it may be null.
    template <class Fn>
    void addClickHandler(const DisplayObjectPtr& target, Fn&& handler, bool wrap = true) {
        addClickHandlerImpl(target, adaptHandler(std::forward<Fn>(handler)), wrap);
    }
    // Removes the tap listeners registered for target.
    void removeClickHandler(const DisplayObject* target);
    void removeClickHandler(const DisplayObjectPtr& target) { removeClickHandler(target.get()); }

    // The number of registrations (tests and subclasses).
    std::size_t clickHandlerCount() const { return _clickTargets.size(); }

private:
    template <class Fn>
    static ClickHandler adaptHandler(Fn&& fn) {
        using F = std::decay_t<Fn>;
        if constexpr (std::is_same_v<F, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_invocable_v<F&, Event&>) {
            return ClickHandler(std::forward<Fn>(fn));
        } else {
            static_assert(std::is_invocable_v<F&>, "a tap handler takes the tap event or nothing");
            return [f = F(std::forward<Fn>(fn))](Event&) mutable { f(); };
        }
    }
    void addClickHandlerImpl(const DisplayObjectPtr& target, ClickHandler handler, bool wrap);
    void onWrappedClick(const ClickHandler& handler, bool wrap, Event& event);

    double _lastClickTimestamp = -std::numeric_limits<double>::infinity();
    std::vector<std::weak_ptr<DisplayObject>> _clickTargets;
    std::vector<Connection> _clickHandlers;
};

}  // namespace qx
