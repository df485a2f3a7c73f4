/*
 * Adds the mod builder's component types to the ComponentTypes registry it is given, each under a
 * string name. It is one flat run of add calls with no conditions and no state of its own. The
 * includes above bring in the class definitions that the template calls need.
 */
#include "mods/builder/register.h"

#include "mods/builder/builder_scene.h"
#include "mods/builder/collider_boxes.h"
#include "mods/builder/collider_list.h"
#include "mods/builder/collider_panels.h"
#include "mods/builder/look_behaviours.h"
#include "mods/builder/look_file_info.h"
#include "mods/builder/look_picture.h"
#include "mods/builder/look_properties.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "mods/builder/polygon_editor.h"
#include "platform/scene/describe.h"

namespace ka {

// Each string repeats its class's name letter for letter. When a class is renamed or a new
// component is written, its line here has to change with it, because the compiler does not compare
// the string with the type.
void registerBuilderComponents(ComponentTypes& types) {
    // Being first in this list is not what puts the registry ahead of the builder: the class
    // carries a creation order of its own, -900.
    types.add<ModMenuGlobalSettings>("ModMenuGlobalSettings");
    types.add<OpenBuilderPrefab>("OpenBuilderPrefab");
    types.add<GetSelectedObject>("GetSelectedObject");
    types.add<SelectPrefab>("SelectPrefab");
    types.add<SelectLoadedPrefab>("SelectLoadedPrefab");
    types.add<SpawnModPrefab>("SpawnModPrefab");
    types.add<SpawnModPrefabLoaded>("SpawnModPrefabLoaded");
    types.add<DestroyModObject>("DestroyModObject");
    types.add<BenchHint>("BenchHint");
    types.add<SaveMod>("SaveMod");
    types.add<CameraMovementForModMenu>("CameraMovementForModMenu");
    types.add<CollidersInObject>("CollidersInObject");
    types.add<SelectColliderSettingsByDropdown>("SelectColliderSettingsByDropdown");
    types.add<PhysicMaterialSelect>("PhysicMaterialSelect");
    types.add<ChangeColliderColor>("ChangeColliderColor");
    types.add<SetBoxColliderSettings>("SetBoxColliderSettings");
    types.add<SetCircleColliderSettings>("SetCircleColliderSettings");
    types.add<SetCapsuleColliderSettings>("SetCapsuleColliderSettings");
    types.add<DragEvents>("DragEvents");
    types.add<BoxColliderPreviewResizer>("BoxColliderPreviewResizer");
    types.add<CircleColliderPreviewResizer>("CircleColliderPreviewResizer");
    types.add<CapsuleColliderPreviewResizer>("CapsuleColliderPreviewResizer");
    types.add<Circle>("Circle");
    types.add<Capsule>("Capsule");
    // These four belong together. The panel instantiates a row template and a handle template and
    // then asks the new objects for PolygonPoint and PointDrag, so both types are needed beside
    // the panel and its preview.
    types.add<SetPolygonColliderSettings>("SetPolygonColliderSettings");
    types.add<PolygonColliderPreviewResizer>("PolygonColliderPreviewResizer");
    types.add<PointDrag>("PointDrag");
    types.add<PolygonPoint>("PolygonPoint");
    types.add<ImagePicker>("ImagePicker");
    types.add<Textures>("Textures");
    types.add<SpawnTextureButton>("SpawnTextureButton");
    types.add<ChangePreviewObjectSprite>("ChangePreviewObjectSprite");
    types.add<FindObjects>("FindObjects");
    types.add<SetTexturePixelsPerUnit>("SetTexturePixelsPerUnit");
    types.add<IconPreview>("IconPreview");
    types.add<FileCategoryFromType>("FileCategoryFromType");
    types.add<CustomCategoryDropDown>("CustomCategoryDropDown");
    types.add<GetModFileInfo>("GetModFileInfo");
    types.add<GrabTransformPreview>("GrabTransformPreview");
    types.add<AddGrabTransform>("AddGrabTransform");
    types.add<AddGlowSettings>("AddGlowSettings");
    types.add<CanBurn>("CanBurn");
    types.add<CanFloat>("CanFloat");
    // The spelling matches the class name as it stands; correcting only one of the two would make
    // them differ.
    types.add<GetScritpsInObject>("GetScritpsInObject");
    types.add<AddScriptButton>("AddScriptButton");
    types.add<BreakableScriptSettings>("BreakableScriptSettings");
    types.add<EffectSelect>("EffectSelect");
}

}  // namespace ka
