#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shop/LocalizedModel.h"

namespace qx {

class MusicShopCategory;
using MusicShopCategoryPtr = std::shared_ptr<MusicShopCategory>;

// A node of the shop's category tree: a label per language, a colour and the child categories.
class MusicShopCategory : public LocalizedModel {
public:
    // The client-made root; its children are the top-level categories.
    static constexpr const char* ROOT_ID = "root";
    // Every shop playlist, by name.
    static constexpr const char* ALL_ID = "all";
    // The playlists of the selected region.
    static constexpr const char* LOCAL_ID = "local";
    // The saved playlists.
    static constexpr const char* SAVED_LIST_ID = "freeTrials";
    // The shop-home rows of new releases and of re-releases.
    static constexpr const char* NEW_RELEASES_ID = "NewReleases";
    static constexpr const char* RE_RELEASES_ID = "Rereleases";

    using LocalizedModel::LocalizedModel;

    // The colour as 0xRRGGBB.
    std::uint32_t color() const { return _color; }
    // The label in the current language, else in English; none when it has neither.
    std::optional<std::string> label() const;
    // A copy of the child list.
    std::vector<MusicShopCategoryPtr> children() const { return _children; }

    // "_color", "_label" (an object of language code to text) and "_children".
    const ModelFields& fields() const override;

private:
    std::uint32_t _color = 0;
    Value _label = Value::object();
    std::vector<MusicShopCategoryPtr> _children;
};

}  // namespace qx
