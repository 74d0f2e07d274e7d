#pragma once

#include <string>

#include "core/value/Value.h"
#include "platform/display/Sprite.h"
#include "results/IInGameMessageBubble.h"

namespace qx::test {

// A message bubble that keeps what it was made with and its expanded state; 580 x 80 when
// expanded, 120 x 80 collapsed, so taps land by position.
class FakeMessageBubble : public Sprite, public IInGameMessageBubble {
public:
    explicit FakeMessageBubble(Value argument = {}) : argument(std::move(argument)) { draw(); }
    ~FakeMessageBubble() override;

    Value argument;
    bool expanded = true;
    int collapses = 0;

    void collapse() override {
        expanded = false;
        ++collapses;
        draw();
    }
    void expand() override {
        expanded = true;
        draw();
    }
    bool isExpanded() const override { return expanded; }

private:
    void draw() {
        graphics().clear();
        graphics().beginFill(0xFFFFFF);
        graphics().drawRect(0, 0, expanded ? EXPANDED_WIDTH : 120, 80);
        graphics().endFill();
    }
};

}  // namespace qx::test
