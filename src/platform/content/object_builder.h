#pragma once
// Builds objects from descriptions in two passes: first every object and component of a template or scene, then every
// field, so that a reference may point anywhere in it. References authored as text resolve inside the template (or
// scene) being built: "." is its root, "A/B" a path from the root, a bare name the first object of that name depth
// first, the root itself first (in a scene, every root is searched too). Template fields resolve by template name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_errors.h"
#include "platform/content/object_description.h"
#include "platform/scene/scene.h"

namespace ka {

/// Where instances come from.
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    /// The template named by an instance, completely built; nothing (with the mistake reported) when there is none.
    virtual Ref<Object> instanceSource(const Authored& name, const std::string& objectPath, ContentErrors& errors) = 0;
    /// A template by name for Template fields, built or not yet.
    virtual Ref<Object> findTemplate(std::string_view name) const = 0;
};

class ObjectBuilder {
public:
    enum class Scope { Template, Scene };

    /// `root` is the template being built (for Scope::Template); in a scene each root is its own.
    ObjectBuilder(Scene& scene, TemplateSource& templates, Scope scope, Ref<Object> root, ContentErrors& errors);

    /// Applies a description onto an object: a fresh one, a template root, or the copy made for an instance, whose
    /// components and children the description then overrides.
    void build(Object& target, const ObjectDescription& desc, const std::string& path);
    /// A new scene root (a plain object or an instance) built from a description; nullptr when it could not be made.
    Object* createRoot(const ObjectDescription& desc, const std::string& path);
    /// The second pass: reads every field gathered by build(). The descriptions must still be alive.
    void readFields();

private:
    struct Pending {
        Ref<Component> component;
        const ComponentDescription* desc;
        std::string path;
    };

    Object* createChild(Object* parent, const ObjectDescription& desc, const std::string& path);
    void applyPose(Object& target, const ObjectDescription& desc, const std::string& path);
    void applyComponents(Object& target, const ObjectDescription& desc, const std::string& path);
    void applyChildren(Object& target, const ObjectDescription& desc, const std::string& path);

    Scene& scene_;
    TemplateSource& templates_;
    Scope scope_;
    Ref<Object> root_;
    ContentErrors& errors_;
    std::vector<Pending> pending_;
};

}  // namespace ka
