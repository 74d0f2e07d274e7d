#pragma once

#include "server/ISuggestedOpponentService.h"

namespace qx::test {

// Counts the rebuilds of the suggestions. Installed while it lives.
class FakeSuggestedOpponentService : public ISuggestedOpponentService {
public:
    FakeSuggestedOpponentService() { ISuggestedOpponentService::install(this); }
    ~FakeSuggestedOpponentService() override;
    FakeSuggestedOpponentService(const FakeSuggestedOpponentService&) = delete;
    FakeSuggestedOpponentService& operator=(const FakeSuggestedOpponentService&) = delete;

    void refresh() override { ++refreshes; }

    int refreshes = 0;
};

}  // namespace qx::test
