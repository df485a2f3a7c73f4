#pragma once
// Named assets (sprites, physics materials, sounds, ...) shared by every scene. A field that holds
// std::shared_ptr<T> of an asset type is authored by the asset's name; a mistyped name is an error.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/field_traits.h"

namespace ka {

template <class T>
class AssetLibrary {
public:
    std::shared_ptr<T> find(std::string_view name) const {
        auto it = items_.find(name);
        return it == items_.end() ? nullptr : it->second;
    }
    void add(std::string name, std::shared_ptr<T> item) {
        item->name = name;
        items_[std::move(name)] = std::move(item);
    }
    void clear() { items_.clear(); }
    std::vector<std::shared_ptr<T>> all() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& [k, v] : items_) out.push_back(v);
        return out;
    }
    size_t size() const { return items_.size(); }

private:
    std::map<std::string, std::shared_ptr<T>, std::less<>> items_;
};

template <class T>
AssetLibrary<T>& assets() {
    static AssetLibrary<T> library;
    return library;
}

/// Asset types say what they are called in messages: `static constexpr const char* assetKind = "sprite";`
template <class T>
concept Asset = requires {
    { T::assetKind } -> std::convertible_to<const char*>;
    requires std::is_same_v<decltype(std::declval<T&>().name), std::string>;
};

template <Asset T>
struct FieldTraits<std::shared_ptr<T>> {
    static Value write(const std::shared_ptr<T>& a, WriteStyle style) {
        if (style == WriteStyle::Stored) {
            Value o = Value::object();
            o.set("instanceID", 0);
            return o;
        }
        return a ? Value(a->name) : Value();
    }
    static bool read(std::shared_ptr<T>& out, const Value& v, FieldContext& ctx) {
        if (v.isNull() || (v.isString() && v.asString().empty())) return out = nullptr, true;
        if (!v.isString()) {
            ctx.fail(std::string("expected the name of a ") + T::assetKind);
            return false;
        }
        auto a = assets<T>().find(v.asString());
        if (!a) {
            ctx.fail(std::string("no ") + T::assetKind + " named '" + v.asString() + "'");
            return false;
        }
        out = std::move(a);
        return true;
    }
};

}  // namespace ka
