#pragma once

#include <string>
#include <vector>

#include "core/async/Future.h"
#include "ui/IFourthSlotRecoController.h"

namespace qx::test {

// Records each report as "FourthSlotRecoController.getNext:<action>,<playlist id>[,<numCorrect>]"
// (numCorrect only when given) and answers with a completed future of null. Installed while it
// lives.
class FakeFourthSlotRecoController : public IFourthSlotRecoController {
public:
    FakeFourthSlotRecoController() { IFourthSlotRecoController::install(this); }
    ~FakeFourthSlotRecoController() override;
    FakeFourthSlotRecoController(const FakeFourthSlotRecoController&) = delete;
    FakeFourthSlotRecoController& operator=(const FakeFourthSlotRecoController&) = delete;

    FuturePtr getNext(const std::string& action, const std::string& playlistId, int numCorrect) override {
        calls.push_back("FourthSlotRecoController.getNext:" + action + "," + playlistId +
                        (numCorrect == -1 ? std::string() : "," + std::to_string(numCorrect)));
        return Future::completed();
    }

    std::vector<std::string> calls;
};

}  // namespace qx::test
