/*
 * Builds complete stages in memory and moves them on one frame at a time, so that the drawing of
 * each can be timed. Each scene makes its whole display tree in its constructor, offers it as
 * stage, and afterwards changes it only in step(); it neither draws nor times itself, so the
 * caller steps, then draws. Scenes keep pointers to the objects that step() changes. ListScene,
 * PopupScene and QuizScene share the static builders in Art, and PopupScene also borrows
 * ListScene's rows, while FlatScene has builders of its own. Stopwatch and FrameStats know nothing
 * of the scenes: the caller times a frame with one and collects the result in the other.
 */
#pragma once

// The screens the render benchmarks draw, built with the display API as screens use it.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ProcessMemory.h"
#include "platform/Random.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace qx::bench {

// The size of the stages and of the frames they are drawn into. The scenes place most of their
// objects with literal numbers fitted to 640 x 1136 (320, 568 is the middle), so a change here
// does not move or resize them.
constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 1136;

// Builders shared by the scenes.
struct Art {
    Random random{7};

    double between(double lo, double hi) { return lo + (hi - lo) * random.nextDouble(); }
    std::uint32_t colour() { return static_cast<std::uint32_t>(random.nextInt(0x1000000)); }

    // Returns an empty field whose look is its default format, so callers set the text afterwards,
    // and a field whose text is replaced on every step needs no new formatting.
    static TextFieldPtr text(const std::string& font, int size, std::uint32_t colour, double w, double h,
                             TextAlign align = TextAlign::Left) {
        auto t = std::make_shared<TextField>();
        TextFormat f;
        f.font = font;
        f.size = size;
        f.color = colour;
        f.align = align;
        t->setDefaultTextFormat(f);
        t->setEmbedFonts(true);
        t->setWidth(w);
        t->setHeight(h);
        return t;
    }

    // A size x size picture of a smooth colour pattern, seeded so that pictures differ.
    static BitmapDataPtr picture(int size, int seed = 0) {
        // The colours run smoothly until the seed's offset pushes a channel past 255, where it
        // wraps to 0. At size 80 and seed 1, red at x = 79 is 251 + 37 = 288, kept as 32. Seeds
        // 256 apart give the same picture.
        auto data = std::make_shared<BitmapData>(size, size, true, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const auto r = static_cast<std::uint32_t>((x * 255 / size + seed * 37) & 0xFF);
                const auto g = static_cast<std::uint32_t>((y * 255 / size + seed * 91) & 0xFF);
                // The picture has an alpha channel, but each pixel is written fully opaque.
                data->setPixel32(x, y, 0xFF000000u | r << 16 | g << 8 | 0x80);
            }
        return data;
    }

    // A rounded box with a linear gradient and an outline.
    static void gradientBox(Graphics& g, double x, double y, double w, double h, std::uint32_t top,
                            std::uint32_t bottom, double corner, std::uint32_t line) {
        g.lineStyle(2, line);
        // The quarter turn makes the gradient run from top to bottom. The box's own x and y go
        // into the matrix as well, because the gradient is laid out in the coordinates of g and
        // would otherwise stay at the origin when the box is drawn elsewhere.
        g.beginGradientFill(GradientType::Linear, {top, bottom}, {1, 1}, {0, 255},
                            Matrix::gradientBox(w, h, 3.14159265358979 / 2, x, y));
        g.drawRoundRect(x, y, w, h, corner);
        g.endFill();
    }
};

// The landed benchmark scene: a 640 x 1136 stage of 500 objects: gradient shapes, text fields
// (labels, wrapped paragraphs and counters that change every frame), shared pictures, and
// nested sprites with opacity, filters and layers.
struct FlatScene {
    StagePtr stage = std::make_shared<Stage>(FRAME_WIDTH, FRAME_HEIGHT);
    // Shared with the stage, which holds the same objects: 38 shapes, 12 text fields, 20 bitmaps
    // and 40 groups, 110 in all. A moved group takes its four descendants along.
    std::vector<DisplayObjectPtr> movers;
    std::vector<TextFieldPtr> counters;
    int count = 0;
    // The one source of the scene's random values. Adding, dropping or reordering a draw shifts
    // the values that follow, which changes the scene and makes its times hard to compare with
    // earlier ones.
    Random random{7};

    double between(double lo, double hi) { return lo + (hi - lo) * random.nextDouble(); }
    std::uint32_t colour() { return static_cast<std::uint32_t>(random.nextInt(0x1000000)); }

    ShapePtr gradientShape() {
        auto s = std::make_shared<Shape>();
        const double w = between(30, 90), h = between(30, 90);
        auto& g = s->graphics();
        const bool radial = random.nextInt(2) == 0;
        // The middle colour has an opacity of 0.8, so shapes are partly see-through and what lies
        // below them matters to the result.
        g.beginGradientFill(radial ? GradientType::Radial : GradientType::Linear, {colour(), colour(), colour()},
                            {1, 0.8, 1}, {0, 128, 255}, Matrix::gradientBox(w, h, between(0, 3)));
        if (radial) g.drawCircle(w / 2, h / 2, w / 2);
        else g.drawRoundRect(0, 0, w, h, 16);
        g.endFill();
        // Set after endFill(), so the rectangle is an outline only. It follows the shape's w x h
        // box, even around a circle.
        if (random.nextInt(3) == 0) {
            g.lineStyle(2, colour());
            g.drawRect(0, 0, w, h);
        }
        return s;
    }

    TextFieldPtr textField(int i) {
        auto t = std::make_shared<TextField>();
        TextFormat f;
        f.font = i % 2 == 0 ? "Museo Sans Rounded 900" : "Museo Sans Rounded 500";
        // Sizes go 18, 24, 30, 36 and round again. As the font alternates with i too, the 900
        // weight gets 18 and 30 and the 500 weight gets 24 and 36.
        f.size = 18 + i % 4 * 6;
        f.color = colour();
        f.align = i % 3 == 0 ? TextAlign::Center : TextAlign::Left;
        t->setDefaultTextFormat(f);
        t->setEmbedFonts(true);
        // Of the 50 fields, 10 are wrapped paragraphs, 10 hold a number and 30 hold the short
        // name.
        if (i % 5 == 0) {
            t->setWordWrap(true);
            t->setWidth(220);
            t->setHeight(90);
            t->setText("Guess the title or the artist of each song as fast as you can.");
        } else {
            t->setWidth(200);
            t->setHeight(40);
            t->setText(i % 5 == 1 ? "12,345" : "Player name");
        }
        return t;
    }

    BitmapDataPtr picture(int size) {
        // Size must not exceed 64: the channels are x * 4 and y * 4 with no mask, so 63 gives 252,
        // but 64 would give 256 and spill into the next channel up.
        auto data = std::make_shared<BitmapData>(size, size, true, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                data->setPixel32(x, y, 0xFF000000u | static_cast<std::uint32_t>((x * 4) << 16 | (y * 4) << 8 | 0x80));
        return data;
    }

    FlatScene() {
        stage->setColor(0x20A7FC);
        // Three pictures serve all the bitmaps of the scene, so many objects draw from the same
        // pixel data at different places and scales.
        std::vector<BitmapDataPtr> pictures{picture(64), picture(48), picture(32)};
        // The ranges start at -20 and end 20 short of the far edges, so some objects are cut off
        // by the stage's border.
        auto place = [&](const DisplayObjectPtr& o) {
            o->setX(between(-20, 620));
            o->setY(between(-20, 1116));
        };
        for (int i = 0; i < 150; ++i) {
            auto s = stage->addChild(gradientShape());
            place(s);
            if (i % 4 == 0) s->setRotation(between(-45, 45));
            if (i % 4 == 0) movers.push_back(s);
        }
        for (int i = 0; i < 50; ++i) {
            auto t = stage->addChild(textField(i));
            place(t);
            // The counter test comes first, so field 16, which fits both tests, becomes a counter
            // and not a mover. Fields 1, 6, 11 and 16 fill the four places; field 36 then finds
            // them taken and moves instead.
            if (i % 5 == 1 && counters.size() < 4) counters.push_back(t);  // changes every frame
            else if (i % 4 == 0) movers.push_back(t);
        }
        for (int i = 0; i < 100; ++i) {
            auto b = stage->addChild(std::make_shared<Bitmap>(pictures[static_cast<std::size_t>(i % 3)], i % 2 == 0));
            place(b);
            if (i % 2 == 0) b->setScaleX(1.5);
            if (i % 5 == 0) movers.push_back(b);
        }
        // Each group adds five objects: itself, the inner sprite and its three children. With the
        // 150 shapes, 50 fields and 100 bitmaps above, 40 x 5 brings the scene to 500; the
        // benchmarks report that number as a constant, so keep the loops in line with it.
        for (int i = 0; i < 40; ++i) {
            auto group = stage->addChild(std::make_shared<Sprite>());
            place(group);
            group->setAlpha(0.7);
            auto inner = group->addChild(std::make_shared<Sprite>());
            inner->addChild(gradientShape());
            inner->addChild(std::make_shared<Bitmap>(pictures[2]))->setX(20);
            inner->addChild(gradientShape())->setY(30);
            // Gives ten groups each of four kinds: glow, drop shadow, layer blending and, when i %
            // 4 is 3, opacity alone.
            if (i % 4 == 0) group->setFilters({std::make_shared<GlowFilter>(0xFFFFFF, 1, 8, 8, 2)});
            else if (i % 4 == 1) group->setFilters({std::make_shared<DropShadowFilter>(4, 45, 0, 0.5, 6, 6)});
            else if (i % 4 == 2) group->setBlendMode(BlendMode::Layer);
            movers.push_back(group);
        }
    }

    // Moves a quarter of the objects and counts the counters up, as animations do.
    void step() {
        ++count;
        // Starting from 10000 gives each step a new text while the number keeps five digits, so
        // the amount of text to draw stays about the same.
        for (const auto& t : counters) t->setText(std::to_string(10000 + count));
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const auto& o = movers[i];
            o->setX(std::fmod(o->x() + 1.5, 660) - (o->x() > 640 ? 20 : 0));
        }
    }
};

// A list screen: a header and rows inside a 640 x 940 scroll window, each row a gradient box,
// an 80 x 80 picture shown at 0.75, an HTML name field, a detail field and a badge. Each step
// scrolls 9 units further down (back to the top past the end).
struct ListScene {
    // Ten rows fill the window exactly (10 x 94 = 940), so a list of 10 rows fits whole and a
    // longer one has rows outside the window.
    static constexpr double ROW_HEIGHT = 94;
    static constexpr double VIEW_HEIGHT = 940;
    static constexpr double SCROLL_STEP = 9;

    StagePtr stage = std::make_shared<Stage>(FRAME_WIDTH, FRAME_HEIGHT);
    SpritePtr list = std::make_shared<Sprite>();
    int rows;
    double scroll = 0;

    // Builds row i with its middle at y = 47: the 90 high box starts at 2, the 60 high picture at
    // 17, and the badge is centred on 47. Static, so that another scene can use rows without a
    // list.
    static SpritePtr row(int i) {
        auto r = std::make_shared<Sprite>();
        auto bg = r->addChild(std::make_shared<Shape>());
        Art::gradientBox(bg->graphics(), 10, 2, 620, 90, i % 2 ? 0xFFFFFF : 0xF2F6FF, 0xD8E4F8, 24, 0x9AB0D0);
        // Each row gets pixel data of its own, unlike the shared pictures of FlatScene, so the
        // picture memory grows with the number of rows.
        auto avatar = r->addChild(std::make_shared<Bitmap>(Art::picture(80, i), true));
        avatar->setX(22);
        avatar->setY(17);
        avatar->setScaleX(0.75);
        avatar->setScaleY(0.75);
        auto name = r->addChild(Art::text("Museo Sans Rounded 900", 24, 0x203050, 380, 34));
        name->setHtmlText("<b>Player " + std::to_string(i + 1) + "</b> <font color=\"#E05A00\">Lv " +
                          std::to_string(1 + i % 50) + "</font>");
        name->setX(100);
        name->setY(12);
        auto detail = r->addChild(Art::text("Museo Sans Rounded 500", 18, 0x506080, 380, 28));
        detail->setText(std::to_string(1000 + i * 37) + " points, " + std::to_string(i % 20) + " wins");
        detail->setX(100);
        detail->setY(52);
        auto badge = r->addChild(std::make_shared<Shape>());
        auto& g = badge->graphics();
        g.lineStyle(3, 0xFFFFFF);
        // The gradient's box must match the circle: centre (560, 47) less the radius 28 gives its
        // corner (532, 19), which puts the bright colour in the middle of the badge.
        g.beginGradientFill(GradientType::Radial, {0xFFE060, 0xE08000}, {1, 1}, {0, 255},
                            Matrix::gradientBox(56, 56, 0, 532, 19));
        g.drawCircle(560, 47, 28);
        g.endFill();
        // The place in a list; a caller with another layout sets y again afterwards, as PopupScene
        // does.
        r->setY(i * ROW_HEIGHT);
        return r;
    }

    explicit ListScene(int rowCount) : rows(rowCount) {
        stage->setColor(0xE8EEF8);
        auto header = stage->addChild(std::make_shared<Shape>());
        Art::gradientBox(header->graphics(), 0, 0, 640, 110, 0x3070E0, 0x2050B0, 0, 0x2050B0);
        auto title = stage->addChild(Art::text("Museo Sans Rounded 900", 40, 0xFFFFFF, 640, 60, TextAlign::Center));
        title->setText("Leaderboard");
        title->setY(30);
        stage->addChild(list);
        list->setY(130);
        // All rows are built at once, also those far outside the window, so a long list tests how
        // well hidden rows are passed over.
        for (int i = 0; i < rows; ++i) list->addChild(row(i));
        list->setScrollRect(Rectangle{0, 0, 640, VIEW_HEIGHT});
    }

    void step() {
        // The scroll offset at which the last row touches the window's bottom; 0 when the rows
        // fit. For 300 rows it is 28200 - 940 = 27260.
        const double end = std::max(0.0, rows * ROW_HEIGHT - VIEW_HEIGHT);
        scroll += SCROLL_STEP;
        // The list runs on for a whole window past its end, until it has left the view, and then
        // starts again. With 10 rows the offset goes up to 936, and the next step, 945, is over
        // 940 and becomes 0.
        if (scroll > end + VIEW_HEIGHT) scroll = 0;
        // Only the window moves; the rows keep their positions and contents, so nothing inside the
        // list changes from frame to frame.
        list->setScrollRect(Rectangle{0, scroll, 640, VIEW_HEIGHT});
    }
};

// A reward popup over a dimmed screen: 500 x 600, with a glow and a drop shadow, a title, a
// picture, a message, two buttons and a reward counter. It pops in by scaling up from its
// middle; then each step (when counting) changes the counter.
struct PopupScene {
    // Also read by the benchmark, which splits its frame times at this number into pop-in and
    // counting.
    static constexpr int POP_IN_FRAMES = 12;

    StagePtr stage = std::make_shared<Stage>(FRAME_WIDTH, FRAME_HEIGHT);
    SpritePtr popup = std::make_shared<Sprite>();
    TextFieldPtr counter;
    bool counting;
    int frame = 0;
    int value = 1000;

    static SpritePtr button(const std::string& label, std::uint32_t top, std::uint32_t bottom) {
        auto b = std::make_shared<Sprite>();
        Art::gradientBox(b->graphics(), 0, 0, 200, 70, top, bottom, 30, 0xFFFFFF);
        auto t = b->addChild(Art::text("Museo Sans Rounded 900", 28, 0xFFFFFF, 200, 40, TextAlign::Center));
        t->setText(label);
        t->setY(16);
        b->setButtonMode(true);
        return b;
    }

    explicit PopupScene(bool countEveryFrame) : counting(countEveryFrame) {
        stage->setColor(0x20A7FC);
        // The screen below: a few rows and shapes.
        for (int i = 0; i < 8; ++i) stage->addChild(ListScene::row(i))->setY(120 + i * 110);
        auto dim = stage->addChild(std::make_shared<Shape>());
        dim->graphics().beginFill(0x000000, 0.6);
        dim->graphics().drawRect(0, 0, FRAME_WIDTH, FRAME_HEIGHT);
        dim->graphics().endFill();

        stage->addChild(popup);
        popup->setX(320);
        popup->setY(568);
        auto body = popup->addChild(std::make_shared<Sprite>());
        // Half of 500 x 600 to the left and up, so the popup's origin is the middle of its body
        // and scaling grows it evenly to all sides.
        body->setX(-250);
        body->setY(-300);
        Art::gradientBox(body->graphics(), 0, 0, 500, 600, 0xFFF8E0, 0xFFD890, 48, 0xFFFFFF);
        auto band = body->addChild(std::make_shared<Shape>());
        Art::gradientBox(band->graphics(), 20, 20, 460, 90, 0xFF9030, 0xE05010, 36, 0xFFC080);
        auto title = body->addChild(Art::text("Museo Sans Rounded 900", 40, 0xFFFFFF, 460, 56, TextAlign::Center));
        title->setText("Daily bonus!");
        title->setX(20);
        title->setY(38);
        auto icon = body->addChild(std::make_shared<Bitmap>(Art::picture(128, 3), true));
        icon->setX(186);
        icon->setY(130);
        counter = body->addChild(Art::text("Museo Sans Rounded 900", 52, 0xE05010, 460, 70, TextAlign::Center));
        counter->setText("+" + std::to_string(value));
        counter->setX(20);
        counter->setY(270);
        auto message = body->addChild(Art::text("Museo Sans Rounded 500", 22, 0x604020, 420, 90, TextAlign::Center));
        message->setWordWrap(true);
        message->setText("Come back tomorrow for an even bigger bonus and keep your streak going!");
        message->setX(40);
        message->setY(360);
        auto collect = body->addChild(button("Collect", 0x60D040, 0x30A020));
        collect->setX(30);
        collect->setY(490);
        auto share = body->addChild(button("Share", 0x40A0F0, 0x2070D0));
        share->setX(270);
        share->setY(490);
        // The filters sit on the popup itself and so apply to everything in it: a new counter text
        // or a new scale changes the picture they work from.
        popup->setFilters({std::make_shared<GlowFilter>(0xFFE040, 0.9, 24, 24, 2, 2),
                           std::make_shared<DropShadowFilter>(12, 90, 0x000000, 0.5, 16, 16, 1, 1)});
        // The same 0.2 from which step() starts its curve; change both together or the first step
        // will jump.
        popup->setScaleX(0.2);
        popup->setScaleY(0.2);
    }

    // Turns false after the twelfth step, when the popup has its full size. A benchmark of the
    // settled popup steps until then before it measures.
    bool poppingIn() const { return frame < POP_IN_FRAMES; }

    void step() {
        ++frame;
        if (frame <= POP_IN_FRAMES) {
            const double t = static_cast<double>(frame) / POP_IN_FRAMES;
            // Grows fast at first and slows towards the end: step 1 gives about 0.33, step 6 gives
            // 0.2 + 0.8 x 0.75 = 0.8, and step 12 gives 1.
            const double s = 0.2 + 0.8 * (1 - (1 - t) * (1 - t));
            popup->setScaleX(s);
            popup->setScaleY(s);
            // Pop-in frames leave the counter alone, so its first change comes on step 13.
            return;
        }
        // The value goes up inside the call, so it stands still when counting is off. The first
        // text set here is +1007.
        if (counting) counter->setText("+" + std::to_string(value += 7));
    }
};

// A quiz round: a background, a header with the score and the round, a cover picture, four
// answer buttons, a timer bar that shrinks every frame and counters (the score, the seconds
// left) that change every frame.
struct QuizScene {
    StagePtr stage = std::make_shared<Stage>(FRAME_WIDTH, FRAME_HEIGHT);
    ShapePtr timerBar = std::make_shared<Shape>();
    TextFieldPtr score;
    TextFieldPtr seconds;
    std::vector<SpritePtr> answers;
    int frame = 0;

    QuizScene() {
        stage->setColor(0x101830);
        auto bg = stage->addChild(std::make_shared<Shape>());
        auto& g = bg->graphics();
        g.beginGradientFill(GradientType::Linear, {0x4030A0, 0x102050}, {1, 1}, {0, 255},
                            Matrix::gradientBox(640, 1136, 3.14159265358979 / 2));
        g.drawRect(0, 0, 640, 1136);
        g.endFill();
        auto header = stage->addChild(std::make_shared<Shape>());
        Art::gradientBox(header->graphics(), 0, 0, 640, 100, 0x6040C0, 0x402090, 0, 0x402090);
        score = stage->addChild(Art::text("Museo Sans Rounded 900", 34, 0xFFFFFF, 260, 50));
        score->setX(24);
        score->setY(26);
        score->setText("0 pts");
        auto round = stage->addChild(Art::text("Museo Sans Rounded 700", 28, 0xFFE080, 260, 44, TextAlign::Right));
        round->setX(356);
        round->setY(30);
        round->setText("Round 3 of 7");
        auto cover = stage->addChild(std::make_shared<Bitmap>(Art::picture(300, 5), true));
        cover->setX(170);
        cover->setY(140);
        cover->setScaleX(1);
        cover->setScaleY(1);
        // The bar is drawn once, from x = 0, and later only scaled, so it shrinks towards its left
        // edge, which stays at 40 on the stage.
        stage->addChild(timerBar);
        auto& t = timerBar->graphics();
        t.beginGradientFill(GradientType::Linear, {0x60FF60, 0xFFE040}, {1, 1}, {0, 255},
                            Matrix::gradientBox(560, 24));
        t.drawRoundRect(0, 0, 560, 24, 24);
        t.endFill();
        timerBar->setX(40);
        timerBar->setY(470);
        seconds = stage->addChild(Art::text("Museo Sans Rounded 900", 30, 0xFFFFFF, 120, 40, TextAlign::Center));
        seconds->setX(260);
        seconds->setY(500);
        seconds->setText("10.0");
        const char* titles[] = {"Bohemian Rhapsody", "Hotel California", "Billie Jean", "Smells Like Teen Spirit"};
        for (int i = 0; i < 4; ++i) {
            auto b = stage->addChild(std::make_shared<Sprite>());
            Art::gradientBox(b->graphics(), 0, 0, 560, 100, 0xFFFFFF, 0xD0D8F0, 50, 0x8090C0);
            auto label = b->addChild(Art::text("Museo Sans Rounded 700", 30, 0x202850, 520, 44, TextAlign::Center));
            label->setText(titles[i]);
            label->setX(20);
            label->setY(28);
            b->setX(40);
            // The buttons are 100 high with gaps of 30; the last one runs from 950 to 1050.
            b->setY(560 + i * 130);
            b->setButtonMode(true);
            answers.push_back(b);
        }
    }

    void step() {
        ++frame;
        // The round lasts 600 steps and then stays at 0. At step 150, left is 0.75: the bar is at
        // three quarters, the seconds read 7.5 and the score is 1950 pts.
        const double left = std::max(0.0, 1.0 - frame / 600.0);
        // The floor keeps a sliver of 5.6 units, so the bar never gets a scale of 0.
        timerBar->setScaleX(std::max(0.01, left));
        char text[16];
        // One decimal place changes only about every sixth step, so on many frames this field gets
        // the text it already has; the score below is new on each step.
        std::snprintf(text, sizeof text, "%.1f", 10 * left);
        seconds->setText(text);
        score->setText(std::to_string(frame * 13) + " pts");
    }
};

// Milliseconds since a start.
class Stopwatch {
public:
    // Timing starts where the object is declared, so put it directly before the work to be
    // measured. The steady clock is not disturbed when the system time is set.
    Stopwatch() : _start(std::chrono::steady_clock::now()) {}
    // Reads the time without stopping, so it can be called again for a later reading.
    double ms() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// The median and the largest of a run of frame times.
struct FrameStats {
    // Kept in the order added: the popup benchmark tells pop-in frames from counting frames by
    // their index.
    std::vector<double> times;

    void add(double ms) { times.push_back(ms); }
    double median() const {
        if (times.empty()) return 0;
        // nth_element reorders what it works on, so it gets a copy and the frame order stays
        // intact.
        std::vector<double> t = times;
        std::nth_element(t.begin(), t.begin() + static_cast<long>(t.size() / 2), t.end());
        // With an even count this is the upper of the two middle values, not their mean: 1, 2, 3,
        // 4 gives 3.
        return t[t.size() / 2];
    }
    double max() const { return times.empty() ? 0 : *std::max_element(times.begin(), times.end()); }
};

// Counts 1024 x 1024 bytes to the megabyte, so 1572864 bytes give 1.5.
inline double megabytes(std::uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace qx::bench
