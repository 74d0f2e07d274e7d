#pragma once

#include <functional>
#include <memory>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Rectangle.h"

namespace qx {

class TextField;

// The header clip of list, settings and account screens: a back button and a title that lets
// touches through to what lies under it. The screens set the title and wire the back button.
class MoreHeader : public MovieClip {
public:
    // The clip of the header's art.
    static constexpr const char* LINKAGE_NAME = "header_MoreHeader";
    // How far the title's box keeps from a part a screen lays on the header.
    static constexpr double TITLE_PART_GAP = 20;
    // How far a title moved off the centre keeps from the strip's right edge.
    static constexpr double TITLE_EDGE_GAP = 20;
    // How far the title's letters keep from the back arrow, as a share of their style's size.
    static constexpr double TITLE_BACK_SHARE = 0.5;

    MoreHeader();
    // A header holding the art's children: the strip's background first, then backButton and
    // headerText.
    static std::shared_ptr<MoreHeader> create();
    // A full screen's header: at the width ratio below the top offset, centred and stretched on
    // tablets, its back button calling onBack while `life` lasts. The screen sets the title.
    static std::shared_ptr<MoreHeader> createForScreen(std::function<void()> onBack, Lifetime& life);

    DisplayObjectPtr backButton() const;
    std::shared_ptr<TextField> headerText() const;
    // Centred on a stage that wide, its background strip stretched to the stage's edges
    // (tablets; the screens place the back button themselves).
    void centreOnStage(double stageWidth);
    // Where the screen has placed it: its background strip stretched to the stage's edges and
    // the back button moved to the stage's left edge.
    void stretchToStage(double stageWidth);
    // The title, centred on the strip, widened into the room a stretched strip leaves (the
    // art's margin from the strip's edges, a gap short of any other part laid on the header)
    // and fitted there anew; never narrower than in the art but where the back arrow's margin
    // (TITLE_BACK_SHARE of the title's size) needs it. A title that box shrinks is fitted in the
    // whole room right of the back arrow's margin instead (up to the parts beside it and a gap
    // short of the strip's right edge), as near the centre as it lets it. Both calls above run
    // it, and so does the first frame after the header reaches the stage, once the screen has
    // set the title; a screen that adds a part or sets the title later runs it again.
    void fitTitle();

private:
    void onFirstFrame();
    void onAddedToStage();
    void stretchBackground(double stageWidth);

    // The title's box in the art, and where the art has the back button.
    Rectangle _titleArt;
    double _backArtX = 0;
    // The fit of the first frame on the stage, while it waits.
    Connection _fitOnStage;
    Lifetime _life;
};

}  // namespace qx
