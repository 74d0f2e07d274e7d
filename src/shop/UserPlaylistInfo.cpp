#include "shop/UserPlaylistInfo.h"

#include "quiz/Genre.h"

namespace qx {

UserPlaylistInfoPtr UserPlaylistInfo::createFromOwnedGenre(const Genre& genre) {
    return std::make_shared<UserPlaylistInfo>(genre.getId(), genre.getXp(), genre.isActivated());
}

}  // namespace qx
