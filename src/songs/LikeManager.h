#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ILikeManager.h"
#include "platform/Lifetime.h"

namespace qx {

// The one like manager of the app: the latest query's results and the one receiver waiting
// for them. A reply to a query that a later one replaced is dropped. Liking and unliking keep
// the player's cached profile in step and leave the stored results as they are.
class LikeManager final : public ILikeManager {
public:
    LikeManager();
    ~LikeManager() override;
    LikeManager(const LikeManager&) = delete;
    LikeManager& operator=(const LikeManager&) = delete;

    void setFacebookInterface(std::shared_ptr<IQXFacebook> facebook) override { _facebook = std::move(facebook); }
    void isLiked(const std::vector<std::string>& likeIds, const std::string& userId, QueryOperation query) override;
    void isLikedDataReady(Receiver receiver) override;
    void like(const std::shared_ptr<Object>& likeable, LikeOperation operation) override;
    void unlike(const std::shared_ptr<Object>& likeable, LikeOperation operation) override;

    const std::shared_ptr<IQXFacebook>& facebookInterface() const { return _facebook; }
    const std::shared_ptr<IsLikedSearchResults>& results() const { return _results; }
    bool hasWaitingReceiver() const { return static_cast<bool>(_receiver); }

private:
    void onReply(std::uint64_t query, const std::string& reply);

    std::shared_ptr<IQXFacebook> _facebook;
    std::shared_ptr<IsLikedSearchResults> _results;
    Receiver _receiver;
    std::uint64_t _query = 0;
    Lifetime _lifetime;
};

}  // namespace qx
