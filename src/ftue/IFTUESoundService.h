#pragma once

namespace qx {

// The onboarding's soundtrack, one service per onboarding machine.
class IFTUESoundService {
public:
    virtual ~IFTUESoundService() = default;
};

}  // namespace qx
