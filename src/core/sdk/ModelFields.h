#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/sdk/ModelField.h"

namespace qx {

// The table of a model class's changeable fields by internal name, chained to its base class's
// table. A model class builds it once, in its fields() override:
//
//   const ModelFields& Song::fields() const {
//       static const ModelFields table = ModelFields::extending(VonoModel::fields())
//           .add("_title", &Song::_title)
//           .add("_tags", &Song::_tags);
//       return table;
//   }
//
// Fields may be texts, numbers, flags, models (std::shared_ptr of a model class), vectors of
// those, or Values (plain objects, lists of mixed items, anything).
class ModelFields {
public:
    // A table without a base (VonoModel's own).
    ModelFields() = default;
    // A table that also finds the fields of base.
    static ModelFields extending(const ModelFields& base) {
        ModelFields table;
        table._base = &base;
        return table;
    }

    // Adds the field `member` under name.
    template <class M, class T>
    ModelFields&& add(std::string name, T M::*member) && {
        _fields.emplace_back(std::move(name), std::make_shared<detail::MemberField<M, T>>(member));
        return std::move(*this);
    }

    // The field of that name, this class's first, then its bases'; null when there is none.
    const ModelField* find(std::string_view name) const {
        for (const auto& [n, f] : _fields)
            if (n == name) return f.get();
        return _base ? _base->find(name) : nullptr;
    }

private:
    const ModelFields* _base = nullptr;
    std::vector<std::pair<std::string, std::shared_ptr<const ModelField>>> _fields;
};

}  // namespace qx
