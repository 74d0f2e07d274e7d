#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx {

// What a class tells about itself at run time: its names, whether it takes new keys, and its
// properties in declaration order.
class ClassDescription {
public:
    enum class Access { ReadWrite, ReadOnly, WriteOnly, Field };

    // One property: its name, declared type name, access and "TypeHint" annotation (if any).
    struct Property {
        std::string name;
        std::string type;
        Access access = Access::Field;
        std::string typeHint;
    };

    std::string fullName;
    std::string shortName;
    bool isDynamic = false;
    std::vector<Property> properties;

    // The accessor named name (read-write or read-only) first, then the plain field; null if none.
    const Property* find(std::string_view name) const {
        for (const auto& p : properties)
            if (p.name == name && (p.access == Access::ReadWrite || p.access == Access::ReadOnly)) return &p;
        for (const auto& p : properties)
            if (p.name == name && p.access == Access::Field) return &p;
        return nullptr;
    }
    // The names of the read-write properties, then those of the plain fields.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& p : properties)
            if (p.access == Access::ReadWrite) out.push_back(p.name);
        for (const auto& p : properties)
            if (p.access == Access::Field) out.push_back(p.name);
        return out;
    }
};

}  // namespace qx
