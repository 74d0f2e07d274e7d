#pragma once

#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace qx {

// The testers' one-line overlay at the top of the screen outside production: app version,
// player id, last refresh time, analytics session suffix and stage width. Made by the screen
// manager by its class name; it takes no touches.
class DebugBar final : public Sprite {
public:
    static constexpr int HEIGHT = 24;
    static constexpr int FONT_SIZE = 20;
    static constexpr const char* FONT = "Helvetica Neue";

    // Builds the field, follows refreshes and logouts and writes the line.
    DebugBar();
    ~DebugBar() override;

    // Whether the class is registered for the screen manager (linking this in registers it).
    static bool registered();
    // The line as shown.
    std::string text() const;
    // The line from its parts (sessionId: the analytics session id, none when unknown).
    static std::string line(const std::string& appVersion, const std::string& userId, double lastRefresh,
                            const std::string& sessionId, int stageWidth);

private:
    void init();
    void listenForRefreshes();
    void update();

    std::shared_ptr<TextField> _field;
    Lifetime _lifetime;
};

}  // namespace qx
