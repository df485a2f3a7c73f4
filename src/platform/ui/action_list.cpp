/*
 * Runs the calls that content attached to a control's event. Both forms of invoke go through
 * `calls` in order and hand each one to run, which checks the target and then either sends it a
 * message or finds a component's method by name and argument count. A call that returns false does
 * not stop the ones after it.
 */
#include "platform/ui/action_list.h"

#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace ka {

void ActionCall::describe(Describe<ActionCall>& d) {
    d.field("target", &ActionCall::target);
    d.field("component", &ActionCall::component);
    d.field("method", &ActionCall::method);
    d.field("arguments", &ActionCall::arguments);
}

namespace {

const MethodInfo* methodOf(const Component& c, const std::string& name, int arity) {
    for (const auto& m : c.type().methods)
        if (m.name == name && m.arity == arity) return &m;
    return nullptr;
}

/// One call; `argument` is the event's value, or null for an event without one.
bool run(const ActionCall& call, const Value* argument) {
    Object* target = call.target.get();
    if (!target || target->destroyed()) {
        logError("Action '" + call.method + "' has no target");
        return false;
    }
    // The event's value is used only when the call has no arguments of its own. The one-argument
    // form is tried first, and the form without arguments is the fallback.
    const bool passValue = argument && call.arguments.empty();
    if (call.component.empty()) {
        if (passValue && target->sendMessage(call.method, {*argument}) > 0) return true;
        return target->sendMessageRequired(call.method, call.arguments) > 0;
    }
    for (const auto& c : target->components()) {
        if (c->type().name != call.component) continue;
        if (passValue)
            if (const MethodInfo* m = methodOf(*c, call.method, 1))
                return target->scene().invokeMethod(*c, *m, {*argument});
        if (const MethodInfo* m = methodOf(*c, call.method, int(call.arguments.size())))
            return target->scene().invokeMethod(*c, *m, call.arguments);
        // The first component of the named type decides; a second one of the same type is not
        // tried.
        break;
    }
    logError("Action: no " + call.component + "." + call.method + " on '" + target->name + "'");
    return false;
}

}  // namespace

int ActionList::invoke() const {
    int reached = 0;
    // This counts calls, not components: a message answered by three components adds 1.
    for (const ActionCall& call : calls) reached += run(call, nullptr) ? 1 : 0;
    return reached;
}

int ActionList::invoke(const Value& argument) const {
    int reached = 0;
    for (const ActionCall& call : calls) reached += run(call, &argument) ? 1 : 0;
    return reached;
}

}  // namespace ka
