#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/InstalledSlot.h"

namespace qx {

class IQXFacebook;
class IsLikedSearchResults;
class Object;

// The player's likes of songs, reached through the game object, which hands in the server
// operation each call uses. The manager the game object makes installs itself.
class ILikeManager {
public:
    // Hands the reply text, or the failure's text, of one like query.
    using ReplyHandler = std::function<void(const std::string& reply)>;
    using FailureHandler = std::function<void(const std::string& failure)>;
    // Posts one query: the asked player, the like ids in order, the two handlers.
    using QueryOperation = std::function<void(const std::string& userId, const std::vector<std::string>& likeIds,
                                              ReplyHandler onReply, FailureHandler onFailure)>;
    // Posts a like or an unlike of the like ids.
    using LikeOperation = std::function<void(const std::vector<std::string>& likeIds)>;
    using Receiver = std::function<void(const std::shared_ptr<IsLikedSearchResults>&)>;

    virtual ~ILikeManager() = default;

    // The social-network service, given once at creation.
    virtual void setFacebookInterface(std::shared_ptr<IQXFacebook> facebook) = 0;
    // Starts a query about the like ids for userId; it replaces any earlier one.
    virtual void isLiked(const std::vector<std::string>& likeIds, const std::string& userId, QueryOperation query) = 0;
    // Hands the latest query's results to receiver: at once when they are there, else when the
    // query answers; a later receiver replaces one still waiting.
    virtual void isLikedDataReady(Receiver receiver) = 0;
    // The likeable object (a song) liked or unliked for the player.
    virtual void like(const std::shared_ptr<Object>& likeable, LikeOperation operation) = 0;
    virtual void unlike(const std::shared_ptr<Object>& likeable, LikeOperation operation) = 0;

    static ILikeManager* installed() { return InstalledSlot<ILikeManager>::get(); }
    static void install(ILikeManager* manager) { InstalledSlot<ILikeManager>::set(manager); }
};

}  // namespace qx
