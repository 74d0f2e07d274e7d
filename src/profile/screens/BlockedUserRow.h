#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "server/OpponentDetails.h"

namespace qx {

// One blocked player of the blocked-users list, 640 x 112: name, the offline light, how long
// ago the player was last connected and the picture. Tinted while pressed.
class BlockedUserRow : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "profile_BlockedUserRow";
    static constexpr double ROW_WIDTH = 640;
    static constexpr double ROW_HEIGHT = 112;

    // With load false the row only measures: no picture is asked for.
    explicit BlockedUserRow(OpponentDetailsPtr player, bool load = true);
    ~BlockedUserRow() override;

    const OpponentDetailsPtr& player() const { return _player; }
    const MovieClipPtr& art() const { return _art; }
    // Forgets the player and drops a picture still on its way.
    void release();

private:
    OpponentDetailsPtr _player;
    MovieClipPtr _art;
    Lifetime _life;
};

}  // namespace qx
