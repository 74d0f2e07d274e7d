/*
 * Checks the blur, glow and drop shadow filters in three ways. Single filters run on a small
 * drawing and are compared, channel by channel, with the functions in test::reference. A whole
 * sheet of filtered objects is compared with pictures stored on disk. Last, a filtered popup that
 * has already been drawn and is then changed must give exactly the picture of a new popup with the
 * same change. All three end in compare(), whose Difference is judged by its largest channel error
 * and printed by describe().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "FloatFilterReference.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

using test::DisplayFixture;

class FilterTest : public DisplayFixture {};

// The integer filters stay this close to the floating-point ones, in every channel.
constexpr int kTolerance = 2;

// From the source tree (the assets folder's sibling), whatever the working directory or __FILE__'s form.
const std::filesystem::path kReferenceDir =
    std::filesystem::path(QX_ASSETS_DIR).parent_path() / "tests" / "platform" / "display" / "reference";

// Soft and hard edges, part transparent: a gradient box, a half-opaque circle, a line.
SpritePtr artwork() {
    // The circle spans x 30 to 58 and y 16 to 44, so it overlaps the box's lower right corner and
    // one half-transparent colour lies on another there. With the line the drawing reaches about
    // 58 x 53 units, which the callers' spacing has to allow for.
    auto art = std::make_shared<Sprite>();
    auto& g = art->graphics();
    g.beginGradientFill(GradientType::Linear, {0xFF2000, 0x2040FF}, {1, 0.7}, {0, 255}, Matrix::gradientBox(40, 30, 0.6));
    g.drawRoundRect(0, 0, 40, 30, 12);
    g.beginFill(0x20C040, 0.6);
    g.drawCircle(44, 30, 14);
    g.endFill();
    g.lineStyle(1.5, 0xFFFFFF, 0.9);
    g.moveTo(4, 40);
    g.lineTo(30, 52);
    return art;
}

// A stage of filtered objects over an opaque ground, one per kind of filter.
StagePtr filterSheet() {
    // Five columns 70 units apart and two rows 100 apart just fit: the last column starts at 16 +
    // 4 * 70 = 296, and 296 + 58 leaves 6 units for its effect. A wider effect or an eleventh
    // entry needs a larger stage, and then new reference pictures.
    auto stage = std::make_shared<Stage>(360, 220);
    stage->setColor(0x406080);
    const std::vector<std::vector<BitmapFilterPtr>> filters{
        {std::make_shared<BlurFilter>(6, 6, 1)},
        {std::make_shared<BlurFilter>(12, 4, 3)},
        {std::make_shared<GlowFilter>(0xFFE040, 1, 12, 12, 2, 2)},
        {std::make_shared<GlowFilter>(0xFFFFFF, 0.8, 10, 10, 3, 1, true)},
        {std::make_shared<GlowFilter>(0xFF40FF, 1, 8, 8, 1.5, 3, false, true)},
        {std::make_shared<DropShadowFilter>(8, 45, 0x000000, 0.7, 8, 8, 1, 2)},
        {std::make_shared<DropShadowFilter>(5, 200, 0x000040, 1, 6, 6, 2, 1, true)},
        {std::make_shared<DropShadowFilter>(6, 90, 0x101010, 1, 4, 10, 1, 1, false, false, true)},
        {std::make_shared<GlowFilter>(0x00FFFF, 1, 10, 10, 2, 2), std::make_shared<DropShadowFilter>(6, 60, 0, 0.6, 10, 10)},
        {std::make_shared<BlurFilter>(4, 4, 2), std::make_shared<GlowFilter>(0xFFFFFF, 1, 6, 6, 2)},
    };
    for (std::size_t i = 0; i < filters.size(); ++i) {
        auto art = stage->addChild(artwork());
        art->setX(16 + static_cast<double>(i % 5) * 70);
        // The division is done on integers before the cast, so i = 7 gives row 1 and y = 124, not
        // a fraction of a row.
        art->setY(24 + static_cast<double>(i / 5) * 100);
        art->setFilters(filters[i]);
    }
    return stage;
}

// Pixels of a picture, premultiplied, as filters see them.
struct Pixels {
    std::vector<std::uint32_t> data;
    int width = 0;
    int height = 0;

    // The buffer points into data, with rows packed width pixels apart. What a filter writes
    // through it lands in this object, so the object must outlive the buffer and data must not be
    // resized meanwhile.
    PixelBuffer buffer() { return {data.data(), width, height, width}; }
};

// The artwork drawn at pixelScale with room around it for the effects.
Pixels source(double pixelScale) {
    // At scale 1 this is 110 x 100 pixels, at scale 2 it is 220 x 200. The artwork sits at (25,
    // 20), which leaves about 27 units free on the right and at the bottom.
    const int w = static_cast<int>(std::ceil(110 * pixelScale)), h = static_cast<int>(std::ceil(100 * pixelScale));
    auto holder = std::make_shared<Sprite>();
    auto art = holder->addChild(artwork());
    art->setX(25);
    art->setY(20);
    auto picture = DisplayRenderer::renderToBitmap(*holder, w, h, pixelScale);
    Pixels p{std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h), w, h};
    const PixelBuffer in = picture->pixels();
    // Copied row by row, because the picture's rows may lie further apart than w while Pixels
    // expects them packed.
    for (int y = 0; y < h; ++y) std::copy(in.row(y), in.row(y) + w, p.data.begin() + static_cast<long>(y) * w);
    return p;
}

// The largest difference in any channel of any pixel, with where it is.
struct Difference {
    // Stays 0 when the pictures are equal; the position and the colours then mean nothing.
    int most = 0;
    int x = 0, y = 0;
    std::uint32_t actual = 0, expected = 0;
};

// pixel(x, y, actual) reads either picture.
template <class Read>
Difference compare(int width, int height, Read pixel) {
    // Goes through the pixels row by row and through the four bytes of each. Only a strictly
    // larger error replaces the one held, so among equal errors the first one met is reported. For
    // example 0xFF108030 against 0xFF108333 gives 3, found in the lowest byte.
    Difference d;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = pixel(x, y, true), e = pixel(x, y, false);
            for (int shift = 0; shift < 32; shift += 8) {
                const int diff = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((e >> shift) & 0xFF));
                if (diff > d.most) d = {diff, x, y, a, e};
            }
        }
    return d;
}

Difference compare(const Pixels& actual, const Pixels& expected) {
    // Both pictures are indexed with the width of actual, so they must have the same size. The
    // test meets this by copying both from one source.
    return compare(actual.width, actual.height, [&](int x, int y, bool first) {
        return (first ? actual : expected).data[static_cast<std::size_t>(y) * actual.width + x];
    });
}

// The loop runs over the size of expected; callers render actual at that same size.
Difference compare(const BitmapData& actual, const BitmapData& expected) {
    return compare(expected.width(), expected.height(),
                   [&](int x, int y, bool first) { return (first ? actual : expected).getPixel32(x, y); });
}

std::string describe(const Difference& d) {
    char text[128];
    std::snprintf(text, sizeof text, "off by %d at (%d, %d): 0x%08X, expected 0x%08X", d.most, d.x, d.y, d.actual,
                  d.expected);
    return text;
}

// A filter with the reference call that should give the same pixels. Both take a buffer and a
// pixel scale and change the buffer in place.
struct FilterCase {
    std::string name;
    BitmapFilterPtr filter;
    std::function<void(PixelBuffer&, double)> reference;
};

// The filter's settings are captured by value, since f is usually a temporary that is gone long
// before the reference is run.
FilterCase blurCase(const std::string& name, const BlurFilter& f) {
    return {name, std::make_shared<BlurFilter>(f),
            [f](PixelBuffer& px, double ps) { test::reference::blur(px, ps, f.blurX, f.blurY, f.quality); }};
}

FilterCase glowCase(const std::string& name, const GlowFilter& f) {
    // The reference treats a glow as a shadow with no offset whose object is not hidden.
    return {name, std::make_shared<GlowFilter>(f), [f](PixelBuffer& px, double ps) {
                test::reference::shadow(px, ps, 0, 0, f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality,
                                        f.inner, f.knockout, false);
            }};
}

FilterCase shadowCase(const std::string& name, const DropShadowFilter& f) {
    return {name, std::make_shared<DropShadowFilter>(f), [f](PixelBuffer& px, double ps) {
                // The angle is in degrees and y grows downwards: distance 6 at 90 degrees gives an
                // offset of about (0, 6), a shadow straight below. At 45 degrees a distance of 4
                // gives 2.83 each way, which the reference rounds to 3 pixels at scale 1 and 6 at
                // scale 2.
                const double a = f.angle * std::numbers::pi / 180;
                test::reference::shadow(px, ps, f.distance * std::cos(a), f.distance * std::sin(a), f.color, f.alpha,
                                        f.blurX, f.blurY, f.strength, f.quality, f.inner, f.knockout, f.hideObject);
            }};
}

TEST_F(FilterTest, FiltersMatchTheFloatingPointReference) {
    const std::vector<FilterCase> cases{
        blurCase("blur 4 x 4, one pass", BlurFilter(4, 4, 1)),
        blurCase("blur 10 x 3, two passes", BlurFilter(10, 3, 2)),
        blurCase("blur 16 x 16, three passes", BlurFilter(16, 16, 3)),
        blurCase("blur across only", BlurFilter(8, 0, 2)),
        blurCase("blur below a pixel", BlurFilter(1, 1, 1)),
        glowCase("outer glow", GlowFilter(0x00FF00, 1, 8, 8, 2, 1)),
        glowCase("faint wide glow", GlowFilter(0xFF8000, 0.5, 16, 16, 0.5, 3)),
        glowCase("saturated glow", GlowFilter(0xFFFFFF, 1, 6, 12, 10, 2)),
        glowCase("inner glow", GlowFilter(0xFFFFFF, 1, 10, 10, 2, 2, true)),
        glowCase("inner knockout glow", GlowFilter(0x2080FF, 0.8, 6, 6, 3, 1, true, true)),
        glowCase("outer knockout glow", GlowFilter(0xFF40FF, 1, 8, 8, 1.5, 3, false, true)),
        shadowCase("drop shadow", DropShadowFilter(4, 45, 0, 1, 4, 4, 1, 1)),
        shadowCase("tinted soft shadow", DropShadowFilter(10, 120, 0x3030FF, 0.7, 12, 6, 2, 2)),
        shadowCase("inner shadow", DropShadowFilter(6, 45, 0x000000, 1, 6, 6, 1, 2, true)),
        shadowCase("knockout shadow", DropShadowFilter(5, 300, 0x400000, 1, 8, 8, 1.5, 1, false, true)),
        shadowCase("shadow only", DropShadowFilter(6, 90, 0x101010, 1, 4, 10, 1, 3, false, false, true)),
        shadowCase("shadow without offset", DropShadowFilter(0, 0, 0x000000, 1, 5, 5, 4, 3)),
    };
    for (double ps : {1.0, 2.0}) {
        // Drawn once for each scale and then copied for each case, because filters overwrite their
        // input and a case must not start from another's result.
        const Pixels art = source(ps);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + " at pixel scale " + std::to_string(ps));
            Pixels actual = art, expected = art;
            PixelBuffer a = actual.buffer(), e = expected.buffer();
            c.filter->apply(a, ps);
            c.reference(e, ps);
            const Difference d = compare(actual, expected);
            EXPECT_LE(d.most, kTolerance) << describe(d);
        }
    }
}

TEST_F(FilterTest, FilteredObjectsLookAsTheyDidWhenTheFiltersWereFloatingPoint) {
    const auto sheet = filterSheet();
    for (double ps : {1.0, 2.0}) {
        SCOPED_TRACE("pixel scale " + std::to_string(ps));
        const auto path = kReferenceDir / (ps == 1 ? "filters-1x.png" : "filters-2x.png");
        auto expected = BitmapData::fromFile(path.string());
        // Must be an ASSERT: the picture is dereferenced on the next line, so a missing file has
        // to end the test here.
        ASSERT_TRUE(expected) << path;
        // The size comes from the stored picture and the scale from the loop, so a picture made at
        // another scale shows up as a large difference.
        auto actual = DisplayRenderer::renderToBitmap(*sheet, expected->width(), expected->height(), ps);
        const Difference d = compare(*actual, *expected);
        EXPECT_LE(d.most, kTolerance) << describe(d);
    }
}

// Popup is no fixture and cannot reach the protected DisplayFixture::box, hence this free
// function.
SpritePtr filledBox(double x, double y, double w, double h, std::uint32_t colour) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

// A shape that counts how often it is drawn.
class FilterCountingShape : public Shape {
public:
    void renderContent(RenderContext& ctx) const override {
        // renderContent is const, so the counter has to be mutable.
        ++draws;
        Shape::renderContent(ctx);
    }
    mutable int draws = 0;
};

// A popup with a glow and a drop shadow on a 400 x 400 stage: a panel holding a counter, a
// badge across its right edge, a hidden note and, far from them, a corner mark.
struct Popup {
    StagePtr stage = std::make_shared<Stage>(400, 400);
    SpritePtr popup = std::make_shared<Sprite>();
    SpritePtr panel = std::make_shared<Sprite>();
    TextFieldPtr counter = std::make_shared<TextField>();
    SpritePtr badge = std::make_shared<Sprite>();
    SpritePtr note = std::make_shared<Sprite>();
    std::shared_ptr<FilterCountingShape> corner = std::make_shared<FilterCountingShape>();

    explicit Popup(const std::string& count) {
        stage->setColor(0x305070);
        // addChild returns the child it was given, so the chain puts panel inside popup, not on
        // the stage.
        stage->addChild(popup)->addChild(panel);
        popup->setX(50);
        popup->setY(40);
        auto& g = panel->graphics();
        g.beginGradientFill(GradientType::Linear, {0xFFF0C0, 0xFFC060}, {1, 1}, {0, 255},
                            Matrix::gradientBox(300, 320, 1.5));
        // On the stage the panel covers x 50 to 350 and y 40 to 360, which leaves at least 40
        // pixels on each side for the glow and the shadow.
        g.drawRoundRect(0, 0, 300, 320, 40);
        panel->addChild(counter);
        TextFormat f;
        f.font = "Museo Sans Rounded 900";
        f.size = 36;
        f.color = 0xC04010;
        f.align = TextAlign::Center;
        counter->setDefaultTextFormat(f);
        counter->setEmbedFonts(true);
        counter->setWidth(200);
        counter->setHeight(50);
        counter->setX(50);
        counter->setY(30);
        counter->setText(count);
        panel->addChild(badge);
        badge->graphics().beginFill(0x2080FF);
        badge->graphics().drawCircle(0, 0, 16);
        // The circle spans x 284 to 316 across the panel's edge at 300. Changing it therefore
        // alters the popup's outline, from which the glow and the shadow are made, and not just
        // colours inside the panel.
        badge->setX(300);
        badge->setY(120);
        panel->addChild(note)->addChild(filledBox(0, 0, 80, 10, 0x000000));
        note->setX(120);
        note->setY(120);
        // Hidden from the start, so that cases can change its child while it is unseen, or show it
        // for the first time.
        note->setVisible(false);
        panel->addChild(corner);
        corner->graphics().beginFill(0x40A040);
        corner->graphics().drawCircle(0, 0, 12);
        // The mark starts at y 268 in the panel and the counter ends at y 80. The gap keeps the
        // area affected by new counter text, widened by the effects' reach, away from the mark.
        corner->setX(40);
        corner->setY(280);
        // Set on popup, not on panel, so that the children are drawn into one layer and the
        // effects follow their joined outline.
        popup->setFilters({std::make_shared<GlowFilter>(0xFFFF80, 1, 16, 16, 2, 2),
                           std::make_shared<DropShadowFilter>(8, 60, 0x000000, 0.6, 10, 10, 1, 1)});
    }

    BitmapDataPtr frame() const { return DisplayRenderer::renderToBitmap(*stage, 400, 400); }
};

TEST_F(FilterTest, ACounterChangingInAGlowingPopupDrawsAsAFreshPopupDoes) {
    Popup counting("100");
    counting.frame();
    counting.frame();
    // Taken after the first frames, since drawing the popup for the first time counts too. The
    // fresh popups built in the loop have corners of their own and do not add to this count.
    const int cornerDraws = counting.corner->draws;
    for (int value = 101; value <= 110; ++value) {
        SCOPED_TRACE("counter at " + std::to_string(value));
        counting.counter->setText(std::to_string(value));
        const Difference d = compare(*counting.frame(), *Popup(std::to_string(value)).frame());
        // No tolerance here: both pictures come from the same filters, so a difference means that
        // something was left over or missed when only part was redrawn.
        EXPECT_EQ(d.most, 0) << describe(d);
    }
    // Only the counter's part of the popup was drawn anew.
    EXPECT_EQ(counting.corner->draws, cornerDraws);
}

TEST_F(FilterTest, ChangesInsideAFilteredLayerDrawAsAFreshLayerDoes) {
    struct Case {
        std::string name;
        std::function<void(Popup&)> change;
    };
    const std::vector<Case> cases{
        {"a child moves", [](Popup& p) { p.badge->setY(170); }},
        {"a child turns and fades", [](Popup& p) {
             p.badge->setRotation(30);
             p.badge->setAlpha(0.5);
         }},
        {"a child is hidden", [](Popup& p) { p.badge->setVisible(false); }},
        {"a hidden child changes", [](Popup& p) { p.note->getChildAt(0)->setX(20); }},
        {"a hidden child shows", [](Popup& p) { p.note->setVisible(true); }},
        {"a child changes colour", [](Popup& p) {
             p.badge->graphics().clear();
             p.badge->graphics().beginFill(0x20C040);
             p.badge->graphics().drawCircle(0, 0, 16);
         }},
        {"a child is drawn anew", [](Popup& p) {
             p.badge->graphics().clear();
             p.badge->graphics().beginFill(0xFF2020);
             // The new shape reaches 20 units to the right where the circle reached 16, but only
             // 10 up and down. The redraw must cover both the old and the new area, or the
             // circle's rim would stay.
             p.badge->graphics().drawRect(-10, -10, 30, 20);
         }},
        {"a child gets a glow of its own",
         [](Popup& p) { p.badge->setFilters({std::make_shared<GlowFilter>(0xFFFFFF, 1, 8, 8, 2)}); }},
        {"a child is added", [](Popup& p) { p.panel->addChild(filledBox(200, 200, 40, 40, 0x8000FF)); }},
        {"a child is removed", [](Popup& p) { p.panel->removeChild(p.badge); }},
        {"the layer's own drawing changes", [](Popup& p) {
             p.popup->graphics().beginFill(0xFFFFFF);
             // The square sticks out 10 units above and to the left of the panel, so the layer
             // itself has to grow.
             p.popup->graphics().drawRect(-10, -10, 20, 20);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pair for each case, so that changes do not add up.
        Popup changed("100"), fresh("100");
        changed.frame();
        changed.frame();
        c.change(changed);
        // The fresh popup gets the change before its first frame, the other one after two frames.
        // Only the second can be affected by anything kept from earlier drawing.
        c.change(fresh);
        const Difference d = compare(*changed.frame(), *fresh.frame());
        EXPECT_EQ(d.most, 0) << describe(d);
    }
}

}  // namespace
}  // namespace qx
