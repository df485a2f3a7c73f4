/*
 * Runs one animator: the setters write into an array indexed like the controller's parameter list,
 * and advance() moves clip time, ends or starts a cross-fade and drives the tracks. The setters,
 * Play, rebind and advance first go through ready(), which rebuilds the per-controller data when
 * the public `controller` pointer has changed. The const getters cannot rebuild it, so until then
 * they answer from the controller itself. onEnable and onDisable join and leave the scene's
 * AnimationSystem, which calls advance().
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/core/log.h"
#include "platform/scene/object.h"

namespace ka {

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller);
    d.field("speed", &Animator::speed);
    d.field("useUnscaledTime", &Animator::useUnscaledTime);
    d.method("SetFloat", &Animator::SetFloat);
    d.method("SetInt", &Animator::SetInt);
    d.method("SetBool", &Animator::SetBool);
    d.method("SetTrigger", &Animator::SetTrigger);
    d.method("ResetTrigger", &Animator::ResetTrigger);
    d.method("GetFloat", &Animator::GetFloat);
    d.method("GetInt", &Animator::GetInt);
    d.method("GetBool", &Animator::GetBool);
    d.method("IsInState", &Animator::IsInState);
    d.method("StateName", &Animator::stateName);
    d.method("Play", &Animator::Play);
}

void Animator::onEnable() { AnimationSystem::add(*this); }
void Animator::onDisable() { AnimationSystem::remove(*this); }

// The controller can be assigned at any time; its parameters and default state are taken up on first use.
bool Animator::ready() {
    if (controller != prepared_) prepare();
    return controller != nullptr;
}

// Drops every index and value that belongs to the previous controller. With a null controller
// values_ stays empty and the current state stays -1.
void Animator::prepare() {
    prepared_ = controller;
    values_.clear();
    fading_ = false;
    current_ = next_ = Playing{};
    bound_ = false;
    bindings_.clear();
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters) values_.push_back(p.initial);
    current_.state = controller->defaultState;
}

int Animator::parameter(std::string_view name, const char* use) const {
    if (prepared_) {
        const int i = prepared_->findParameter(name);
        if (i >= 0) return i;
    }
    // The set survives a change of controller, so a name is logged once per animator, not once per
    // controller.
    if (unknownParameters_.emplace(name).second)
        logWarning(std::string("Animator on '") + object().name + "': no parameter '" + std::string(name) + "' to " +
                   use + (prepared_ ? " in controller '" + prepared_->name + "'" : " (no controller)"));
    return -1;
}

void Animator::set(std::string_view name, float value, const char* use) {
    ready();
    const int i = parameter(name, use);
    if (i >= 0) values_[size_t(i)] = value;
}

void Animator::SetFloat(std::string name, float value) {
    // NaN and infinity are dropped without a log; the parameter keeps its value.
    if (std::isfinite(value)) set(name, value, "set");
}
void Animator::SetInt(std::string name, int value) { set(name, float(value), "set"); }
void Animator::SetBool(std::string name, bool value) { set(name, value ? 1.0f : 0.0f, "set"); }
void Animator::SetTrigger(std::string name) { set(name, 1, "set"); }
void Animator::ResetTrigger(std::string name) { set(name, 0, "reset"); }

float Animator::GetFloat(std::string name) const {
    if (controller != prepared_) {  // not taken up yet: the controller's initial values
        const int i = controller ? controller->findParameter(name) : -1;
        return i >= 0 ? controller->parameters[size_t(i)].initial : 0.0f;
    }
    const int i = parameter(name, "read");
    return i >= 0 ? values_[size_t(i)] : 0.0f;
}
// Rounds to the nearest whole number, halves away from zero: 2.5 reads as 3.
int Animator::GetInt(std::string name) const { return int(std::lround(GetFloat(std::move(name)))); }
bool Animator::GetBool(std::string name) const { return GetFloat(std::move(name)) > 0.5f; }

bool Animator::IsInState(std::string name) const { return stateName() == name; }

std::string Animator::stateName() const {
    if (!controller) return {};
    const int s = controller == prepared_ ? current_.state : controller->defaultState;
    return s >= 0 && s < int(controller->states.size()) ? controller->states[size_t(s)].name : std::string();
}

void Animator::Play(std::string state) {
    if (!ready()) return;
    const int s = controller->findState(state);
    if (s < 0) {
        logWarning("Animator on '" + object().name + "': no state '" + state + "' in controller '" + controller->name +
                   "'");
        return;
    }
    // Ends a running fade and starts at time 0, even when the state is already the current one.
    // Parameters keep their values.
    fading_ = false;
    current_ = Playing{s, 0};
}

void Animator::rebind() {
    if (ready()) bind();
}

void Animator::advance(float seconds) {
    if (!ready() || !std::isfinite(seconds)) return;
    if (!bound_) bind();
    const std::shared_ptr<AnimatorController> playing = prepared_;  // an event may assign another controller
    const float dt = seconds * speed;
    // Noted before any event can fire: an event may call Play and end the fade. Then neither
    // branch below runs, and no transition is chosen in this call.
    const bool fading = fading_;
    advanceState(current_, dt);
    if (fading && fading_ && prepared_ == playing) advanceState(next_, dt);
    // prepared_ differs only if an event both assigned a controller and called something that runs
    // prepare(), such as a setter. The state then belongs to the new controller, so this call
    // stops.
    if (prepared_ != playing) return;
    if (fading && fading_) {
        // dt already includes `speed`: at speed 2 a fadeDuration_ of 0.5 is over after 0.25
        // seconds. next_ then takes over with the time it has played.
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            fading_ = false;
        }
    } else if (!fading) {
        if (const AnimatorTransition* t = chosenTransition()) take(*t);
    }
    applyTracks();
}

// `state` must be a valid index. A speed of 1.5 with its parameter at 2 gives 3.
float Animator::stateSpeed(int state) const {
    const AnimatorState& s = prepared_->states[size_t(state)];
    return s.speedParameter >= 0 ? s.speed * values_[size_t(s.speedParameter)] : s.speed;
}

void registerAnimationComponents(ComponentTypes& types) { types.add<Animator>("Animator"); }

}  // namespace ka
