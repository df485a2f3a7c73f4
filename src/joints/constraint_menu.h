#pragma once
// The joint menu: a button per joint kind, and the icon of the kind in use.
#include <memory>
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_image.h"

namespace ka {

class ConstraintController;

/// A button of the joint menu: choosing it makes `ID` the joint tool's kind and slides the menu shut.
class ConstraintSelect : public Component {
public:
    int ID = 0;
    Ref<Object> main;  // carries the joint tool
    Ref<ConstraintController> selectedID;

    static void describe(Describe<ConstraintSelect>& d);
    void start();
    void Select();
};

/// Shows the picture of the joint kind in use, on the interface image of its own object.
class IconConstraint : public Component {
public:
    Ref<ConstraintController> controller;
    std::vector<std::shared_ptr<Sprite>> icons;  // by joint kind, 0 to 13
    Ref<UiImage> render;

    static void describe(Describe<IconConstraint>& d);
    void start();
    void update();
};

}  // namespace ka
