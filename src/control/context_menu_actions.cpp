// The context menu's switches: welding, following, freezing, gravity, collisions, fire, activation, clothes,
// animations and the machines' brakes and engines.
#include <algorithm>

#include "control/camera_movement_for_phone.h"
#include "control/context_menu.h"
#include "control/late_calls.h"
#include "control/save_dialog.h"
#include "control/save_system.h"
#include "humans/human_controller.h"
#include "humans/wear.h"
#include "interface/open_confirmation.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "world/auto_mass.h"
#include "world/global_setting.h"
#include "world/properties.h"
#include "world/rigid_body_data.h"

namespace ka {

namespace {

constexpr const char* ragdollTag = "Ragdoll";
constexpr const char* activeMessage = "Active";

bool anyFreeze(const RigidBody& body) { return body.freezeX() || body.freezeY() || body.freezeRotation(); }

/// Each distinct root among the objects, in their order.
std::vector<Object*> distinctRoots(const std::vector<Ref<Object>>& objects) {
    std::vector<Object*> roots;
    for (const Ref<Object>& o : objects) {
        if (!o || o->dying()) continue;
        Object* root = o->root().get();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    return roots;
}

}  // namespace

void ContextMenu::playEffect(const Template& effect) const {
    const Object* target = trg.get();
    if (!effect || !target) return;
    Object& made = scene().instantiate(effect, target->position(), 0);
    for (const auto& system : made.getAllInChildren<ParticleSystem>()) {
        system->useUnscaledTime = true;
        // The burst leaves from the object's own picture, as it lies.
        if (auto sprite = target->get<SpriteRenderer>()) {
            system->shapeSprite = sprite;
            system->shape = ParticleShape::Sprite;
        }
        system->play();
    }
}

// ---------------------------------------------------------------- welding

void ContextMenu::removeBodyJoints(Object& object) {
    for (const auto& joint : object.getAll<Joint>()) {
        Joint* j = joint.get();
        if (dynamic_cast<DistanceJoint*>(j) || dynamic_cast<FixedJoint*>(j) || dynamic_cast<SliderJoint*>(j) ||
            dynamic_cast<HingeJoint*>(j))
            object.removeComponent(*j);
    }
}

void ContextMenu::weld(Object& root, Object& onto) {
    removeBodyJoints(root);
    RigidBodyData& memory = root.get<RigidBodyData>() ? *root.get<RigidBodyData>() : root.add<RigidBodyData>();
    memory.Remember();
    if (auto body = root.get<RigidBody>()) root.removeComponent(*body);
    root.setParent(onto.ref(), true);
}

void ContextMenu::release(Object& welded) {
    auto memory = welded.get<RigidBodyData>();
    if (!memory) return;
    welded.setParent({}, true);
    RigidBody& body = welded.add<RigidBody>();
    // The colliders move over to the new body at the next sync, which works out its centre from them: so first.
    if (PhysicsWorld* physics = PhysicsWorld::current()) physics->sync();
    body.setMass(memory->mass);
    body.setCenterOfMass(memory->centreOfMass);
    welded.removeComponent(*memory);
    // Whatever kept the body it had, or knew it had none, takes the new one.
    for (const auto& state : welded.getAllInChildren<Properties>()) state->GetRigidBody();
}

void ContextMenu::Parent() {
    Object* target = trg.get();
    Object* touched = origin.get();
    if (target && touched && touched->get<RigidBody>()) {
        for (Object* root : distinctRoots(selection())) {
            // Never below its own descendant (the pressed object may lie inside a selected root).
            if (root == target || target->isDescendantOf(*root)) continue;
            if (root->hasTag(ragdollTag) || !root->get<RigidBody>()) continue;
            weld(*root, *target);
        }
    } else if (target && touched && touched->get<RigidBodyData>()) {
        removeBodyJoints(*target);
        if (selection().size() < 2) {
            release(*touched);
        } else {
            for (const Ref<Object>& o : selection()) {
                if (!o || o->dying() || !o->get<RigidBodyData>()) continue;
                removeBodyJoints(*o);
                release(*o);
            }
        }
    }
    Close();
}

// ---------------------------------------------------------------- switches

void ContextMenu::Follow() {
    if (CameraMovementForPhone* c = controller()) {
        if (c->follow) {
            c->follow = false;
            c->followGO = {};
        } else if (trg) {
            c->follow = true;
            c->followGO = trg;
        }
    }
    Close();
}

void ContextMenu::Freeze() {
    const Object* target = trg.get();
    const RigidBody* body = target ? target->get<RigidBody>().get() : nullptr;
    if (body && (selectionHoldsTarget() || target->get<Properties>())) {
        const bool unfreeze = anyFreeze(*body);
        playEffect(unfreeze ? UnfreezeEffect : FreezeEffect);
        for (const Ref<Object>& o : selectedWith()) {
            if (!o || o->dying()) continue;
            if (auto state = o->get<Properties>()) unfreeze ? state->Unfreeze() : state->Freeze();
        }
    }
    Close();
}

void ContextMenu::Gravity() {
    const Properties* own = trg ? trg->get<Properties>().get() : nullptr;
    if (own) {
        const bool on = !own->gravity;
        playEffect(on ? GravityOn : GravityOff);
        for (const Ref<Object>& o : selectedWith())
            if (o && !o->dying())
                if (auto state = o->get<Properties>()) state->gravity = on;
    }
    Close();
}

void ContextMenu::NoCollide() {
    if (trg) {
        const bool back = trg->layer() == noCollideLayer;
        for (const Ref<Object>& o : selectedWith()) {
            if (!o || o->dying()) continue;
            const auto state = o->get<Properties>();
            if (back && state)
                o->setLayer(state->GetStartLayer());
            else if (!back)
                o->setLayer(noCollideLayer);
        }
    }
    Close();
}

void ContextMenu::Ignite() {
    const Properties* own = trg ? trg->get<Properties>().get() : nullptr;
    if (own) {
        const bool putOut = own->isOnFire;
        for (const Ref<Object>& o : selectedWith()) {
            if (!o || o->dying()) continue;
            auto state = o->get<Properties>();
            if (!state) continue;
            if (putOut && state->isOnFire) state->Extinguish();
            if (!putOut && !state->isOnFire) state->Ignite();
        }
    }
    Close();
}

void ContextMenu::Active() {
    if (selectionHoldsTarget()) {
        for (const Ref<Object>& o : selection())
            if (o && !o->dying()) o->sendMessage(activeMessage);
    } else if (Object* target = trg.get()) {
        target->sendMessageRequired(activeMessage);
    }
    Close();
}

void ContextMenu::ActivationToggle() {
    if (const Object* target = trg.get())
        for (std::string_view type : {"Gun", "ItemThrower", "Spray"})
            if (Component* shooter = lateComponent(*target, type)) {
                const bool on = readNumber(*shooter, "toggleActivation").value_or(0) > 0.5f;
                writeNumber(*shooter, "toggleActivation", on ? 0.0f : 1.0f);
            }
    Close();
}

void ContextMenu::TakeOff() {
    for (const Ref<Object>& o : selectionOrTarget()) {
        if (!o || o->dying()) continue;
        // The piece itself, or every piece worn on the part.
        std::vector<Ref<Wear>> worn;
        if (auto own = o->get<Wear>()) worn.push_back(own);
        for (const Object* child : o->childPtrs())
            if (auto piece = child->get<Wear>()) worn.push_back(piece);
        for (const Ref<Wear>& piece : worn)
            if (piece && piece->weared && !piece->object().dying()) piece->TakeOff();
    }
    Close();
}

// ---------------------------------------------------------------- humans

void ContextMenu::animate(const char* trigger) {
    for (Object* root : distinctRoots(selectionOrTarget()))
        if (auto animator = root->get<Animator>()) animator->SetTrigger(trigger);
    Close();
}

void ContextMenu::Sit() { animate("Sit"); }
void ContextMenu::Walk() { animate("WalkPermanently"); }
void ContextMenu::StopAnimations() { animate("StopAnimation"); }

// ---------------------------------------------------------------- machines

void ContextMenu::EngageBreaks() {
    if (trg) {
        if (selectionHoldsTarget()) {
            // One state for all, the opposite of the pressed machine's before the click.
            const Component* own = wheelOf(*trg->root());
            const float brake = own && readNumber(*own, "useBrake").value_or(0) == 1 ? 0.0f : 1.0f;
            for (Object* root : distinctRoots(selection()))
                if (Component* wheel = wheelOf(*root)) writeNumber(*wheel, "useBrake", brake);
        } else if (Component* wheel = wheelOf(*trg->root())) {
            writeNumber(*wheel, "useBrake", readNumber(*wheel, "useBrake").value_or(0) == 1 ? 0.0f : 1.0f);
        }
    }
    Close();
}

void ContextMenu::ReverseEngine() {
    for (Object* root : distinctRoots(selectedWith()))
        if (Component* wheel = wheelOf(*root))
            writeNumber(*wheel, "isReversed", readNumber(*wheel, "isReversed").value_or(1) == 1 ? -1.0f : 1.0f);
    Close();
}

// ---------------------------------------------------------------- saving

void ContextMenu::Save() {
    CameraMovementForPhone* camera = controller();
    const Ref<SaveSystem> system =
        GlobalSetting::saveSystem ? GlobalSetting::saveSystem->get<SaveSystem>() : Ref<SaveSystem>();
    if (camera && system) {
        // One object saves alone when nothing is selected; it leaves the selection again afterwards.
        auto& selected = camera->selectedObjects;
        const bool added = selected.empty() && trg;
        if (added) selected.push_back(trg);
        system->Save(GlobalSetting::saveName);  // a failure is told to the player by the save system
        if (added) std::erase(selected, trg);
    }
    Close();
}

void ContextMenu::SaveContext() {
    if (!saveConfirmation || isClosing) return;  // a closing menu would leave its dialog saving through nothing
    const Ref<OpenConfirmation> opener = saveConfirmation->get<OpenConfirmation>();
    if (!opener) return;
    if (Object* open = saveWindow()) open->destroy();  // one dialog at a time
    opener->confirmationContainer = object().parent();
    opener->Open();
    if (const Ref<Object> window = opener->window())
        if (const Ref<SaveDialog> dialog = window->getInChildren<SaveDialog>()) dialog->show(selectionOrTarget());
}

}  // namespace ka
