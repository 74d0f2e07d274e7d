#pragma once

#include <string>

#include "chat/ui/BigPictureScreen.h"

namespace qx {

// The viewer of a player's large profile picture, loaded by user id, else by social-network id.
class BigProfilePictureScreen final : public BigPictureScreen {
public:
    BigProfilePictureScreen(const Value& facebookId, const Value& userId, const Value& firstPicture = {},
                            const Value& startRect = {});

    std::string getTrackingName() const override { return "big profile pic"; }
    const std::string& facebookId() const { return _facebookId; }
    const std::string& userId() const { return _userId; }

protected:
    void loadPicture() override;

private:
    std::string _facebookId;
    std::string _userId;
};

}  // namespace qx
