#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "opponents/FacebookFriend.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class ScrollController;
class SuggestedOpponentService;

// The Facebook area of the home screen, between its two game lists. Without a Facebook
// session it is the connect button (art homeScreen_ConnectWithFacebook); with one it is the
// friends strip (art homeScreen_ChallengeWithFacebook): up to 10 suggested friends in a row that
// scrolls sideways, filled up with invite slots, and a see-all button; or, with no friend to
// suggest, an invite button and a no-friends text. Both are drawn around their centre.
class FriendsHomeList {
public:
    static constexpr const char* CONNECT_LINKAGE_NAME = "homeScreen_ConnectWithFacebook";
    static constexpr const char* STRIP_LINKAGE_NAME = "homeScreen_ChallengeWithFacebook";
    // How far a landscape tablet moves the area's parts.
    static constexpr double LANDSCAPE_SHIFT = 150;
    // The friends one strip shows at most.
    static constexpr std::size_t SUGGESTION_SIZE = 10;
    // Elements the row is filled up to with invite slots.
    static constexpr std::size_t PORTRAIT_SLOTS = 4;
    static constexpr std::size_t LANDSCAPE_SLOTS = 5;
    // Element k sits at ELEMENT_START + ELEMENT_PITCH x k.
    static constexpr double ELEMENT_START = 116;
    static constexpr double ELEMENT_PITCH = 175;
    static constexpr double CONTENT_Y = -65;
    static constexpr double VIEWPORT_HEIGHT = 216;

    // Given a friend element (a PlayingFacebookFriendElement) to attach the home's tap to.
    using RenderFunction = std::function<void(const DisplayObjectPtr& friendElement)>;

    // Listens to the suggestion pool's builds.
    FriendsHomeList();
    ~FriendsHomeList();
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
    // Stops listening to the pool and drops the strip's scroller.
    void destroy();

    // Asks the home screen to lay out again.
    Signal<>& needUpdate() { return _needUpdate; }
    const MovieClipPtr& connectButton() const { return _connectButton; }
    const MovieClipPtr& strip() const { return _strip; }
    // The friend elements and invite slots shown, in order.
    const std::vector<DisplayObjectPtr>& elements() const { return _elements; }
    const std::shared_ptr<Sprite>& content() const { return _content; }
    const std::shared_ptr<ScrollController>& stripScroller() const { return _stripScroller; }

private:
    void takeSuggestion();
    // Writes the connect button's label and subtitle in the current language.
    static void writeConnectButtonTexts(const MovieClipPtr& button);
    MovieClipPtr buildConnectButton();
    MovieClipPtr buildStrip();
    void dropStrip();
    void renderFacebookFriends(const RenderFunction& renderFunction);
    void createFacebookScroll(DisplayObjectContainer* viewportSpace, ScrollController& pageScroller);
    void unlinkScrollers(ScrollController& pageScroller);
    static void invite();

    Signal<> _needUpdate;
    MovieClipPtr _connectButton;
    MovieClipPtr _strip;
    std::shared_ptr<Sprite> _content;
    std::vector<DisplayObjectPtr> _elements;
    // The friends taken from the pool and not yet shown; none when used up.
    std::optional<std::vector<FacebookFriendPtr>> _newSuggestion;
    std::shared_ptr<ScrollController> _stripScroller;
    ScrollController* _linkedPageScroller = nullptr;
    ScopedConnection _poolCompleted;
    Lifetime _lifetime;
};

}  // namespace qx
