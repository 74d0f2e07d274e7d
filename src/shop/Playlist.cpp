#include "shop/Playlist.h"

namespace qx {

const ModelFields& Playlist::fields() const {
    static const ModelFields table = ModelFields::extending(VonoModel::fields()).add("_hidden", &Playlist::_hidden);
    return table;
}

}  // namespace qx
