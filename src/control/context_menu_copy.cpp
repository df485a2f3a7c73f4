// The context menu's actions on whole objects: the resize gizmo, the clipboard, removing and mirroring.
#include <algorithm>

#include "control/camera_movement_for_phone.h"
#include "control/catalogue_menu.h"
#include "control/context_menu.h"
#include "control/late_calls.h"
#include "control/pointer.h"
#include "control/resize_gizmo.h"
#include "control/spawner.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "platform/input/touch_input.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {

// Remove tests the touched object for this tag, to tell a joint from an ordinary object.
constexpr const char* jointObjectTag = "Constraint";
// Looked up by registered type name through lateComponent, so this string must match the
// registration exactly.
constexpr const char* jointRemoverType = "ConstraintRemover";

// A reference can still lead to an object that is already dying, so a null test alone is not
// enough before using one.
bool live(const Object* o) { return o && !o->dying(); }

}  // namespace

// ---------------------------------------------------------------- the resize gizmo

void ContextMenu::Resize() {
    // Works as a toggle. A gizmo already on this target is dismissed and nothing new appears; a
    // gizmo on another object is dismissed and replaced by one on this target.
    Object* target = trg.get();
    if (Object* old = GlobalSetting::resizer.get(); live(old)) {
        if (auto pos = old->get<SetUIObjectPos>()) {
            // Read before the flag is set on the next line. A gizmo that is already going does not
            // count as open, so choosing the entry again then creates a new one.
            const bool own = pos->trgObject == trg && !pos->isDetroying;
            pos->isDetroying = true;
            if (own) {
                Close();
                return;
            }
        }
    }
    Object* canvas = object().parentPtr();
    if (resizeCross && canvas && target) {
        Object& gizmo = scene().instantiate(resizeCross, glm::vec3(0), 0, canvas->ref());
        // The count includes the new gizmo: with 6 children it moves to index 4, just before the
        // last one. A lone child would give -1, which is raised to 0.
        gizmo.setSiblingIndex(std::max(int(canvas->childCount()) - 2, 0));
        GlobalSetting::resizer = gizmo.ref();
        if (auto pos = gizmo.get<SetUIObjectPos>()) pos->trgObject = trg;
    }
    Close();
}

// ---------------------------------------------------------------- the clipboard

bool ContextMenu::isWorldBody(const Object* body) { return body && body == GlobalSetting::defaultConstraintBody.get(); }

// Gives nullptr for an empty or undeclared field. Both copying paths then treat the joint as
// leading nowhere and destroy it.
Object* ContextMenu::connectedObject(Component& jointObject) { return readObject(jointObject, "connectedBody"); }

// Walks depth first, starting with `top` itself, and takes at most one remover from each object.
std::vector<Component*> ContextMenu::jointObjectsUnder(Object& top) {
    std::vector<Component*> found;
    if (Component* remover = lateComponent(top, jointRemoverType)) found.push_back(remover);
    for (Object* child : top.childPtrs())
        for (Component* c : jointObjectsUnder(*child)) found.push_back(c);
    return found;
}

void ContextMenu::copySelection(Object& clipboard, Object& paste) {
    // The selected objects themselves go into the clipboard; fresh copies of them take their place in the world.
    std::vector<Object*> taken;
    for (const Ref<Object>& o : selection()) {
        if (!live(o.get())) continue;
        Object* root = o->root().get();
        if (root == &clipboard || std::find(taken.begin(), taken.end(), root) != taken.end()) continue;
        taken.push_back(root);
        root->setParent(paste.ref(), true);
    }
    // The clipboard must hold `paste` before it is instantiated below, or the copy left in the
    // world would lack the selected objects.
    paste.setParent(clipboard.ref(), true);
    clipboard.name = clipboardName;
    paste.setActive(false);

    Object& copy = scene().instantiate(clipboard, clipboard.position(), clipboard.angle());
    // The held part was copied inactive. It is switched on while the collider sizes are recorded
    // and applied, then switched off again.
    if (Object* held = copy.child(0).get()) {
        held->setActive(true);
        for (const auto& state : held->getAllInChildren<Properties>()) {
            state->SetOriginalColliderSize();
            state->ResizeColliders();
        }
        held->setActive(false);
    }
    if (auto remover = copy.get<CopyContainerRemover>()) remover->spawned = true;

    // Runs after the world copy is made, so that copy keeps the joints dropped here. In the
    // clipboard a joint stays if its other end is also inside it or is the world body. With A
    // joined to B and only A selected, the joint goes.
    for (Component* joint : jointObjectsUnder(clipboard)) {
        Object* far = connectedObject(*joint);
        const bool inside = far && (far == &clipboard || far->isDescendantOf(clipboard));
        if (!inside && !isWorldBody(far)) joint->object().destroy();
    }
    emptySelection();
}

// Copies the whole root of the target, even if a child was touched, straight into `paste`; the
// original stays in the world. Unlike copySelection, this keeps only joints to the world body, so
// joints between two parts of the copy go too.
void ContextMenu::copySingle(Object& target, Object& clipboard, Object& paste) {
    const Object& root = *target.root();
    Object& copy = scene().instantiate(root, target.position(), target.angle(), paste.ref());
    for (Component* joint : jointObjectsUnder(copy))
        if (!isWorldBody(connectedObject(*joint))) joint->object().destroy();
    paste.setParent(clipboard.ref(), true);
    clipboard.name = clipboardName;
    paste.setActive(false);
}

// GetCopy takes no argument, so the menu's `copy` is set first. Without a current menu the
// clipboard still exists and can be found by name.
void ContextMenu::publishClipboard(Object& clipboard) const {
    if (const auto menu = SpawnMenuSorting::current()) {
        menu->copy = clipboard.ref();
        menu->GetCopy();
    }
}

void ContextMenu::Copy() {
    Object* target = trg.get();
    if (!live(target) || !copyContainer) {
        Close();
        return;
    }
    if (CameraMovementForPhone* c = controller()) c->CleanSelected();
    // The previous clipboard is found by name, so this must come before the new one is given that
    // name by copySelection or copySingle.
    if (Object* old = scene().findByName(clipboardName).get()) old->destroy();
    const glm::vec3 at(glm::vec2(pointerWorld()), 0);
    Object& clipboard = scene().instantiate(copyContainer, at, 0);
    Object& paste = scene().instantiate(copyContainer, at, 0);
    paste.name = pasteName;
    copyContainerPrivate = clipboard.ref();
    // The whole selection is copied only if the target belongs to it; otherwise the target is
    // copied alone, whatever else is selected.
    if (selectionHoldsTarget())
        copySelection(clipboard, paste);
    else
        copySingle(*target, clipboard, paste);
    publishClipboard(clipboard);
    Close();
}

// ---------------------------------------------------------------- removing

void ContextMenu::Remove() {
    Object* target = trg.get();
    if (live(target) && DeleteEffect) {
        Object& effect = scene().instantiate(DeleteEffect, target->position(), target->angle());
        // The effect is created without a parent, so the target's world scale serves as its local
        // scale.
        effect.setLocalScale(target->lossyScale());
        if (auto sprite = target->get<SpriteRenderer>())
            for (const auto& system : effect.getAllInChildren<ParticleSystem>()) {
                // The particles take the target's sprite as their shape, so this is set before
                // play.
                system->shape = ParticleShape::Sprite;
                system->shapeSprite = sprite;
                system->play();
            }
    }
    if (Object* touched = origin.get(); live(touched) && touched->hasTag(jointObjectTag)) {
        touched->destroy();  // a joint object: only the joint goes
    } else {
        const auto& selected = selection();
        if (!selected.empty()) {
            for (const Ref<Object>& o : selected)
                if (live(o.get())) o->destroy();
        } else if (live(target)) {
            (target->get<HumanController>() ? *target->root() : *target).destroy();
        }
        emptySelection();
    }
    Close();
}

// ---------------------------------------------------------------- mirroring

void ContextMenu::Mirror() {
    // Mirroring negates a local x scale, so mirroring twice restores the first state. A selection
    // is first gathered under a temporary container, which then stands in for the target and is
    // taken away at the end.
    Object* target = trg.get();
    if (!live(target)) {
        Close();
        return;
    }
    Object* madeContainer = nullptr;
    CameraMovementForPhone* c = controller();
    if (c && !selection().empty() && c->selectedContainer) {
        // The finger on the entry is the mirror's axis.
        const auto& touches = touchInput().touches();
        const glm::vec2 screen = touches.empty() ? pointerScreen() : touches[0].position;
        const Camera* cam = mainCamera.get();
        const glm::vec2 at = cam ? cam->screenToWorld(screen) : glm::vec2(pointerWorld());
        // The container stands at the axis, so negating its x scale swaps the sides: with the axis
        // at x = 5, an object at x = 7 lands at x = 3.
        madeContainer = &scene().instantiate(c->selectedContainer, glm::vec3(at, 0), 0);
        std::vector<Object*> taken;
        for (const Ref<Object>& o : selection()) {
            if (!live(o.get())) continue;
            Object* root = o->root().get();
            // Once a root has been moved, its other selected parts report the container as their
            // root and are passed over.
            if (root == madeContainer || std::find(taken.begin(), taken.end(), root) != taken.end()) continue;
            taken.push_back(root);
            root->setParent(madeContainer->ref(), true);
        }
        target = madeContainer;
    }

    Object& root = *target->root();
    const auto heads = root.getAllInChildren<Head>(true);
    if (heads.size() == 1) {
        // A human turns about its head; what its hands hold turns with it.
        Object& headPart = heads.front()->object();
        std::vector<Ref<Object>> held;
        // Held objects are not part of the body, so each is hung on the part holding it before the
        // flip and released afterwards.
        for (const auto& part : headPart.getAllInChildren<HumanController>(true))
            if (Object* taken = part->takenObj.get(); live(taken)) {
                taken->setParent(part->objectRef(), true);
                held.push_back(taken->ref());
            }
        glm::vec3 s = headPart.localScale();
        headPart.setLocalScale({-s.x, s.y, s.z});
        for (const Ref<Object>& o : held)
            if (o) o->setParent({}, true);
    } else {
        glm::vec3 s = root.localScale();
        root.setLocalScale({-s.x, s.y, s.z});
    }
    // Runs after either kind of flip, since both change the scale the body parts live under.
    if (!heads.empty())
        for (const auto& part : root.getAllInChildren<HumanController>(true)) part->ResolveBones();

    if (madeContainer) {
        // The children are released before the container is destroyed, so that they outlast it.
        for (const Ref<Object>& child : madeContainer->children()) child->setParent({}, true);
        madeContainer->destroy();
    }
    Close();
}

}  // namespace ka
