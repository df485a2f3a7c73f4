#pragma once
// Plays an animator controller on its object's subtree: keeps the parameters game code sets, the current state and
// its clip time, takes transitions (cross-fading the two clips' values), drives the tracks and fires the clips'
// events as messages to its own object. It runs in the frame's animation phase on game time, or on real time when
// `useUnscaledTime` (interface panels that move while the game is paused). A disabled animator stops where it is.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/content/assets.h"
#include "platform/scene/component.h"

namespace ka {

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;  // times every state's own speed
    bool useUnscaledTime = false;

    static void describe(Describe<Animator>& d);
    void onEnable();
    void onDisable();

    // ---- parameters, by name (unknown names are logged once and ignored) ----
    void SetFloat(std::string name, float value);
    void SetInt(std::string name, int value);
    void SetBool(std::string name, bool value);
    /// A trigger stays set until a transition that tests it is taken, or until it is reset.
    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    float GetFloat(std::string name) const;
    int GetInt(std::string name) const;
    bool GetBool(std::string name) const;

    // ---- states ----
    bool IsInState(std::string name) const;
    /// The current state's name; during a cross-fade, the state being left.
    std::string stateName() const;
    /// Seconds of clip time played in the current state, times its speed; it runs on past the end (and past each loop).
    double stateTime() const { return current_.time; }
    bool inTransition() const { return fading_; }
    /// Jumps to a state at its start, without a cross-fade.
    void Play(std::string state);

    /// Resolves every track's path, component and field again, after the subtree changed.
    void rebind();
    /// Advances by `seconds` of the animator's clock (before `speed`), takes a transition, drives the tracks.
    void advance(float seconds);

private:
    struct Playing {
        int state = -1;
        double time = 0;  // seconds into the clip, not wrapped
    };
    /// Where a track's value goes; one per distinct target across all the controller's clips.
    struct Binding {
        std::string target;
        Ref<Object> object;
        Ref<Component> component;  // empty for the object's own pose
        const FieldInfo* field = nullptr;
        int channel = 0;
        PoseChannel pose = PoseChannel::None;
        bool resolved = false;
    };
    struct Sample {
        float from = 0, to = 0;
        bool hasFrom = false, hasTo = false;
    };

    bool ready();
    void prepare();
    int parameter(std::string_view name, const char* use) const;
    void set(std::string_view name, float value, const char* use);
    float stateSpeed(int state) const;

    // animator_states.cpp
    void advanceState(Playing& p, float seconds);
    void fireEvents(const AnimationClip& clip, double from, double to);
    const AnimatorTransition* chosenTransition() const;
    bool holds(const AnimatorTransition& t) const;
    void take(const AnimatorTransition& t);
    double normalizedTime(const Playing& p) const;

    // animator_tracks.cpp
    void bind();
    bool resolve(Binding& b, const AnimationTrack& track);
    void applyTracks();
    void sampleInto(const Playing& p, bool target);
    void write(Binding& b, float value);

    std::shared_ptr<AnimatorController> prepared_;  // the controller the state below belongs to
    std::vector<float> values_;                     // parameter values, in the controller's order
    Playing current_, next_;
    bool fading_ = false;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    bool bound_ = false;  // tracks are bound on the first frame, once the subtree is complete
    std::vector<Binding> bindings_;
    std::vector<std::vector<int>> trackBindings_;  // per clip, per track: index into bindings_
    std::vector<Sample> samples_;
    mutable std::set<std::string, std::less<>> unknownParameters_;  // each is logged once
};

class ComponentTypes;
/// Adds the Animator to the list of factories.
void registerAnimationComponents(ComponentTypes& types);

}  // namespace ka
