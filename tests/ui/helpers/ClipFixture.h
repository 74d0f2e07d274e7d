/*
 * Gives UI tests a stage, a pointer and ready-made clips. Builders draw a filled rectangle,
 * because the pointer needs something to hit, and normally add the object to the stage; the
 * pointer methods then send presses, moves and releases in stage coordinates.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/CoreFixture.h"
#include "ui/UIUtils.h"

namespace qx::test {

// A stage with the pointer at hand, and editor-like clips made in code.
class ClipFixture : public CoreFixture {
protected:
    // The stage member is initialised before this body runs, so UIUtils receives a finished stage.
    ClipFixture() {
        UIUtils::setStage(stage);
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
    }

    // A 100 x 50 clip at (x, y) on the stage with frames, labelled as given (label, frame).
    std::shared_ptr<MovieClip> clip(int frames, const std::vector<std::pair<std::string, int>>& labels = {},
                                    double x = 0, double y = 0, bool onStage = true) {
        auto c = std::make_shared<MovieClip>();
        c->setTotalFrames(frames);
        for (const auto& [name, frame] : labels) c->addFrameLabel(name, frame);
        c->graphics().beginFill(0x336699);
        c->graphics().drawRect(0, 0, 100, 50);
        c->graphics().endFill();
        c->setX(x);
        c->setY(y);
        // With onStage false the clip is only returned, for tests that set it up before it
        // arrives.
        if (onStage) stage->addChild(c);
        return c;
    }
    std::shared_ptr<MovieClip> labelledClip(double x = 0, double y = 0, bool onStage = true) {
        return clip(3, {{"normal", 1}, {"clicked", 2}, {"disabled", 3}}, x, y, onStage);
    }
    // Goes straight onto the stage; a test that wants another parent has to take it off first.
    std::shared_ptr<Sprite> box(double x, double y, double w = 100, double h = 50) {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0x999999);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        stage->addChild(s);
        return s;
    }

    void press(double x, double y) { stage->pointerDown({x, y}); }
    void release(double x, double y) { stage->pointerUp({x, y}); }
    void move(double x, double y) { stage->pointerMove({x, y}); }
    // No move comes between press and release, so slide-off handling isn't involved.
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    // Finds the text anywhere within a captured console line, so a fragment of the message is
    // enough.
    bool logged(const std::string& part) const {
        for (const auto& line : console)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
};

}  // namespace qx::test
