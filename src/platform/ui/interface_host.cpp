/*
 * Hooks the scene's interface into two frame phases and the renderer's overlay. Each callback
 * looks the UiSystem up afresh, so a scene without one at that moment is skipped. Layout is run
 * before touches are handled and before painting, so both work on positions for the current screen
 * size.
 */
#include "platform/ui/interface_host.h"

#include "platform/input/touch_input.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"

namespace ka {

InterfaceHost::InterfaceHost(Scene& scene, Renderer* renderer, TouchInput& input, std::function<glm::ivec2()> screen)
    : scene_(scene), renderer_(renderer) {
    Scene* s = &scene;
    inputKey_ = scene.addFrameSystem(FramePhase::Input, [s, &input, screen] {
        if (UiSystem* ui = UiSystem::find(*s)) {
            ui->layout(screen());
            ui->handleTouches(input.touches());
        }
    });
    layoutKey_ = scene.addFrameSystem(FramePhase::Layout, [s, screen] {
        if (UiSystem* ui = UiSystem::find(*s)) ui->layout(screen());
    });
    if (renderer_)
        renderer_->setOverlay([s, screen](OverlayList& list) {
            if (UiSystem* ui = UiSystem::find(*s)) {
                ui->layout(screen());
                ui->paint(list);
            }
        });
}

InterfaceHost::~InterfaceHost() {
    scene_.removeFrameSystem(inputKey_);
    scene_.removeFrameSystem(layoutKey_);
    // The overlay callback keeps a raw scene pointer, so an empty one replaces it when this object
    // goes.
    if (renderer_) renderer_->setOverlay({});
}

}  // namespace ka
