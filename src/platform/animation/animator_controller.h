#pragma once
// An animator controller, authored in content/animation/<name>.yaml: the parameters game code sets, the states with
// the clip each one plays, and the transitions between them. Many animators share one controller; each keeps its own
// parameter values and current state.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/core/value.h"

namespace ka {

/// What a track drives when it names no component: the object's own local pose, or its active flag.
enum class PoseChannel { None, PositionX, PositionY, PositionZ, Angle, ScaleX, ScaleY, Active };

/// One animated channel of something in the animator's subtree.
struct AnimationTrack {
    std::string path;       // from the animator's object, names joined by "/"; empty: the object itself
    std::string component;  // a component type's name; empty: the object's pose (see `pose`)
    std::string field;      // the declared field, as authored ("color.a", "position.x")
    std::string fieldName;  // the declared field without its channel ("color")
    int channel = 0;        // x, y, z, w or r, g, b, a
    PoseChannel pose = PoseChannel::None;
    AnimationCurve curve;

    /// What the track drives, the same for every clip that drives it: path, component and field.
    std::string target() const { return path + "|" + component + "|" + field; }
};

/// A method called by name on the components of the animator's object when the clip's time passes `time`.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string method;
    std::optional<Value> argument;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
};

enum class ParameterKind { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float initial = 0;  // ints, bools and triggers too: a bool or a set trigger is 1
};

enum class ConditionTest { Greater, Less, Equals, NotEquals, If, IfNot };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionTest test = ConditionTest::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    int clip = -1;            // index into the controller's clips; -1: nothing is animated
    float speed = 1;          // times the clip's own pace
    int speedParameter = -1;  // a float parameter that multiplies the speed, or -1
};

struct AnimatorTransition {
    static constexpr int fromAnyState = -1;

    int from = fromAnyState;  // a state index
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;              // in lengths of the clip: not before this much of it played
    float duration = 0;                         // seconds of cross-fade
};

class AnimatorController {
public:
    static constexpr const char* assetKind = "animator controller";

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in authored order: the first that holds is taken
    int defaultState = 0;

    int findParameter(std::string_view n) const;
    int findState(std::string_view n) const;
    int findClip(std::string_view n) const;
    const AnimationClip* clipOf(int state) const;
};

}  // namespace ka
