#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/DynamicPool.h"
#include "platform/Lifetime.h"
#include "platform/display/Point.h"
#include "quiz/Genre.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollList.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The songs of one playlist, under the playlist's description when the catalogue has one. A
// tap on a song opens its details, which play it; the list's scroll position survives leaving
// the display.
class PlaylistSongInfoScreen final : public GenericScreen, public ITransitionScreen {
public:
    static constexpr double ROW_WIDTH = 640;
    static constexpr double ROW_HEIGHT = 125;
    static constexpr int DESCRIPTION_SHRINK_STEPS = 10;
    static constexpr int DESCRIPTION_SHRINK_STEP = 2;
    static constexpr const char* SUB_HEADER_LINKAGE = "playlistDetails_SongsSubHeader";
    static constexpr const char* ROW_LINKAGE = "playlistDetails_SongRow";
    static constexpr const char* SONGS_AND_INFO_FRAME = "songsAndInfo";

    explicit PlaylistSongInfoScreen(GenrePtr genre);
    ~PlaylistSongInfoScreen() override;

    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;

    // The songs label of a playlist: "SONGS_AND_INFO" with a catalogue description (even an
    // empty one), else "SONGS".
    static std::string songsLabelKey(const std::string& playlistId);

    // --- What the screen shows (tests)
    const std::string& headerText() const { return _headerText; }
    const std::optional<std::string>& description() const { return _description; }
    const MovieClipPtr& subHeader() const { return _subHeader; }
    const std::shared_ptr<ScrollList>& list() const { return _list; }
    const Point& rememberedScroll() const { return _scrollPosition; }

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    DisplayObjectPtr createRow(const Value& item);
    void releaseRow(const DisplayObjectPtr& row);
    void onRowTap(const Value& item);
    void takeDown();
    void onOrientationChanged();

    GenrePtr _genre;
    std::optional<std::string> _description;
    Point _scrollPosition{0, 0};
    Value _songs;
    MovieClipPtr _subHeader;
    std::shared_ptr<ScrollList> _list;
    DynamicPool<MovieClipPtr> _pool;
    Lifetime _listLife;
    Lifetime _orientationLife;
};

}  // namespace qx
