#include "control/spawner.h"

#include "control/catalogue_menu.h"
#include "control/catalogue_saves.h"
#include "control/pointer.h"
#include "control/save_system.h"
#include "control/tutorial_flags.h"
#include "interface/screen_canvas.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "world/global_setting.h"
#include "world/properties.h"
#include "world/self_destroy_on_enable.h"

namespace ka {

namespace {

constexpr const char* weaponTag = "Weapon";

struct TutorialStep {
    TutorialFlag flag;
    const Template& popup;
    bool weaponsOnly;
};

Ref<SaveSystem> saveSystem() {
    return GlobalSetting::saveSystem ? GlobalSetting::saveSystem->get<SaveSystem>() : Ref<SaveSystem>();
}

}  // namespace

void Spawner::describe(Describe<Spawner>& d) {
    d.field("GO", &Spawner::GO);
    d.field("path", &Spawner::path);
    d.field("lastGO", &Spawner::lastGO);
    d.field("mainCamera", &Spawner::mainCamera);
    d.method("Spawn", &Spawner::Spawn);
}

void Spawner::start() {
    if (Camera* camera = Camera::main()) mainCamera = camera->ref<Camera>();
}

void Spawner::Spawn() {
    // A saved contraption is rebuilt from its file for every spawn; the clipboard entry spawns nothing until
    // something was copied.
    const bool saved = !GO && !path.empty();
    if (saved) GO = loadSavedContraption(path, false, pointerWorld(), catalogueMirrored());
    if (!GO) return;
    showTutorial();
    logInfo("Spawned " + GO->name);
    countTowardsAdvertisement();
    const Ref<Object> spawned = place();
    if (!spawned) return;
    lastGO = spawned;
    if (catalogueMirrored()) spawned->setLocalScale({-1, 1, 1});
    if (!spawned->activeInHierarchy()) spawned->setActive(true);
    fitColliders(*spawned);
    setCatalogueIndex(*spawned);
    if (saved) {
        // The contraption's objects go out into the world; the next spawn reads the file again.
        if (const auto container = spawned->get<SelfDestroyOnEnable>()) container->SelfDestroy();
        if (GO) GO->destroy();
        GO = {};
    }
}

bool Spawner::catalogueMirrored() const {
    const Object* parent = object().parentPtr();
    return parent && parent->lossyScale().x < 0;
}

void Spawner::showTutorial() const {
    const TutorialStep steps[] = {
        {&SettingsData::weaponTutorial, GlobalSetting::weaponTutorial, true},
        {&SettingsData::rotationTutorial, GlobalSetting::rotationTutorial, false},
        {&SettingsData::contextTutorial, GlobalSetting::contextTutorial, false},
        {&SettingsData::selectTutorial, GlobalSetting::selectTutorial, false},
    };
    const bool weapon = GO->hasTag(weaponTag);
    for (const TutorialStep& step : steps) {
        if (step.weaponsOnly && !weapon) continue;
        if (tutorialShown(step.flag)) continue;
        const Ref<Object> canvas = screenCanvas(scene());
        if (step.popup && canvas) scene().instantiate(*step.popup.object, canvas);
        markTutorialShown(step.flag);
        return;
    }
}

void Spawner::countTowardsAdvertisement() const {
    if (++GlobalSetting::spawnedObjects < spawnsPerAdvertisement) return;
    GlobalSetting::spawnedObjects = 0;
    // The advertisement service answers on the main camera's object when the game has one. A button of a page
    // never shown has not started, so the camera is looked up again.
    Camera* camera = mainCamera ? mainCamera.get() : Camera::main();
    if (camera) camera->object().sendMessage("ShowAd");
}

Ref<Object> Spawner::place() {
    const glm::vec3 at = pointerWorld();
    const glm::vec3 position(at.x, at.y, 0);
    if (path.empty()) return scene().instantiate(*GO, position, 0).ref();
    GO->setPosition(position);
    return GO;
}

void Spawner::fitColliders(Object& spawned) const {
    const auto clipboard = spawned.get<CopyContainerRemover>();
    if (!clipboard) {
        for (const auto& p : spawned.getAllInChildren<Properties>()) p->ResizeColliders();
        return;
    }
    clipboard->spawned = true;
    const Ref<Object> held = spawned.child(0);
    if (!held) return;
    held->setActive(true);
    for (const auto& p : held->getAllInChildren<Properties>()) {
        p->SetOriginalColliderSize();
        p->ResizeColliders();
    }
    held->setActive(false);
}

void Spawner::setCatalogueIndex(Object& spawned) const {
    const auto saves = saveSystem();
    if (!saves) return;
    if (const auto properties = spawned.get<Properties>()) {
        properties->objectId = saves->indexOf(GO);
        return;
    }
    // A root without state of its own (a human) keeps its catalogue index here, so that it can be saved.
    const int index = saves->indexOf(GO);
    if (index < 0) return;
    auto data = spawned.get<SaveData>();
    if (!data) data = spawned.add<SaveData>().ref<SaveData>();
    data->objectId = index;
}

void CopyContainerRemover::update() {
    if (!spawned) return;
    if (const auto menu = SpawnMenuSorting::current()) {
        menu->Paste(objectRef());
        return;
    }
    // Without a catalogue the copy still lets its objects out.
    if (Object* held = object().child(0).get())
        for (size_t i = held->childCount(); i-- > 0;) held->child(i)->setParent({});
    object().destroy();
}

}  // namespace ka
