/*
 * Adds the component types of player control to a ComponentTypes registry in one call, each under
 * a string name. The function keeps no state, and what it adds depends only on the list in its
 * body.
 */
#include "control/register.h"

#include "control/camera_movement_for_phone.h"
#include "control/catalogue_drag.h"
#include "control/catalogue_filler.h"
#include "control/catalogue_holder.h"
#include "control/catalogue_menu.h"
#include "control/catalogue_tabs.h"
#include "control/change_scene.h"
#include "control/clear_buttons.h"
#include "control/context_menu.h"
#include "control/drag_preview.h"
#include "control/map_loader.h"
#include "control/map_preview.h"
#include "control/point_preview.h"
#include "control/resize_gizmo.h"
#include "control/rotate_object.h"
#include "control/rotation_button.h"
#include "control/save_dialog.h"
#include "control/save_system.h"
#include "control/slow_motion.h"
#include "control/spawner.h"
#include "control/stop_time.h"
#include "control/zone_select.h"
#include "platform/scene/describe.h"

namespace ka {

// Each name is a literal and is not derived from the class, so renaming a class in C++ leaves its
// registered name as it was. A new type needs its header among the includes as well as a line
// here, because add takes the type as a template argument.
void registerControlComponents(ComponentTypes& types) {
    types.add<CameraMovementForPhone>("CameraMovementForPhone");
    types.add<RotateObject>("RotateObject");
    types.add<RotationButton>("RotationButton");
    types.add<ContextMenu>("ContextMenu");
    types.add<ToggleText>("ToggleText");
    types.add<MenusCloser>("MenusCloser");
    // The root and the arms of the resize gizmo. An arm looks up SetUIObjectPos on its mainObject
    // to learn its target and whether the gizmo is closing, so the two types are used together.
    types.add<SetUIObjectPos>("SetUIObjectPos");
    types.add<SizerStretch>("SizerStretch");
    types.add<ZoneSelect>("ZoneSelect");
    types.add<MapLoader>("MapLoader");
    types.add<ChangeGameScene>("ChangeGameScene");
    types.add<ChangeScene>("ChangeScene");
    types.add<SlowMotion>("SlowMotion");
    types.add<StopTime>("StopTime");
    types.add<TimeMenuAnimation>("TimeMenuAnimation");
    types.add<ClearButtons>("ClearButtons");
    types.add<MapPreview>("MapPreview");
    types.add<PointPreviewPicture>("PointPreviewPicture");
    types.add<SpawnButtonsList>("SpawnButtonsList");
    types.add<SpawnMenuSorting>("SpawnMenuSorting");
    types.add<SaveFileNameApply>("SaveFileNameApply");
    types.add<SaveDialog>("SaveDialog");
    types.add<ButtonsType>("ButtonsType");
    types.add<ChangeSpawnIndex>("ChangeSpawnIndex");
    types.add<Spawner>("Spawner");
    types.add<CopyContainerRemover>("CopyContainerRemover");
    types.add<GhostRenderer>("GhostRenderer");
    types.add<Ghost>("Ghost");
    types.add<GhostSpawner>("GhostSpawner");
    types.add<SaveSystem>("SaveSystem");
    types.add<SaveData>("SaveData");
    types.add<CatalogueDragOut>("CatalogueDragOut");
    types.add<SpawnContainerScaler>("SpawnContainerScaler");
    types.add<SpawnContainerScalerTrigger>("SpawnContainerScalerTrigger");
}

}  // namespace ka
