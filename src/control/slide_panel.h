#pragma once
// The controller's view of a sliding interface panel: open, close, and whether it is moving or open. The panel
// animator lives on the panel's object under the type name "UISmoothSlide"; an object without one does nothing.
#include "platform/scene/object.h"

namespace ka {

class SlidePanel {
public:
    /// The panel on this object, or on its nearest parent that has one.
    explicit SlidePanel(const Object* object);

    explicit operator bool() const { return slide_ != nullptr; }
    void open() const;
    void close() const;
    /// True while a slide is stepping; false without a panel.
    bool moving() const;
    /// The goal is home: the panel is closed or closing.
    bool closedOrClosing() const;
    /// The goal is the open position: the panel is open or opening.
    bool openOrOpening() const;

private:
    static constexpr float sameSquaredDistance = 1e-10f;
    Component* slide_ = nullptr;
};

}  // namespace ka
