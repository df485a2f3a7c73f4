#pragma once
// Tea that tints the water it breaks in.
#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace ka {

class Breakable;
class Splash;

class Tea : public Component {
public:
    glm::vec4 teaColor{0.55f, 0.32f, 0.12f, 1};
    Ref<Breakable> breakable;
    Ref<Splash> splash;

    static void describe(Describe<Tea>& d);
    void awake();
    void onDestroy();
    void Paint();

private:
    static constexpr float tintShare = 0.02f;
    int subscription_ = -1;
};

}  // namespace ka
