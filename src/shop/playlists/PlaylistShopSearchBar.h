#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class INativeText;
class Shape;

// The playlist shop's search field: the bar's text field is replaced by the one native input
// "searchTextId". A text of three or more characters, or an empty one, is reported at once; one
// of one or two characters 1500 ms after the last change. Leaving the stage disposes the input.
class PlaylistShopSearchBar : public Sprite {
public:
    static constexpr const char* SEARCH_TEXT_ID = "searchTextId";
    static constexpr const char* LINKAGE = "playlistShopSearch";
    static constexpr TimeMs SEARCH_DELAY_MS = 1500;

    explicit PlaylistShopSearchBar(MovieClipPtr clip);
    ~PlaylistShopSearchBar() override;

    // Shows the bar and readies the input (a repeated call takes over the same input).
    void show();
    // Freezes and hides the input, slides the bar up and removes it from its parent.
    void hide();
    double getHeight() const;

    // A new bar under `header` (at 0 without one), added to `screen` and shown; its texts go to
    // the screen's onSearchText while the screen lives.
    template <typename Screen>
    static std::shared_ptr<PlaylistShopSearchBar> openIn(const std::shared_ptr<Screen>& screen, const DisplayObjectPtr& header) {
        auto bar = create();
        bar->setY(header ? header->y() + header->height() : 0);
        bar->onTextChange = [weak = std::weak_ptr<Screen>(screen)](const std::string& text) {
            if (auto owner = weak.lock()) owner->onSearchText(text);
        };
        screen->addChild(bar);
        bar->show();
        return bar;
    }

    // Called with the text to search for.
    std::function<void(const std::string&)> onTextChange;

    const MovieClipPtr& clip() const { return _clip; }
    const std::shared_ptr<INativeText>& input() const { return _input; }
    bool searchPending() const { return _timer.active(); }
    // A change of the input's text.
    void onChange(const std::string& text);

private:
    static std::shared_ptr<PlaylistShopSearchBar> create();
    void onFocusIn();
    void onFocusOut();
    void report(const std::string& text);
    void onRemoved();

    MovieClipPtr _clip;
    std::shared_ptr<Shape> _mask;
    std::shared_ptr<INativeText> _input;
    Timer _timer;
    Lifetime _life;
};

}  // namespace qx
