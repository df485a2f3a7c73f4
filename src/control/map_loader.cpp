/*
 * Turns the authored rows into a lookup table, picks the map by its name and instantiates it at
 * the origin. The camera and its pan limit are set only after the map was found, so an unknown
 * name changes neither.
 */
#include "control/map_loader.h"

#include "control/scenes_transition_variables.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"

namespace ka {

void MapLoader::MapLoadData::describe(Describe<MapLoadData>& d) {
    d.field("map", &MapLoadData::map)
        .field("cameraPosition", &MapLoadData::cameraPosition)
        .field("maxCameraPosition", &MapLoadData::maxCameraPosition)
        .field("cameraMaxSize", &MapLoadData::cameraMaxSize);
}

void MapLoader::KeyValuePair::describe(Describe<KeyValuePair>& d) {
    d.field("key", &KeyValuePair::key).field("val", &KeyValuePair::val);
}

void MapLoader::describe(Describe<MapLoader>& d) {
    d.field("dropDownDebugMap", &MapLoader::dropDownDebugMap)
        .field("KeyValuePairs", &MapLoader::KeyValuePairs)
        .field("lastLoadedMap", &MapLoader::lastLoadedMap)
        .field("maxCameraPosition", &MapLoader::maxCameraPosition);
}

void MapLoader::awake() {
    for (const KeyValuePair& row : KeyValuePairs) maps[row.key] = row.val;
    // A reference, so the fallback name is written back to the shared variable and later readers
    // see the map in use.
    std::string& mapName = ScenesTransitionVariables::mapName;
    if (mapName.empty()) {
        logInfo("No map");
        mapName = std::string(debugMapName(dropDownDebugMap));
    }
    const auto found = maps.find(mapName);
    // A row without a template is treated like a missing name.
    if (found == maps.end() || !found->second.map) return;
    const MapLoadData& data = found->second;
    lastLoadedMap = scene().instantiate(data.map, glm::vec3(0), 0).ref();
    placeCamera(data.cameraPosition);
    maxCameraPosition = data.maxCameraPosition;
}

// The camera tagged as the main one, as the registry finds it; drawing's own notion of the main camera only knows
// cameras that were already enabled.
void MapLoader::placeCamera(glm::vec3 position) const {
    // The first tagged object that has a Camera is moved and the search ends; a tagged object
    // without one is passed over. Camera::main() is asked only when none qualifies.
    for (const Ref<Object>& o : scene().findWithTag(mainCameraTag))
        if (o->get<Camera>()) return o->setPosition(position);
    if (Camera* camera = Camera::main()) camera->object().setPosition(position);
}

}  // namespace ka
