/*
 * Finds objects and templates from the text an author wrote. resolveObject picks a search by the
 * form of the text and tries the current scope before the scene's roots; failures are reported
 * through fail and give an empty reference.
 */
#include "platform/content/content_references.h"

namespace ka {

Object* findDepthFirst(Object& root, std::string_view name) {
    if (root.name == name) return &root;
    for (Object* child : root.childPtrs())
        if (Object* found = findDepthFirst(*child, name)) return found;
    return nullptr;
}

// An empty path gives the root itself. Among siblings of the same name the first is taken with no
// going back: if two children are called "A" and just the second holds "B", "A/B" finds nothing.
Object* findByPath(Object& root, std::string_view path) {
    Object* at = &root;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        Object* next = nullptr;
        for (Object* child : at->childPtrs())
            if (child->name == head) {
                next = child;
                break;
            }
        at = next;
        // For "A/B/C" this leaves "B/C", then "C", then an empty path that ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

Ref<Object> ContentFieldContext::resolveObject(const Value& v) {
    if (!v.isString() || v.asString().empty()) {
        fail("expected the name or path of an object");
        return {};
    }
    const std::string& text = v.asString();
    Object* scope = scope_.get();
    Object* found = nullptr;
    if (text == ".") {
        found = scope;
    } else if (text.find('/') != std::string::npos) {
        if (scope) found = findByPath(*scope, text);
        if (!found && scene_) {
            // From the scene: the first part names a root.
            const std::string_view head = std::string_view(text).substr(0, text.find('/'));
            // The root's name and its slash are cut off, so "Crate/Lid" looks for "Lid" below the
            // root "Crate". If that fails, later roots of the same name are tried.
            for (const auto& r : scene_->roots())
                if (!found && r->name == head) found = findByPath(*r, std::string_view(text).substr(head.size() + 1));
        }
    } else {
        // Searching the scope first lets a nearby object win over one of the same name elsewhere.
        if (scope) found = findDepthFirst(*scope, text);
        if (scene_)
            for (const auto& r : scene_->roots())
                if (!found) found = findDepthFirst(*r, text);
    }
    if (!found) {
        fail("no object '" + text + "' here");
        return {};
    }
    return found->ref();
}

Ref<Object> ContentFieldContext::resolveTemplate(const Value& v) {
    if (!v.isString() || v.asString().empty()) {
        fail("expected a template's name");
        return {};
    }
    if (auto t = findTemplate_(v.asString())) return t;
    fail("no template named '" + v.asString() + "'");
    return {};
}

}  // namespace ka
