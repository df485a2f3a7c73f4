// Properties: the object's heat. Each frame the temperature relaxes toward the ambient one; whenever it changed, the
// change shows as glow and frost, may light or put out a fire, and flows through the objects touching this one. A fire
// chars the object and heats it; water puts it out and cools it. Rates are per second of game time.
#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "world/fire_effect.h"
#include "world/global_setting.h"
#include "world/late_bound.h"
#include "world/properties.h"
#include "world/sound_controller.h"

namespace ka {

namespace {

// Relaxation toward the ambient temperature: degrees a second at most, above zero and at or below it.
constexpr float warmRelaxRate = 5;
constexpr float frozenRelaxRate = 0.3f;
constexpr float ambientSnap = 0.01f;  // closer than this is the ambient temperature exactly

// Glow: none up to glowStart degrees, full (maxGlow) glowSpan degrees above it.
constexpr float glowStart = 500;
constexpr float glowSpan = 1200;
constexpr float glowDegreesPerUnit = 400;

// Frost: the lightest frost just below zero, full frost at frostFullAt degrees and below.
constexpr float frostDegreesPerUnit = -30;
constexpr float frostLightest = 0.4f;
constexpr float frostRange = 0.6f;

constexpr float ignitionRise = 150;     // degrees within one frame
constexpr float charPerSecond = 0.02f;  // fully charred after 50 s of fire
constexpr float fireHeatPerSecond = 35;
constexpr float burnPerCall = 0.005f;  // Burn(): a thruster's flame, each physics step
constexpr float relightDelay = 5;      // seconds of frames with temperature changes after a fire is put out

constexpr float contactFlowLimit = 50;  // degrees a second through one contact
constexpr float bodyAverageLimit = 5;   // degrees per change step toward the piece's mean

// A charred object's fire shrinks by this much of its start width a second and goes out below the last.
constexpr float dyingFirePerSecond = 0.1f;
constexpr float dyingFireOut = 0.1f;
constexpr float fireHeightShare = 0.5f;

// Fire sized from the object's picture.
constexpr float fireReferenceArea = 2500;  // (pixels per unit)^2 at which the rules below read as written
constexpr float fireTexelShare = 0.0028828124f;
constexpr float fireRateMin = 1, fireRateMax = 50;
constexpr float fireCountPerRate = 4;
constexpr float fireWidthArea = 512;
constexpr float fireWidthMin = 0.4f, fireWidthMax = 1;
constexpr float fireLightArea = 900;  // pixels at 50 a unit: a crate's face and more burn with the full light

// Contact burns on a body part.
constexpr float burnContactExcess = 400;
constexpr float igniteContactExcess = 800;

// Water.
constexpr float sizzleExcess = 100;    // above ambient: entering water sizzles
constexpr float quenchCeiling = 500;   // entering water brings the temperature down to this at once
constexpr float waterFlowLimit = 300;  // degrees a second toward ambient inside water
constexpr int sizzleClips = 3;

constexpr const char* waterTag = "Water";
constexpr const char* bodyPartType = "HumanController";
constexpr const char* effectsType = "Effects";
constexpr const char* isHeadField = "isHead";
constexpr const char* wearedField = "weared";
constexpr const char* partBurnMethod = "Burn";
constexpr const char* contactBurnMethod = "Burn";
constexpr const char* steamTemplate = "Steam";

Value pointValue(glm::vec2 p) { return Value(Value::Array{Value(p.x), Value(p.y)}); }

}  // namespace

// ---- each frame ---------------------------------------------------------------------------------------------------

void Properties::updateHeat() {
    const float dt = time().deltaTime;
    relaxTowardAmbient(dt);
    if (temperature != lastTemperature) OnTemperatureChanged();
    if (isOnFire) {
        setBurnScale(burnScale() + charPerSecond * dt);
        temperature += fireHeatPerSecond * dt;
    }
    lastTemperature = temperature;
}

void Properties::relaxTowardAmbient(float dt) {
    const float ambient = GlobalSetting::envorimentTemperature;
    const float d = ambient - temperature;
    if (std::fabs(d) > ambientSnap) {
        const float r = temperature > 0 ? warmRelaxRate : frozenRelaxRate;
        temperature += std::clamp(d, -r, r) * dt;
    } else {
        temperature = ambient;
    }
}

void Properties::OnTemperatureChanged() {
    const float dt = time().deltaTime;
    if (canGlow)
        thisMaterial->setFloat(material_key::glow,
                               std::clamp(temperature - glowStart, 0.0f, glowSpan) / glowDegreesPerUnit);

    if (temperature < 0) {
        if (isOnFire) Extinguish();
        thisMaterial->setFloat(material_key::freeze,
                               std::clamp(temperature / frostDegreesPerUnit, 0.0f, frostRange) + frostLightest);
    } else {
        thisMaterial->setFloat(material_key::freeze, 0);
    }

    if (canBurn && temperature - lastTemperature > ignitionRise && burnScale() < 1 && !fireExists() && temperature > 0)
        Ignite();

    if (isOnFire && !fireExists()) isOnFire = false;

    if (canBurn && fireExists() && burnScale() == 1) {
        if (auto effect = thisFire->get<FireEffect>()) {
            effect->startWidth = std::clamp(effect->startWidth - dyingFirePerSecond * dt, 0.0f, 1.0f);
            effect->startHeight = effect->startWidth * fireHeightShare;
            if (effect->startWidth < dyingFireOut) Extinguish();
        }
    }

    exchangeHeat(dt);

    if (wornNow() && isOnFire) Extinguish();

    if (fireTicker > 0) {
        fireTicker -= dt;
    } else {
        fireTicker = 0;
    }

    if (humanController && readBoolField(*humanController, isHeadField)) averageBodyTemperature();
}

void Properties::exchangeHeat(float dt) {
    // A copy: lighting a neighbour may change who touches whom.
    const std::vector<Ref<Properties>> touching = propertiesInCollision;
    for (const Ref<Properties>& ref : touching) {
        Properties* other = ref.get();
        if (!other || other->object().dying()) continue;
        temperature += std::clamp(other->temperature - temperature, -contactFlowLimit, contactFlowLimit) * dt;
        if (isOnFire && !other->isOnFire) other->Ignite();
    }
}

void Properties::averageBodyTemperature() {
    const std::vector<Ref<Properties>> piece = connectedPiece();
    if (piece.empty()) return;
    float sum = 0;
    for (const auto& p : piece) sum += p->temperature;
    const float mean = sum / float(piece.size());
    for (const auto& p : piece)
        p->temperature += std::clamp(mean - p->temperature, -bodyAverageLimit, bodyAverageLimit);
}

// ---- fire ---------------------------------------------------------------------------------------------------------

bool Properties::fireExists() const { return thisFire && !thisFire->dying(); }

bool Properties::wornNow() const { return wearScript && readBoolField(*wearScript, wearedField); }

float Properties::burnScale() const { return thisMaterial ? thisMaterial->getFloat(material_key::burn) : 0.0f; }

void Properties::setBurnScale(float value) {
    if (thisMaterial) thisMaterial->setFloat(material_key::burn, std::clamp(value, 0.0f, 1.0f));
}

void Properties::Ignite() {
    if (!canBurn || fireExists() || isOnFire || wornNow() || burnScale() == 1 || fireTicker != 0) return;
    // Without a fire template or a picture to size it by there is no fire (authoring data).
    if (!GlobalSetting::fireEffect || !spriteRenderer || !spriteRenderer->sprite) return;
    Object& fire = scene().instantiate(GlobalSetting::fireEffect, object().position(), object().angle(), objectRef());
    thisFire = fire.ref();
    sizeFire(fire);
    isOnFire = true;
    if (humanController)
        for (const auto& part : connectedPiece())
            if (part.get() != this) part->Ignite();
    if (Object* holder = takenBy.get())
        if (auto p = holder->get<Properties>()) p->Ignite();
}

void Properties::sizeFire(Object& fire) {
    const Sprite& sprite = *spriteRenderer->sprite;
    const float w = float(sprite.rect.z), h = float(sprite.rect.w), p = sprite.pixelsPerUnit;
    const float density = fireReferenceArea / p / p;
    const int texels = int(w * h * fireTexelShare);
    const float rate = std::clamp(density * float(texels), fireRateMin, fireRateMax);
    const int maxParticles = int(rate * fireCountPerRate);
    const float width = std::clamp(w * h / fireWidthArea * density, fireWidthMin, fireWidthMax);
    if (auto effect = fire.get<FireEffect>()) {
        effect->startWidth = width;
        effect->startHeight = width * fireHeightShare;
        // The light goes by the burning area itself, so that the many small fires of a burning body together
        // light the scene about as much as one large object does.
        effect->lightBySize = std::clamp(w * h / fireLightArea * density, 0.0f, 1.0f);
        effect->fitTo(*spriteRenderer, rate, maxParticles);
    }
}

void Properties::Extinguish() {
    if (!isOnFire || !fireExists()) return;
    fireTicker = relightDelay;
    if (auto effect = thisFire->get<FireEffect>()) {
        effect->Stop();
    } else {
        for (auto& system : thisFire->getAllInChildren<ParticleSystem>()) system->stop();
    }
    isOnFire = false;
    if (humanController)
        for (const auto& part : connectedPiece())
            if (part.get() != this) part->Extinguish();
}

void Properties::Burn() { setBurnScale(burnScale() + burnPerCall); }

void Properties::SetGlowMap() {
    if (!thisMaterial) {
        const auto& source = GlobalSetting::defaultMaterial;
        thisMaterial = source ? source->instance() : std::make_shared<Material>();
    }
    // Every picture is drawn point filtered, the mask too.
    thisMaterial->setTexture(material_key::meltMap, meltMap);
}

void Properties::SlowUpdate() {
    if (isOnFire && humanController) callDeclaredMethod(*humanController, partBurnMethod);
}

std::vector<Ref<Properties>> Properties::connectedPiece() const {
    if (!humanController) return {ref<Properties>()};
    // The piece is the child of the human's root that holds this part. It is found by walking up rather than by the
    // part's piece index, which stops naming the right child once pieces before it are gone.
    const Object* piece = &object();
    while (piece->parentPtr() && findComponentByTypeName(*piece->parentPtr(), bodyPartType)) piece = piece->parentPtr();
    return piece->getAllInChildren<Properties>();
}

// ---- contacts and water -------------------------------------------------------------------------------------------

void Properties::contactHeat(Properties& other, const Contact& contact) {
    Ref<Component> effects = findComponentByTypeName(other.object(), effectsType);
    if (!effects || contact.points.empty()) return;
    const float excess = temperature - other.temperature;
    if (!(excess > burnContactExcess && temperature > 0 && other.temperature > 0 && canGlow)) return;
    if (canBurn) callDeclaredMethod(*effects, contactBurnMethod, {pointValue(contact.points.front().point)});
    if (excess > igniteContactExcess) other.Ignite();
}

bool Properties::isWater(const Collider& other) { return other.object().hasTag(waterTag); }

void Properties::triggerEnter(Collider& other) {
    if (!isWater(other)) return;
    if (temperature - GlobalSetting::envorimentTemperature > sizzleExcess && !isUnderWater) sizzle();
    temperature = std::min(temperature, quenchCeiling);
    isUnderWater = true;
}

void Properties::triggerStay(Collider& other) {
    if (!isWater(other)) return;
    if (isOnFire) Extinguish();
    temperature += std::clamp(GlobalSetting::envorimentTemperature - temperature, -waterFlowLimit, waterFlowLimit) *
                   Clock::fixedDeltaTime;
}

void Properties::triggerExit(Collider& other) {
    if (isWater(other)) isUnderWater = false;
}

void Properties::sizzle() {
    const glm::vec3 at = object().position();
    if (Ref<Object> steam = scene().findTemplate(steamTemplate)) scene().instantiate(*steam, at, 0);
    if (!GlobalSetting::soundEmmiter) return;
    Object* camera = GlobalSetting::mainCamera ? &GlobalSetting::mainCamera->object() : nullptr;
    Ref<SoundController> bank = camera ? camera->get<SoundController>() : Ref<SoundController>();
    if (!bank || bank->fastBurn.size() < size_t(sizzleClips)) {
        logError("The main camera's SoundController needs three sizzle clips in fastBurn");
        return;
    }
    Object& emitter = scene().instantiate(GlobalSetting::soundEmmiter, at, object().angle());
    if (auto source = emitter.get<AudioSource>())
        source->PlayOneShot(bank->fastBurn[size_t(random().range(0, sizzleClips))], 1);
}

}  // namespace ka
