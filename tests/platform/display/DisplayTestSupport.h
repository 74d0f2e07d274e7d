#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Loop.h"
#include "platform/PlatformWarnings.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace qx::test {

// A fresh virtual loop, captured platform warnings and a 640 x 1136 stage.
class DisplayFixture : public ::testing::Test {
protected:
    DisplayFixture() : stage(std::make_shared<Stage>(640, 1136)) {}

    Loop& loop() { return loopScope.loop(); }

    // A sprite named name holding one filled rectangle.
    static SpritePtr box(const std::string& name, double x, double y, double w, double h, std::uint32_t color = 0xFF0000,
                         double alpha = 1) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        s->graphics().beginFill(color, alpha);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        return s;
    }

    // A picture of root's tree, width x height pixels at scale 1.
    static BitmapDataPtr render(const DisplayObject& root, int width = 200, int height = 200) {
        return DisplayRenderer::renderToBitmap(root, width, height);
    }

    LoopScope loopScope;
    PlatformWarningCapture warnings;
    StagePtr stage;
};

// Whether two colours (0xAARRGGBB) differ by at most tolerance in every channel.
inline ::testing::AssertionResult colorNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof text, "colour 0x%08X, expected 0x%08X (tolerance %d)", actual, expected, tolerance);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace qx::test
