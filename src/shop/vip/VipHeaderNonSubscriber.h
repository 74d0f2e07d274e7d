#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"

namespace qx {

// The header of the VIP tab for a VIP without an active subscription: the player's picture in
// its VIP border, "YOU_ARE_A_VIP_DESC" and the time left, rewritten on every tick of the VIP
// clock while the header is on the display. Holds the children of the clip LINKAGE_NAME.
class VipHeaderNonSubscriber : public MovieClip {
public:
    static constexpr const char* LINKAGE_NAME = "YouAreVipNonSubscriber";

    explicit VipHeaderNonSubscriber(std::string source);
    // A header holding the art's children, its texts written.
    static std::shared_ptr<VipHeaderNonSubscriber> create(const std::string& source);

    const std::string& source() const { return _source; }
    // Whether it follows the clock now.
    bool isListening() const { return _clock.connected(); }

private:
    void writeTimeLeft();

    std::string _source;
    ScopedConnection _clock;
    Lifetime _life;
};

}  // namespace qx
