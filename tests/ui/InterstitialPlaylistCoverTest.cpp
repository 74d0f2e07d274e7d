/*
 * Drives a cover sprite and its caption through InterstitialPlaylistCover, with a fake picture
 * cache that leaves it to the test when a load completes. Setting an address records a load;
 * completing its future and flushing the loop puts a bitmap on top of the cover. Older children
 * are hidden but stay in the sprite.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "support/FakePictureCache.h"
#include "ui/InterstitialPlaylistCover.h"

namespace qx::test {
namespace {

// A cover holding the art's placeholder, and its caption.
class InterstitialPlaylistCoverTest : public CoreFixture {
protected:
    InterstitialPlaylistCoverTest() {
        placeholder->setName("placeholder");
        cover->addChild(placeholder);
        caption->setWidth(200);
    }
    // The last child is drawn on top. If that is still the placeholder, the cast gives null, which
    // is why the caller asserts it first.
    std::shared_ptr<Bitmap> drawn() const {
        return std::dynamic_pointer_cast<Bitmap>(cover->getChildAt(cover->numChildren() - 1));
    }

    std::shared_ptr<Sprite> cover = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> placeholder = std::make_shared<Sprite>();
    std::shared_ptr<TextField> caption = std::make_shared<TextField>();
    // The test never hands this to the cover; requests made through setImageUrl turn up in its
    // loads, in order.
    FakePictureCache pictures;
};

TEST_F(InterstitialPlaylistCoverTest, ThePropertiesMoveAndShowCoverAndCaptionTogether) {
    InterstitialPlaylistCover playlist(cover, caption);
    playlist.setX(120);
    EXPECT_EQ(cover->x(), 120);
    // The caption doesn't simply take the cover's x: with a width of 200 it lands at 118 for a
    // cover at 120.
    EXPECT_EQ(caption->x(), 118);
    playlist.setVisibility(false);
    EXPECT_FALSE(cover->visible());
    EXPECT_FALSE(caption->visible());
    playlist.setVisibility(true);
    EXPECT_TRUE(cover->visible() && caption->visible());
    playlist.setPlaylistText("Rock Classics");
    EXPECT_EQ(caption->text(), "Rock Classics");
    EXPECT_EQ(caption->autoSize(), TextAutoSize::Center);
}

TEST_F(InterstitialPlaylistCoverTest, ThePictureIsDrawnAtItsSizeOverWhatTheCoverHeld) {
    InterstitialPlaylistCover playlist(cover, caption);
    playlist.setImageUrl("https://pics.test/a.png");
    ASSERT_EQ(pictures.loads.size(), 1u);
    EXPECT_EQ(pictures.loads[0].address, "https://pics.test/a.png");
    // The source is 300 by 300, so the size check below proves scaling.
    pictures.loads[0].future->complete(std::make_shared<BitmapData>(300, 300));
    loop().flush();
    ASSERT_TRUE(drawn());
    EXPECT_EQ(drawn()->width(), InterstitialPlaylistCover::PICTURE_SIZE);
    EXPECT_EQ(drawn()->height(), InterstitialPlaylistCover::PICTURE_SIZE);
    EXPECT_FALSE(placeholder->visible());

    // A second picture covers the first.
    playlist.setImageUrl("https://pics.test/b.png");
    pictures.loads[1].future->complete(std::make_shared<BitmapData>(10, 10));
    loop().flush();
    // Placeholder, first picture and second picture, at 0, 1 and 2.
    ASSERT_EQ(cover->numChildren(), 3);
    EXPECT_FALSE(cover->getChildAt(1)->visible());
    EXPECT_TRUE(drawn()->visible());
}

TEST_F(InterstitialPlaylistCoverTest, APictureArrivingAfterTheCoverHasGoneIsDropped) {
    {
        // The inner scope ends the playlist while its load is pending. The sprite is shared with
        // the fixture and lives on, so the test can see that nothing was added or hidden.
        InterstitialPlaylistCover playlist(cover, caption);
        playlist.setImageUrl("https://pics.test/a.png");
    }
    ASSERT_EQ(pictures.loads.size(), 1u);
    pictures.loads[0].future->complete(std::make_shared<BitmapData>(300, 300));
    loop().flush();
    EXPECT_EQ(cover->numChildren(), 1);
    EXPECT_TRUE(placeholder->visible());
}

}  // namespace
}  // namespace qx::test
