#pragma once
// Building the chosen map in the playground.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "control/debug_map.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

/// Copies the chosen map into the world at the origin when the playground is created, then places the main camera and
/// sets the camera's pan limit. The map is ScenesTransitionVariables::mapName, or `dropDownDebugMap` when no map was
/// chosen; a name the table does not hold places nothing and leaves the camera and its limit as authored.
class MapLoader : public Component {
public:
    /// One map: its template, where the main camera starts, and how far the camera may pan.
    struct MapLoadData {
        Template map;
        glm::vec3 cameraPosition{0};
        glm::vec2 maxCameraPosition{0};
        float cameraMaxSize = 0;  // authored, not read

        static void describe(Describe<MapLoadData>& d);
    };
    /// One row of the authored map table.
    struct KeyValuePair {
        std::string key;
        MapLoadData val;

        static void describe(Describe<KeyValuePair>& d);
    };

    DebugMap dropDownDebugMap = DebugMap::Default;
    std::vector<KeyValuePair> KeyValuePairs;
    std::map<std::string, MapLoadData> maps;  // built at creation; a later row of the same key wins
    Ref<Object> lastLoadedMap;
    /// The camera's pan limit. The touch controller takes it over as its `maxPos` when it starts.
    glm::vec2 maxCameraPosition{0};

    static void describe(Describe<MapLoader>& d);
    void awake();

private:
    static constexpr const char* mainCameraTag = "MainCamera";
    void placeCamera(glm::vec3 position) const;
};

}  // namespace ka
