/*
 * Watches the box in front of the device and latches on to one upper body, then reads that human's
 * head to drive the heart picture, the beep and the flat-line tone. update() does the sensing and
 * turns the head's integrity into a beat speed for beat(), which leaves a blip height in
 * pulseAddition. PulseUpdate() runs on its own timer and moves that height into the scrolling
 * trace, so the two share pulseAddition. step() and contactBegin() work apart from this and keep
 * bodies and worn items from colliding with the device.
 */
#include "humans/heart_monitor.h"

#include <algorithm>
#include <cmath>

#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/medical_item.h"
#include "humans/wear.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

namespace {

constexpr glm::vec4 hidden{1, 1, 1, 0};
constexpr glm::vec4 shown{1, 1, 1, 1};
constexpr const char* ragdollTag = "Ragdoll";

// Hue, saturation and value, each 0..1, to red, green and blue.
glm::vec3 fromHsv(float h, float s, float v) {
    const float sector = std::fmod(h * 6.0f, 6.0f);
    const float c = v * s;
    // The second strongest channel climbs and falls over each pair of sectors: at sector 0.5 it is
    // half of c, at 1 it equals c, at 1.5 it is half again.
    const float x = c * (1 - std::abs(std::fmod(sector, 2.0f) - 1));
    glm::vec3 rgb;
    if (sector < 1)
        rgb = {c, x, 0};
    else if (sector < 2)
        rgb = {x, c, 0};
    else if (sector < 3)
        rgb = {0, c, x};
    else if (sector < 4)
        rgb = {0, x, c};
    else if (sector < 5)
        rgb = {x, 0, c};
    else
        rgb = {c, 0, x};
    // Lifting all three channels by v - c brings the strongest one up to v.
    return rgb + glm::vec3(v - c);
}

}  // namespace

void HeartMonitor::describe(Describe<HeartMonitor>& d) {
    d.field("heartSprite", &HeartMonitor::heartSprite)
        .field("lineRenderer", &HeartMonitor::lineRenderer)
        .field("audioSource", &HeartMonitor::audioSource)
        .field("deadAudioSource", &HeartMonitor::deadAudioSource)
        .field("monitor", &HeartMonitor::monitor)
        .field("heart", &HeartMonitor::heart)
        .field("upperBody", &HeartMonitor::upperBody)
        .field("pulseAddition", &HeartMonitor::pulseAddition)
        .field("pulseLine", &HeartMonitor::pulseLine)
        .field("lastSin", &HeartMonitor::lastSin)
        .field("tick", &HeartMonitor::tick)
        .field("deadSound", &HeartMonitor::deadSound)
        .field("wasAlive", &HeartMonitor::wasAlive);
    // start() schedules the method by this same string, so the two have to change together.
    d.method("PulseUpdate", &HeartMonitor::PulseUpdate);
}

float HeartMonitor::speedFor(float integrity) {
    // The two branches meet at 7 when integrity is 400. Above it, 600 gives 2 + 0.5 * 5 = 4.5, and
    // 800 or more gives the resting 2. Below it, 200 gives 3.5 and 0 gives 0, a heart that stands
    // still.
    if (integrity > 400) return 2 + (2 - std::clamp(integrity, 0.0f, 800.0f) / 400) * 5;
    return 7 - (1 - std::clamp(integrity, 0.0f, 400.0f) / 400) * 7;
}

glm::vec4 HeartMonitor::colorFor(float integrity) {
    if (integrity == 0) return {0, 0, 0, 1};
    constexpr float degreesPerIntegrity = 0.116f;  // 116 degrees (green) at 1000 and above
    // At 500 the hue is 58 degrees, nearly yellow: red 0.8, green about 0.77.
    return glm::vec4(fromHsv(std::clamp(integrity, 0.0f, 1000.0f) * degreesPerIntegrity / 360, 1, 0.8f), 1);
}

void HeartMonitor::start() {
    if (heartSprite) {
        // Its own instance, so that two monitors show two hearts.
        if (heartSprite->material) heartSprite->material = heartSprite->material->instance();
        // showCondition() writes through this pointer; a sprite without a material leaves it null
        // and those writes are skipped.
        heartMaterial = heartSprite->material;
    }
    pulseLine.clear();
    for (int i = 0; i < tracePoints; ++i) pulseLine.push_back({float(i) * traceStep + traceLeft, traceBase});
    invokeRepeating("PulseUpdate", 0, pulsePeriod);
}

void HeartMonitor::PulseUpdate() {
    // The shift below indexes tracePoints entries, so a trace of another length is left alone.
    if (pulseLine.size() != size_t(tracePoints)) return;
    for (int i = 0; i + 1 < tracePoints; ++i) pulseLine[size_t(i)].y = pulseLine[size_t(i) + 1].y;
    glm::vec2& newest = pulseLine.back();
    // The shift has not touched the last point, so it still holds the previous tick's height. If
    // that was a blip, the height is spent and the point falls back to the base line.
    if (newest.y != traceBase) pulseAddition = 0;  // a blip lasts one point
    newest.y = pulseAddition + traceBase;
}

void HeartMonitor::update() {
    const float timeScale = scene().timeScale();
    if (audioSource) audioSource->pitch = timeScale;
    if (deadAudioSource) deadAudioSource->pitch = timeScale;
    if (lineRenderer) {
        lineRenderer->useWorldSpace = true;
        lineRenderer->points.clear();
        for (const glm::vec2& p : pulseLine) lineRenderer->points.push_back(object().transformPoint(p));
    }

    const std::vector<Ref<Collider>> colliders = sensed();
    if (!upperBody) {
        if (heartSprite) heartSprite->color = hidden;
        // A body found here is only remembered; its condition is shown from the next frame on.
        findUpperBody(colliders);
        return;
    }
    if (heartSprite) heartSprite->color = shown;
    // The latched body is kept while one of its colliders is sensed, even if another human steps
    // in.
    const bool stillThere = std::any_of(colliders.begin(), colliders.end(),
                                        [&](const Ref<Collider>& c) { return &c->object() == upperBody.get(); });
    if (!stillThere) {
        upperBody = {};
        // Without this reset a dead newcomer would inherit the previous body's wasAlive and set
        // off the tone.
        deadSound = wasAlive = false;
        if (!findUpperBody(colliders)) return;
    }
    if (const std::optional<float> speed = showCondition()) beat(*speed);
}

std::vector<Ref<Collider>> HeartMonitor::sensed() const {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return {};
    return physics->overlapBox(object().position2() + senseOffset, senseSize, 0);
}

bool HeartMonitor::findUpperBody(const std::vector<Ref<Collider>>& colliders) {
    // Both the name and the component must match, and with several candidates the last one wins.
    for (const Ref<Collider>& c : colliders)
        if (c->object().name == upperBodyName && c->object().get<HumanController>()) upperBody = c->object().ref();
    return bool(upperBody);
}

std::optional<float> HeartMonitor::showCondition() {
    Object& body = *upperBody;
    if (heart) {
        heart->setPosition(body.position());
        heart->setAngle(body.angle());
        heart->setLocalScale(body.localScale());
    }
    const Ref<HumanController> part = body.get<HumanController>();
    const Ref<Head> head = part ? part->headScript : Ref<Head>();
    if (!head) return {};
    const float integrity = head->integrity;
    const float speed = speedFor(integrity);
    if (heartMaterial) {
        heartMaterial->setFloat(heart_key::speed, speed);
        heartMaterial->setColor(heart_key::color, colorFor(integrity));
        heartMaterial->setFloat(heart_key::time, float(time().time));
    }
    const Ref<HumanController> headPart = head->humanController;
    if (!headPart) return speed;
    // The head part's health decides between life and death here, while integrity drives only the
    // speed and colour.
    if (headPart->health != 0) {
        wasAlive = true;
        if (deadAudioSource) deadAudioSource->Stop();
        deadSound = false;
    } else if (wasAlive && !deadSound) {
        // wasAlive keeps the tone from sounding for a body that arrived dead, and deadSound keeps
        // it from restarting on each later frame.
        if (deadAudioSource) deadAudioSource->Play();
        deadSound = true;
    }
    return speed;
}

void HeartMonitor::beat(float speed) {
    // The absolute sine touches zero every pi / speed seconds, about 1.57 s at speed 2 and 0.45 s
    // at speed 7. The beep falls on the first frame in which it rises again; falling arms tick, so
    // one rise gives one beep.
    const float s = std::abs(std::sin(float(time().time) * speed - 3));
    if (s <= lastSin) {
        tick = true;
        pulseAddition = 0;
    } else if (tick && scene().timeScale() != 0) {
        if (audioSource) audioSource->Play();
        tick = false;
        pulseAddition = blipHeight;
    }
    lastSin = s;
}

void HeartMonitor::step() {
    // A body already overlapping the device when a step begins would be shoved out before its contact is reported:
    // such pairs are let through at once, by the same rule as a contact that begins.
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics || !monitor) return;
    // Pairs already ignored are skipped, so a body resting in the device is not registered again
    // at each step.
    for (const Ref<Collider>& other : physics->overlapCollider(*monitor))
        if (!physics->isIgnoring(*monitor, *other)) letThrough(monitor, other);
}

void HeartMonitor::contactBegin(const Contact& contact) {
    if (monitor && contact.collider == monitor && contact.otherCollider) letThrough(monitor, contact.otherCollider);
}

void HeartMonitor::letThrough(const Ref<Collider>& own, const Ref<Collider>& other) {
    const Object& body = other->object();
    if (!body.hasTag(ragdollTag) && !body.get<Wear>() && !body.get<Splint>() && !body.get<Bandage>()) return;
    // Bodies and what they wear pass through the screen from now on.
    if (const Ref<Properties> properties = get<Properties>()) properties->AddCollidersIgnore(own, other);
}

}  // namespace ka
