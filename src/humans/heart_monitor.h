#pragma once
// A bedside monitor that shows the condition of the human whose upper body is in front of its screen: a heart over
// the chest that beats faster as the head's integrity falls to 400 and then slows to a stop while it turns from green
// to red, a scrolling trace with a blip and a beep for each beat, and a flat-line tone once when a human it saw alive
// dies. Bodies and what they wear pass through the screen.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

class HumanController;

namespace heart_key {
constexpr const char* speed = "_Speed";  // beats: half periods of a sine a second
constexpr const char* color = "_Color";
constexpr const char* time = "_Time";  // game time, seconds, for the beat in the picture
}  // namespace heart_key

class HeartMonitor : public Component {
public:
    static constexpr int tracePoints = 11;

    Ref<SpriteRenderer> heartSprite;
    Ref<LineRenderer> lineRenderer;
    Ref<AudioSource> audioSource;      // the beep
    Ref<AudioSource> deadAudioSource;  // the flat-line tone
    Ref<Collider> monitor;             // the device's own collider
    Ref<Object> heart;
    Ref<Object> upperBody;  // the monitored part, none while nobody is in front
    float pulseAddition = 0;
    std::shared_ptr<Material> heartMaterial;
    std::vector<glm::vec2> pulseLine;  // the trace, in the device's local space
    float lastSin = 0;
    bool tick = false;
    bool deadSound = false;
    bool wasAlive = false;

    static void describe(Describe<HeartMonitor>& d);
    void start();
    void update();
    void step();
    void contactBegin(const Contact& contact);
    void PulseUpdate();

    /// The beat speed the heart shows at a head integrity.
    static float speedFor(float integrity);
    /// The heart's colour at a head integrity: green when unhurt, through yellow to red, black when gone.
    static glm::vec4 colorFor(float integrity);

private:
    static constexpr float traceStep = 0.028f;
    static constexpr float traceLeft = -0.12f;
    static constexpr float traceBase = -0.11f;
    static constexpr float blipHeight = 0.05f;
    static constexpr float pulsePeriod = 0.1f;  // seconds of game time per trace point
    static constexpr glm::vec2 senseOffset{0.03868032f, 0};
    static constexpr glm::vec2 senseSize{0.3017821f, 0.3226644f};
    static constexpr const char* upperBodyName = "UpperBody";

    void letThrough(const Ref<Collider>& own, const Ref<Collider>& other);
    std::vector<Ref<Collider>> sensed() const;
    bool findUpperBody(const std::vector<Ref<Collider>>& colliders);
    /// Moves the heart onto the chest, shows the head's condition and watches for death; the beat speed, unless the
    /// body has no head to read.
    std::optional<float> showCondition();
    void beat(float speed);
};

}  // namespace ka
