/*
 * Carries an object from a chooser button to the builder and back again. A chooser fills its
 * container with buttons; pressing one puts a copy under the shared preview object, closes the
 * chooser and opens the tab host. The state that ties these steps together lives in
 * ModMenuGlobalSettings: the preview's child count says whether something is being edited, and the
 * file data there passes to and from the ModPacker on the main camera. Discarding the object
 * empties the preview, which is what lets the next one start. The camera code moves the canvas
 * container only while canDragCamera is set.
 */
#include "mods/builder/builder_scene.h"

#include <algorithm>

#include "control/late_calls.h"
#include "interface/name_rule.h"
#include "interface/show_debug_text.h"
#include "interface/ui_smooth_slide.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "mods/mod_file.h"
#include "mods/mod_packer.h"
#include "platform/core/math.h"
#include "platform/input/touch_input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/rect.h"
#include "platform/ui/tab_bar.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "world/global_setting.h"

namespace ka {

namespace {

constexpr size_t buttonsPerRow = 3;

/// The first component registered under a type name at or below an object, active or not.
Component* lateComponentInChildren(const Object& object, std::string_view typeName) {
    // The search goes depth first and the object itself comes before its children, so the nearest
    // match on the first matching branch wins.
    if (Component* c = lateComponent(object, typeName)) return c;
    for (const Object* child : object.childPtrs())
        if (Component* c = lateComponentInChildren(*child, typeName)) return c;
    return nullptr;
}

void openSlide(const Ref<Object>& object, bool open) {
    // A missing object or one without a slide is passed over, so callers need not check either.
    if (!object) return;
    if (auto slide = object->get<UISmoothSlide>()) open ? slide->Open() : slide->Close();
}

Ref<OpenBuilderPrefab> tabHost() {
    const Ref<Object>& builder = ModMenuGlobalSettings::builder;
    return builder ? builder->getInChildren<OpenBuilderPrefab>(true) : Ref<OpenBuilderPrefab>{};
}

/// Opens the builder panel (its parent slides it in) on the tab its tab bar shows, and lets the camera move.
void openBuilder() {
    const Ref<Object>& builder = ModMenuGlobalSettings::builder;
    if (builder) openSlide(builder->parent(), true);
    if (const auto host = tabHost()) {
        // A host was found below the builder, so the builder is known to exist here. Without a tab
        // bar the first tab is opened.
        const auto bar = builder->getInChildren<TabBar>(true);
        host->ChangeTab(bar ? bar->index() : 0);
    }
    ModMenuGlobalSettings::canDragCamera = true;
}

/// The copy that becomes the edited object, or nothing while something is being edited.
Object* startEditing(const Template& source) {
    const Ref<Object>& preview = ModMenuGlobalSettings::preview;
    // A child under the preview means an edit is in progress, so a second press on a chooser
    // button changes nothing. The null result tells the callers to leave the file data and the
    // panels alone.
    if (!preview || preview->childCount() > 0 || !source) return nullptr;
    Object& copy = preview->scene().instantiate(source, viewCentre(GlobalSetting::mainCamera.get()), 0, preview);
    copy.setActive(true);
    // The bodies are made static at once, before physics can move the copy away from the view
    // centre.
    holdStill(copy);
    copy.setPosition(viewCentre(GlobalSetting::mainCamera.get()));
    // Set here for both kinds of button; a caller that gives the copy up again must clear it.
    ModMenuGlobalSettings::selectedObject = copy.ref();
    return &copy;
}

}  // namespace

void holdStill(Object& object) {
    for (const auto& body : object.getAllInChildren<RigidBody>(true)) body->setBodyType(BodyType::Static);
}

glm::vec3 viewCentre(const Camera* camera) {
    // Without a camera the world origin stands in, so a copy can still be placed.
    if (!camera) return {0, 0, 0};
    return glm::vec3(camera->viewportToWorld({0.5f, 0.5f}), 0);
}

// ---- the tab host ----

void OpenBuilderPrefab::describe(Describe<OpenBuilderPrefab>& d) {
    d.field("tabs", &OpenBuilderPrefab::tabs);
    d.field("selectedObject", &OpenBuilderPrefab::selectedObject);
    d.field("preview", &OpenBuilderPrefab::preview);
    d.field("thisTab", &OpenBuilderPrefab::thisTab);
    d.field("textures", &OpenBuilderPrefab::textures);
    d.field("mainCamera", &OpenBuilderPrefab::mainCamera);
    d.method("ChangeTab", &OpenBuilderPrefab::ChangeTab);
    d.method("CloseAllTabs", &OpenBuilderPrefab::CloseAllTabs);
}

void OpenBuilderPrefab::start() { mainCamera = ModMenuGlobalSettings::mainCamera; }

void OpenBuilderPrefab::update() {
    // The list may appear some time after the tab does, so the search is repeated each update
    // until it succeeds. ChangeTab and CloseAllTabs clear the reference, which starts the search
    // again for the next tab.
    if (!textures) {
        if (Component* found = lateComponentInChildren(object(), "Textures")) textures = found->ref<Component>();
    }
    if (textures) writeObject(*textures, "selectedObject", selectedObject.get());
}

void OpenBuilderPrefab::ChangeTab(int index) {
    // The old tab goes before the index is checked, so an index outside the list, such as -1 or 4
    // with four tabs, or an empty entry, leaves no tab open. Passing the current index rebuilds
    // that tab from its template.
    if (thisTab) thisTab->destroy();
    thisTab = {};
    textures = {};
    if (index < 0 || size_t(index) >= tabs.size() || !tabs[size_t(index)]) return;
    thisTab = scene().instantiate(*tabs[size_t(index)].object, object().ref()).ref();
}

void OpenBuilderPrefab::CloseAllTabs() {
    if (thisTab) thisTab->destroy();
    thisTab = {};
    textures = {};
}

void GetSelectedObject::describe(Describe<GetSelectedObject>& d) {
    d.field("selectedObject", &GetSelectedObject::selectedObject);
    d.field("preview", &GetSelectedObject::preview);
}

void GetSelectedObject::start() {
    selectedObject = ModMenuGlobalSettings::selectedObject;
    // The search for the host starts at the parent and goes upwards, because the tab is
    // instantiated under the host's object. With no host, the object taken from the global
    // settings stays in place.
    if (Object* parent = object().parentPtr()) host_ = parent->getInParent<OpenBuilderPrefab>();
    if (host_) preview = host_->preview;
}

void GetSelectedObject::update() {
    if (host_) selectedObject = host_->selectedObject;
}

// ---- the choosers ----

void SelectGameobject::describe(Describe<SelectGameobject>& d) {
    d.field("gameObj", &SelectGameobject::gameObj);
    d.field("icon", &SelectGameobject::icon);
}

// The fields belong to the base but are registered on the concrete chooser's description, hence
// the type parameter.
template <class T>
void ChooserBase::describeChooser(Describe<T>& d) {
    d.field("selectGameobjects", &ChooserBase::selectGameobjects);
    d.field("container", &ChooserBase::container);
    d.field("selectButton", &ChooserBase::selectButton);
    d.field("verticalContainer", &ChooserBase::verticalContainer);
}

Object& ChooserBase::addButton(size_t k, Ref<Object>& row) {
    // Rows begin at k = 0, 3, 6 and so on, so seven buttons make rows of 3, 3 and 1. The caller
    // keeps the row between calls and counts k up from 0; an empty row also forces a new one.
    if (k % buttonsPerRow == 0 || !row) {
        row = verticalContainer ? scene().instantiate(*verticalContainer.object, container).ref()
                                : scene().create("Row", container).ref();
    }
    // The template is used unchecked: both choosers return early when selectButton or the
    // container is missing.
    return scene().instantiate(*selectButton.object, row);
}

namespace {

/// The picture of a chooser button: the image on child 1 of the button's child 0.
Ref<UiImage> buttonPicture(const Object& button) {
    // This depends on the child order in the button's template; reordering those children makes
    // the picture vanish without an error, as each missing step just gives an empty reference.
    const Ref<Object> face = button.child(0);
    if (!face) return {};
    const Ref<Object> picture = face->child(1);
    return picture ? picture->get<UiImage>() : Ref<UiImage>{};
}

/// Shows a picture in a chooser button, as large as its place allows without stretching it.
void showPicture(const Object& button, std::shared_ptr<Sprite> sprite) {
    const auto image = buttonPicture(button);
    if (!image) return;
    if (sprite && sprite->rect.z > 0 && sprite->rect.w > 0)
        if (const auto rect = image->get<Rect>()) {
            // The smaller of the two ratios fits both sides: a 200 by 200 picture in a 100 by 50
            // place is scaled by 0.25 to 50 by 50. The room is read from the size that is about to
            // be overwritten, so a second picture for the same button would be fitted into the
            // first one's size.
            const glm::vec2 room = rect->sizeDelta();
            const glm::vec2 pixels(sprite->rect.z, sprite->rect.w);
            rect->setSizeDelta(pixels * std::min(room.x / pixels.x, room.y / pixels.y));
        }
    image->sprite = std::move(sprite);
}

/// A saved mod's icon as its file holds it, drawn point by point; the default icon when it does not decode.
std::shared_ptr<Sprite> savedIcon(const std::string& fileName) {
    // A file that does not read takes the same path as an icon that does not decode, so the button
    // still gets a picture.
    const auto mod = readModFile(fileName);
    std::optional<Image> pixels =
        mod ? decodeModPicture(mod->icon, mod->iconWidth, mod->iconHeight, nullptr) : std::nullopt;
    if (!pixels) return ModMenuGlobalSettings::defaultIconSprite;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = fileName;
    sprite->rect = {0, 0, pixels->width, pixels->height};
    // The pivot is in pixels and sits in the middle: 32, 16 for a 64 by 32 icon.
    sprite->pivot = glm::vec2(pixels->width, pixels->height) * 0.5f;
    sprite->pixelsPerUnit = 100;
    // The pixels are moved into the texture last, after their width and height have been used
    // above.
    sprite->texture = std::make_shared<Texture>(std::move(*pixels));
    return sprite;
}

/// The name under a chooser button's picture: the first text below its face.
void showName(const Object& button, const std::string& name) {
    if (const Ref<Object> face = button.child(0))
        if (const auto label = face->getInChildren<UiText>(true)) label->text = name;
}

}  // namespace

void SelectPrefab::describe(Describe<SelectPrefab>& d) { describeChooser(d); }

void SelectPrefab::start() {
    if (!container || !selectButton) return;
    Ref<Object> row;
    for (size_t i = 0; i < selectGameobjects.size(); ++i) {
        Object& button = addButton(i, row);
        showPicture(button, selectGameobjects[i].icon);
        // An entry without an object still gets a button, but keeps the template's own text.
        // Pressing it does nothing, as startEditing refuses an empty template.
        if (const auto& made = selectGameobjects[i].gameObj) showName(button, made.object->name);
        if (const Ref<Object> face = button.child(0))
            if (auto spawn = face->get<SpawnModPrefab>()) spawn->prefabToSpawn = selectGameobjects[i].gameObj;
    }
}

void SelectLoadedPrefab::describe(Describe<SelectLoadedPrefab>& d) {
    describeChooser(d);
    d.field("fileNames", &SelectLoadedPrefab::fileNames);
    d.method("Get", &SelectLoadedPrefab::Get);
}

void SelectLoadedPrefab::start() { Get(); }

void SelectLoadedPrefab::Get() {
    if (!container || !selectButton) return;
    // The old buttons are removed first, so calling Get again replaces the list instead of adding
    // to it. The early return above leaves both the old buttons and fileNames as they were.
    for (const auto& child : container->children()) child->destroy();
    fileNames = modFileList(false);
    Ref<Object> row;
    for (size_t k = 0; k < fileNames.size(); ++k) {
        Object& button = addButton(k, row);
        showPicture(button, savedIcon(fileNames[k]));
        // The name has to be on the button before its start runs, because start derives the label
        // from it.
        if (const Ref<Object> face = button.child(0))
            if (auto spawn = face->get<SpawnModPrefabLoaded>()) spawn->fileName = fileNames[k];
    }
}

void SpawnModPrefab::describe(Describe<SpawnModPrefab>& d) {
    d.field("prefabToSpawn", &SpawnModPrefab::prefabToSpawn);
    d.method("SpawnPrefab", &SpawnModPrefab::SpawnPrefab);
}

void SpawnModPrefab::SpawnPrefab() {
    // When nothing was started, the file data of the object being edited must survive, so the
    // defaults below are written only after this check.
    if (!startEditing(prefabToSpawn)) return;
    ModMenuGlobalSettings::fileName = "Untitled";
    ModMenuGlobalSettings::type = "Misc";
    ModMenuGlobalSettings::category = "Other";
    openSlide(ModMenuGlobalSettings::selectPrefab, false);
    openBuilder();
}

void SpawnModPrefabLoaded::describe(Describe<SpawnModPrefabLoaded>& d) {
    d.field("fileName", &SpawnModPrefabLoaded::fileName);
    d.field("defaultGameObject", &SpawnModPrefabLoaded::defaultGameObject);
    d.field("text", &SpawnModPrefabLoaded::text);
    d.method("SpawnPrefab", &SpawnModPrefabLoaded::SpawnPrefab);
}

void SpawnModPrefabLoaded::start() {
    // The label ends at the first dot, so a name like "red.car.x" shows as "red". A name without a
    // dot is shown whole.
    if (text) text->text = fileName.substr(0, fileName.find('.'));
}

void SpawnModPrefabLoaded::SpawnPrefab() {
    Object* copy = startEditing(defaultGameObject);
    if (!copy) return;
    if (GlobalSetting::mainCamera) {
        Object& camera = GlobalSetting::mainCamera->object();
        if (const auto packer = camera.get<ModPacker>()) {
            // The packer reads the file into this object, so it must be set before the conversion
            // is called.
            packer->objectToConvert = copy->ref();
            if (!packer->ConvertJsonToObject(fileName)) {
                // Nothing half read is left to edit: the player stays at the chooser.
                copy->destroy();
                ModMenuGlobalSettings::selectedObject = {};
                if (ModMenuGlobalSettings::showDebugText)
                    ModMenuGlobalSettings::showDebugText->Log("This mod cannot be opened", {1.0f, 0.56f, 0.46f, 1});
                return;
            }
            // Copied only after a successful conversion, which is when the packer's file data
            // belongs to this mod. PrepareFile later takes the same values the other way.
            ModMenuGlobalSettings::fileName = packer->file.fileName;
            ModMenuGlobalSettings::iconSprite = packer->file.iconSprite;
            ModMenuGlobalSettings::type = packer->file.type;
            ModMenuGlobalSettings::category = packer->file.category;
            ModMenuGlobalSettings::customCategory = packer->file.customCategory;
        }
    }
    openSlide(ModMenuGlobalSettings::selectPrefabLoaded, false);
    openBuilder();
}

void DestroyModObject::describe(Describe<DestroyModObject>& d) {
    d.method("DestroyObject", &DestroyModObject::DestroyObject);
}

void DestroyModObject::DestroyObject() {
    // Emptying the preview is what allows startEditing to accept a new object and makes BenchHint
    // show its hint again.
    if (ModMenuGlobalSettings::preview)
        for (const auto& child : ModMenuGlobalSettings::preview->children()) child->destroy();
    ModMenuGlobalSettings::selectedObject = {};
    // Its tab went with it: nothing is left to edit.
    if (const auto host = tabHost()) host->CloseAllTabs();
    // The slide sits on the builder's parent, the same object that openBuilder opens.
    if (ModMenuGlobalSettings::builder) openSlide(ModMenuGlobalSettings::builder->parent(), false);
    if (GlobalSetting::mainCamera)
        if (const Ref<Object> first = GlobalSetting::mainCamera->object().child(0)) first->setLocalPosition({0, 0, 0});
    // Undoes what openBuilder set, so fingers no longer pan or zoom until another object is
    // opened.
    ModMenuGlobalSettings::canDragCamera = false;
}

void BenchHint::describe(Describe<BenchHint>& d) { d.field("hint", &BenchHint::hint); }

void BenchHint::update() {
    const Ref<Object>& preview = ModMenuGlobalSettings::preview;
    // A missing preview counts as empty. The hint is switched only when its state differs, not on
    // every update.
    const bool empty = !preview || preview->childCount() == 0;
    if (hint && hint->activeSelf() != empty) hint->setActive(empty);
}

void SaveMod::describe(Describe<SaveMod>& d) {
    d.method("PrepareFile", &SaveMod::PrepareFile);
    d.method("Save", &SaveMod::Save);
    d.method("Overwrite", &SaveMod::Overwrite);
}

namespace {

Ref<ModPacker> cameraPacker() {
    // The same packer that SpawnModPrefabLoaded reads through, so loading and saving share one set
    // of file data. The result is empty without a camera or a packer.
    return GlobalSetting::mainCamera ? GlobalSetting::mainCamera->object().get<ModPacker>() : Ref<ModPacker>{};
}

}  // namespace

void SaveMod::PrepareFile() {
    const Ref<ModPacker> packer = cameraPacker();
    if (!packer) return;
    packer->file.fileName = nameRule(ModMenuGlobalSettings::fileName);
    packer->file.iconSprite = ModMenuGlobalSettings::iconSprite;
    // An empty type or category falls back to the values a new object starts with, so the packer
    // is never handed a blank one from here.
    packer->file.type = ModMenuGlobalSettings::type.empty() ? "Misc" : ModMenuGlobalSettings::type;
    packer->file.category = ModMenuGlobalSettings::category.empty() ? "Other" : ModMenuGlobalSettings::category;
    packer->file.customCategory = ModMenuGlobalSettings::customCategory;
}

bool SaveMod::Save() {
    // The packer must know the file's name and data before it converts. Without a packer nothing
    // is written and the result is false.
    PrepareFile();
    const Ref<ModPacker> packer = cameraPacker();
    return packer && packer->ConvertObjectToJson();
}

bool SaveMod::Overwrite() {
    // Preparing comes first so that OverWrite works on the current name, and OverWrite comes
    // before the conversion so that the old entry is dropped before the new one is written.
    PrepareFile();
    const Ref<ModPacker> packer = cameraPacker();
    if (!packer) return false;
    packer->OverWrite();
    return packer->ConvertObjectToJson();
}

// ---- the camera ----

void CameraMovementForModMenu::describe(Describe<CameraMovementForModMenu>& d) {
    d.field("canvasContainer", &CameraMovementForModMenu::canvasContainer);
    d.field("minZoom", &CameraMovementForModMenu::minZoom);
    d.field("maxZoom", &CameraMovementForModMenu::maxZoom);
    d.field("scrollSensitivity", &CameraMovementForModMenu::scrollSensitivity);
    d.field("canMoveCamera", &CameraMovementForModMenu::canMoveCamera);
    d.field("mainCamera", &CameraMovementForModMenu::mainCamera);
    d.field("startMousePos", &CameraMovementForModMenu::startMousePos);
    d.field("startCanvasPos", &CameraMovementForModMenu::startCanvasPos);
    d.field("wasZoommed", &CameraMovementForModMenu::wasZoommed);
    d.field("lastTouchPos", &CameraMovementForModMenu::lastTouchPos);
}

void CameraMovementForModMenu::start() {
    if (!mainCamera) mainCamera = GlobalSetting::mainCamera;
}

bool CameraMovementForModMenu::overInterface() {
    const auto& touches = touchInput().touches();
    // With no finger down the last known position is tested again.
    if (!touches.empty()) lastTouchPos = touches[0].position;
    return isPointerOverUi(lastTouchPos);
}

void CameraMovementForModMenu::update() {
    if (!mainCamera || !canvasContainer) return;
    const auto& touches = touchInput().touches();
    if (touches.size() == 1) {
        const Touch& t = touches[0];
        const glm::vec3 world(mainCamera->screenToWorld(t.position), 0);
        if (t.phase == TouchPhase::Began) {
            // While a polygon waits for its new point, the finger places the point instead.
            const Ref<Object>& adding = ModMenuGlobalSettings::polygonAddPanel;
            // Whether this finger may pan is settled once, when it lands. A drag that began over
            // the interface therefore stays blocked even after the finger slides off it.
            canMoveCamera = !overInterface() && !(adding && adding->activeSelf());
            startMousePos = world;
            startCanvasPos = canvasContainer->position();
        } else if (t.phase == TouchPhase::Moved && canMoveCamera && !wasZoommed &&
                   ModMenuGlobalSettings::canDragCamera) {
            // The canvas follows the finger from the two start points, not from step to step, so
            // errors do not add up. A canvas at 2 with a finger going from 1 to 1.5 ends at 2.5.
            const glm::vec3 moved = startCanvasPos - (startMousePos - world);
            canvasContainer->setPosition(glm::vec3(glm::vec2(moved), canvasContainer->position().z));
        }
    } else if (touches.size() == 2 && ModMenuGlobalSettings::canDragCamera) {
        // This stays set until every finger is lifted. Otherwise the finger left over from a pinch
        // would pan from start points recorded before it, and the canvas would jump.
        wasZoommed = true;
        zoom(touches[0].position, touches[0].delta, touches[1].position, touches[1].delta);
    } else if (touches.empty()) {
        wasZoommed = false;
    }
    // The limit is applied on every update, whatever moved the canvas: x = 12 comes back to 10,
    // while z is kept.
    const glm::vec3 p = canvasContainer->position();
    canvasContainer->setPosition(
        glm::vec3(std::clamp(p.x, -panLimit, panLimit), std::clamp(p.y, -panLimit, panLimit), p.z));
}

void CameraMovementForModMenu::zoom(glm::vec2 p0, glm::vec2 d0, glm::vec2 p1, glm::vec2 d1) {
    // Subtracting each finger's delta gives the gap before this movement, so no gap has to be
    // stored between updates.
    const float previous = glm::length((p0 - d0) - (p1 - d1));
    const float current = glm::length(p0 - p1);
    float size = mainCamera->size;
    // Scaling by the current size makes a pinch feel alike at each zoom level. With size 2 and
    // sensitivity 0.1, a gap growing from 200 to 300 pixels changes the size by -0.02, to 1.98,
    // which zooms in.
    size += (previous - current) * scrollSensitivity * size / 1000;
    size = std::clamp(size, minZoom, maxZoom);
    mainCamera->size = size;
    Object& camera = mainCamera->object();
    const glm::vec3 p = camera.position();
    // The depth runs from -10 at minZoom to -20 at maxZoom. This division needs maxZoom to be
    // greater than minZoom.
    camera.setPosition(glm::vec3(p.x, p.y, (size - minZoom) / (maxZoom - minZoom) * -10 - 10));
}

}  // namespace ka
