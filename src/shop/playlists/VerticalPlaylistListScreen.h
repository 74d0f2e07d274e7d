#pragma once

#include <memory>
#include <string>

#include "shop/playlists/BasePlaylistListScreen.h"
#include "shop/playlists/VerticalPlaylistList.h"

namespace qx {

// The base of the owned and saved playlist screens: the sort tab constants and a scroll area
// that starts under the tab strip.
class VerticalPlaylistListScreen : public BasePlaylistListScreen {
public:
    static constexpr int AZ = 0;
    static constexpr int MASTERED = 1;
    static constexpr int ACTIVE = 2;
    static constexpr int NEW = 3;

    explicit VerticalPlaylistListScreen(std::string source);
    ~VerticalPlaylistListScreen() override;

    void rememberVerticalScrollPosition() override;

    int sort() const { return _sort; }
    int lastTabSort() const { return _lastTabSort; }
    const MovieClipPtr& top() const { return _top; }
    const VerticalPlaylistListPtr& list() const { return _list; }

protected:
    // The top of the scroll viewport in stage units.
    virtual double scrollPaddingTop() const;
    void setupScrollController() override;

    int _sort = MASTERED;
    MovieClipPtr _top;
    VerticalPlaylistListPtr _list;
    int _lastTabSort = AZ;
};

}  // namespace qx
