#pragma once
// The field context of content loading: it resolves references authored as text and collects the mistakes of each
// field read. Inside a template, "." is the template's root, "A/B" a path of names from the root and a bare name the
// first object of that name depth first, the root itself first. In a scene the scope is the scene root that holds the
// field, and after it every scene root in order. Template fields name templates.
#include <functional>
#include <string_view>

#include "platform/scene/field_traits.h"
#include "platform/scene/scene.h"

namespace ka {

class ContentFieldContext : public FieldContext {
public:
    using FindTemplate = std::function<Ref<Object>(std::string_view)>;

    /// `sceneRoots` is null inside a template.
    ContentFieldContext(FindTemplate findTemplate, const Scene* sceneRoots)
        : findTemplate_(std::move(findTemplate)), scene_(sceneRoots) {}

    /// The root that "." and paths start from while the next fields are read.
    void setScope(Ref<Object> root) { scope_ = root; }

    Ref<Object> resolveObject(const Value& v) override;
    Ref<Object> resolveTemplate(const Value& v) override;

private:
    FindTemplate findTemplate_;
    const Scene* scene_;
    Ref<Object> scope_;
};

/// The first object named `name` at or below `root`, depth first, `root` itself first.
Object* findDepthFirst(Object& root, std::string_view name);
/// Walks down from `root` by names separated by '/', each a direct child of the one before.
Object* findByPath(Object& root, std::string_view path);

}  // namespace ka
