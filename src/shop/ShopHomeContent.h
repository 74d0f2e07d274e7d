#pragma once

#include <string>

#include "core/value/Value.h"
#include "shop/LocalizedModel.h"

namespace qx {

// The sections of the shop's home page as the last shop-home reply gave them, in the server's
// order. Each section has a "type" ("genres": a row of playlists, "sections": a row of
// categories), an "id", a "label" per language, its "data" entries and, for the release rows,
// "nextTimestamp"; the shop screens also read "homePageCount" and "seeAllLink". There is one,
// stored under UNIQUE_ID.
class ShopHomeContent : public LocalizedModel {
public:
    static constexpr const char* UNIQUE_ID = "shopHomeContent";

    explicit ShopHomeContent(std::string id = UNIQUE_ID) : LocalizedModel(std::move(id)) {}

    // The section list itself (not a copy).
    const Value& getHomeSections() const { return sections; }

    // "sections".
    const ModelFields& fields() const override;

    // The section objects of the last reply.
    Value sections = Value::list();
};

}  // namespace qx
