#pragma once
// Half-transparent previews of what a drag out of the catalogue will spawn.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/content/assets.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class SpriteRenderer;
class SpawnMenuSorting;

/// On a catalogue button's drag child: while a drag out of the list goes on, it shows every sprite of the entry,
/// half transparent, where the entry would land, mirrored with the catalogue.
class GhostRenderer : public Component {
public:
    std::vector<Ref<SpriteRenderer>> sprites;
    std::vector<glm::vec3> localPositions;  // offsets from the root's world position
    std::vector<glm::vec3> lossyScale;      // world scales
    std::vector<float> localRotation;       // world angles, degrees
    Ref<Object> root;                       // the entry's template, or the clipboard
    Template ghostPrefab;                   // one preview sprite, tagged "Ghost"
    std::string path;
    Ref<SpawnMenuSorting> sorting;
    Ref<Object> lastGhost;

    static constexpr float previewAlpha = 0.5f;

    static void describe(Describe<GhostRenderer>& d);
    void start();
    void OnDrag();
    void EndDrag();

private:
    void collect(const Object& o);
    void add(const SpriteRenderer& r);
    void createPreview();
};

/// Marks a preview's root: it follows the pointer.
class Ghost : public Component {
public:
    static void describe(Describe<Ghost>&) {}
    void update();
};

/// Shows one preview object at the pointer, and removes it again.
class GhostSpawner : public Component {
public:
    Template GO;
    std::shared_ptr<Sprite> ghostIcon;
    Ref<Object> lastGO;

    static void describe(Describe<GhostSpawner>& d);
    void Spawn();
    void DestroyLast();
};

}  // namespace ka
