#include "platform/display/InlineDrawing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "DisplayTestSupport.h"
#include "platform/display/StageRepainter.h"

// Qt comes after the platform's signals, whose names its keyword macros take.
#include <QThreadPool>
#include <dlfcn.h>

namespace qx {
namespace {

using test::DisplayFixture;

// What Qt's drawing code finds when it looks for the pool to hand its work to.
QThreadPool* poolSeenByQt() { return QThreadPool::globalInstance(); }

TEST(InlineDrawingTest, ADrawingThreadFindsNoPoolWhileOtherThreadsFindQtsOwn) {
    QThreadPool* qtPool = poolSeenByQt();
    ASSERT_NE(qtPool, nullptr);
    {
        const InlineDrawing outer;
        {
            const InlineDrawing inner;
            EXPECT_EQ(poolSeenByQt(), nullptr);
        }
        EXPECT_EQ(poolSeenByQt(), nullptr) << "scopes nest";
        QThreadPool* elsewhere = nullptr;
        std::thread([&] { elsewhere = poolSeenByQt(); }).join();
        EXPECT_EQ(elsewhere, qtPool);
    }
    EXPECT_EQ(poolSeenByQt(), qtPool);
}

TEST(InlineDrawingTest, QtsLibrariesFindTheOverrideThroughTheDynamicLinker) {
    // The toolkit's drawing code binds its call to the first definition the dynamic linker finds.
    void* bound = dlsym(RTLD_DEFAULT, "_ZN11QThreadPool14globalInstanceEv");
    EXPECT_EQ(bound, reinterpret_cast<void*>(&QThreadPool::globalInstance));
}

// Records whether the stage's pictures are drawn inline.
class Probe : public Sprite {
public:
    void renderContent(RenderContext& ctx) const override {
        seen.push_back(InlineDrawing::active());
        Sprite::renderContent(ctx);
    }
    mutable std::vector<bool> seen;
};

using InlineDrawingStageTest = DisplayFixture;

TEST_F(InlineDrawingStageTest, TheStageIsDrawnInlineIntoTheWindowAndIntoPictures) {
    auto probe = stage->addChild(std::make_shared<Probe>());
    probe->graphics().beginFill(0xFF0000);
    probe->graphics().drawRect(0, 0, 10, 10);
    BitmapData window(stage->stageWidth(), stage->stageHeight(), false, 0);
    StageRepainter repainter(*stage, nullptr);
    repainter.paint(window);
    render(*stage);
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(InlineDrawing::active());
}

}  // namespace
}  // namespace qx
