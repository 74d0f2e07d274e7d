#pragma once

#include <functional>
#include <memory>

#include "platform/Signal.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace qx {

class ScrollController;

// The Facebook area of the home screen, between its two game lists. Without a Facebook
// session it is the connect button (art homeScreen_ConnectWithFacebook), drawn around its
// centre.
class FriendsHomeList {
public:
    static constexpr const char* CONNECT_LINKAGE_NAME = "homeScreen_ConnectWithFacebook";
    // How far a landscape tablet moves the area's parts.
    static constexpr double LANDSCAPE_SHIFT = 150;

    using RenderFunction = std::function<void(const DisplayObjectPtr& friendElement)>;

    FriendsHomeList() = default;
    FriendsHomeList(const FriendsHomeList&) = delete;
    FriendsHomeList& operator=(const FriendsHomeList&) = delete;

    // Takes the next suggestion and asks for a new layout.
    void init();
    // Builds or updates the area for the current Facebook state, puts it at the bottom of the
    // parent's children and returns it.
    DisplayObjectPtr createFacebookArea(bool hasPlayablePvps, DisplayObjectContainer& parent,
                                        ScrollController& scrollController, const RenderFunction& renderFunction);
    // Unlinks the strip's scroller from the page's (the screen left the stage).
    void clear(ScrollController& scrollController);
    void destroy();

    // Asks the home screen to lay out again.
    Signal<>& needUpdate() { return _needUpdate; }
    const MovieClipPtr& connectButton() const { return _connectButton; }

private:
    MovieClipPtr buildConnectButton();

    Signal<> _needUpdate;
    MovieClipPtr _connectButton;
};

}  // namespace qx
