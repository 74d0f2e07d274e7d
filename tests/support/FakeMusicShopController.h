#pragma once

#include "server/IMusicShopController.h"

namespace qx::test {

// A catalogue controller that counts its purges. Installed while it lives.
class FakeMusicShopController : public IMusicShopController {
public:
    FakeMusicShopController() { IMusicShopController::install(this); }
    ~FakeMusicShopController() override {
        if (IMusicShopController::installed() == this) IMusicShopController::install(nullptr);
    }
    FakeMusicShopController(const FakeMusicShopController&) = delete;
    FakeMusicShopController& operator=(const FakeMusicShopController&) = delete;

    int purges = 0;

    void purge() override { ++purges; }
};

}  // namespace qx::test
