#pragma once
// Calls authored in content that a control makes when something happens to it.
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/scene/describe.h"
#include "platform/scene/object.h"

namespace ka {

/// One call: a named method of a component on the target object, or, without a component type, a message to the
/// object (every component that declares the method answers).
struct ActionCall {
    Ref<Object> target;
    std::string component;  // a registered type name; empty sends a message
    std::string method;
    std::vector<Value> arguments;

    static void describe(Describe<ActionCall>& d);
};

/// What content wires to a control's event instead of C++: calls run in order through the targets' declared
/// methods. An event with a value (a slider's, a text field's) passes it to a call that has no arguments of its
/// own when the method takes one; a call with arguments always uses them. Written in content as a list:
///
///     onClick: [{target: "Canvas/Window", method: close}, {target: "Game", component: Sandbox, method: reset}]
struct ActionList {
    std::vector<ActionCall> calls;

    bool empty() const { return calls.empty(); }
    /// Runs every call; returns how many reached a method.
    int invoke() const;
    int invoke(const Value& argument) const;
};

template <>
struct FieldTraits<ActionList> {
    static Value write(const ActionList& list, WriteStyle style) {
        return FieldTraits<std::vector<ActionCall>>::write(list.calls, style);
    }
    static bool read(ActionList& out, const Value& v, FieldContext& ctx) {
        return FieldTraits<std::vector<ActionCall>>::read(out.calls, v, ctx);
    }
    static void remap(ActionList& list, const RemapTable& table) {
        FieldTraits<std::vector<ActionCall>>::remap(list.calls, table);
    }
};

}  // namespace ka
