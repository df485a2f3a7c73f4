/*
 * Builds see-through previews at the pointer. On a drag, GhostRenderer gathers the sprites of an
 * entry into parallel lists, rebuilds them as parts under one preview object, and removes that
 * object when the drag ends. A Ghost component on the preview keeps it at the pointer.
 * GhostSpawner is a simpler variant that instantiates a single object.
 */
#include "control/drag_preview.h"

#include "control/catalogue_menu.h"
#include "control/catalogue_saves.h"
#include "control/pointer.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "world/self_destroy_on_enable.h"

namespace ka {

namespace {

constexpr const char* ghostTag = "Ghost";
constexpr int menuLevelsUp = 5;  // drag child, button, row, page content, page, menu

glm::vec3 atPointer() {
    const glm::vec3 p = pointerWorld();
    return {p.x, p.y, 0};
}

}  // namespace

void GhostRenderer::describe(Describe<GhostRenderer>& d) {
    d.field("sprites", &GhostRenderer::sprites);
    d.field("localPositions", &GhostRenderer::localPositions);
    d.field("lossyScale", &GhostRenderer::lossyScale);
    d.field("localRotation", &GhostRenderer::localRotation);
    d.field("root", &GhostRenderer::root);
    d.field("ghostPrefab", &GhostRenderer::ghostPrefab);
    d.field("path", &GhostRenderer::path);
    d.field("sorting", &GhostRenderer::sorting);
    d.field("lastGhost", &GhostRenderer::lastGhost);
    d.method("OnDrag", &GhostRenderer::OnDrag);
    d.method("EndDrag", &GhostRenderer::EndDrag);
}

// With fewer than five ancestors `sorting` is left as it was; createPreview takes a missing one as
// unmirrored.
void GhostRenderer::start() {
    const Object* menu = &object();
    for (int i = 0; i < menuLevelsUp && menu; ++i) menu = menu->parentPtr();
    if (menu) sorting = menu->get<SpawnMenuSorting>();
}

void GhostRenderer::OnDrag() {
    logInfo("Ghost spawned");
    sprites.clear();
    localPositions.clear();
    lossyScale.clear();
    localRotation.clear();
    // A saved contraption is rebuilt for every preview and taken apart again once its sprites are collected.
    if (!root) root = loadSavedContraption(path, true, glm::vec3(0), false);
    if (!root || !ghostPrefab) return;
    collect(*root);
    createPreview();
    // Comes last because createPreview still reads the sprites through references into this
    // object. A root without the component stays and is used again by the next drag.
    if (auto container = root->get<SelfDestroyOnEnable>()) container->SelfDestroy();
}

void GhostRenderer::collect(const Object& o) {
    if (auto r = o.get<SpriteRenderer>()) add(*r);
    for (Object* child : o.childPtrs()) collect(*child);
}

// Each call adds one entry to all four lists, so one index describes one sprite.
void GhostRenderer::add(const SpriteRenderer& r) {
    sprites.push_back(r.ref<SpriteRenderer>());
    // With the root at x = 10 and a sprite at x = 12 the offset is 2, so a pointer at x = 3 puts
    // the part at x = 5.
    localPositions.push_back(r.object().position() - root->position());
    lossyScale.push_back(r.object().lossyScale());
    localRotation.push_back(r.object().angle());
}

void GhostRenderer::createPreview() {
    // Clears the preview of an earlier drag, so this component shows one at a time.
    EndDrag();
    Scene& s = scene();
    const glm::vec3 at = atPointer();
    Object& preview = s.instantiate(ghostPrefab, at, 0);
    preview.add<Ghost>();
    lastGhost = preview.ref();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteRenderer* source = sprites[i].get();
        // Skipping keeps the index in step with the other lists.
        if (!source) continue;
        Object& part = s.instantiate(ghostPrefab, at + localPositions[i], localRotation[i], preview.ref());
        part.setLocalScale(lossyScale[i]);
        if (auto r = part.get<SpriteRenderer>()) {
            r->sprite = source->sprite;
            r->sortingOrder = source->sortingOrder;
            r->flipX = source->flipX;
            r->flipY = source->flipY;
            r->drawMode = source->drawMode;
            r->size = source->size;
            // Scales the sprite's own alpha, so 0.8 becomes 0.4.
            r->color = source->color * glm::vec4(1, 1, 1, previewAlpha);
        }
    }
    // Applied once the parts are attached, so the whole preview turns about the pointer: at a
    // scale of -1, a part 2 to the right moves 2 to the left.
    const float mirror = sorting ? sorting->targetScale : 1.0f;
    const glm::vec3 scale = preview.localScale();
    preview.setLocalScale({scale.x * mirror, scale.y, scale.z});
}

void GhostRenderer::EndDrag() {
    if (lastGhost) lastGhost->destroy();
    // Emptying the reference makes a repeated call do nothing.
    lastGhost = {};
}

void Ghost::update() { object().setPosition(atPointer()); }

void GhostSpawner::describe(Describe<GhostSpawner>& d) {
    d.field("GO", &GhostSpawner::GO);
    d.field("ghostIcon", &GhostSpawner::ghostIcon);
    d.field("lastGO", &GhostSpawner::lastGO);
    d.method("Spawn", &GhostSpawner::Spawn);
    d.method("DestroyLast", &GhostSpawner::DestroyLast);
}

void GhostSpawner::Spawn() {
    logInfo("Ghost spawned");
    if (!GO) return;
    Object& copy = scene().instantiate(GO, atPointer(), 0);
    lastGO = copy.ref();
    const Object* parent = object().parentPtr();
    // The copy has no parent to take a mirroring from, so it is flipped here when the parent's
    // world x scale is not positive, or when there is no parent.
    if (!parent || parent->lossyScale().x <= 0) copy.setLocalScale({-1, 1, 1});
    if (copy.hasTag(ghostTag) && ghostIcon)
        if (auto r = copy.get<SpriteRenderer>()) r->sprite = ghostIcon;
}

void GhostSpawner::DestroyLast() {
    if (lastGO) lastGO->destroy();
}

}  // namespace ka
