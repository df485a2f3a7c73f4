#pragma once
// What a catalogue button puts into the world.
#include <string>

#include "platform/scene/component.h"

namespace ka {

class Camera;

/// Spawns its entry at the pointer: a copy of its template (or of the clipboard), or a saved contraption rebuilt from
/// its file. The copy is mirrored when the catalogue is, fitted to its colliders' inset, and given its catalogue
/// index. On the way it shows the first tutorial the player has not seen and counts spawns towards the next
/// advertisement, which every third spawn asks for.
class Spawner : public Component {
public:
    Ref<Object> GO;  // the template; the clipboard for the clipboard entry; none for a saved contraption
    std::string path;
    Ref<Object> lastGO;
    Ref<Camera> mainCamera;

    static constexpr int spawnsPerAdvertisement = 3;

    static void describe(Describe<Spawner>& d);
    void start();
    void Spawn();

private:
    bool catalogueMirrored() const;
    void showTutorial() const;
    void countTowardsAdvertisement() const;
    Ref<Object> place();
    void fitColliders(Object& spawned) const;
    void setCatalogueIndex(Object& spawned) const;
};

/// On the clipboard: a spawned copy of it releases the copied objects into the world on its first frame.
class CopyContainerRemover : public Component {
public:
    bool spawned = false;  // set on the copy a spawner made; the clipboard itself stays as it is

    static void describe(Describe<CopyContainerRemover>& d) { d.field("spawned", &CopyContainerRemover::spawned); }
    void update();
};

}  // namespace ka
