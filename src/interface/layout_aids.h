#pragma once
// Small components that keep scroll lists, backgrounds and canvases in shape.
#include <glm/vec2.hpp>

#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace ka {

class Rect;
class UiImage;
class VerticalLayoutGroup;

/// Sizes a scroll list's container to its first child (the list), each axis held to the viewport's size: a short
/// list shrinks the container, a long one fills the viewport and scrolls. The container then hangs half its height
/// below its anchor. An axis that is not fitted keeps its size.
class SizeFitterClamped : public Component {
public:
    Ref<Rect> viewPort;
    Ref<Object> container;  // kept for the authoring data; the first child is what is measured
    bool verticalSize = true;
    bool horizontalSize = true;

    static void describe(Describe<SizeFitterClamped>& d);
    void start();
    void update();

private:
    Ref<Rect> rectTransform_;
    Ref<Rect> childsRectTransform_;
    float verticalValue_ = 0, horizontalValue_ = 0;
};

/// Makes the picture of its image repeat as many times as its parent rectangle is canvas units wide and high,
/// times `backGroundTiling`, once when it first starts: a patterned backdrop keeps the size of its pattern on
/// every screen.
class BackGroundScaler : public Component {
public:
    float backGroundTiling = 1;

    static void describe(Describe<BackGroundScaler>& d);
    void start();
};

/// Gives every rectangle of its object and its active descendants its own width, once when it first starts; the
/// heights stay.
class ChangeChildrenWidth : public Component {
public:
    static void describe(Describe<ChangeChildrenWidth>&) {}
    void start();
};

/// Hangs its rectangle half its height below its anchor, every frame, so that a container that grows keeps its
/// top where it was.
class ContainerAutoPosition : public Component {
public:
    static void describe(Describe<ContainerAutoPosition>&) {}
    void update();
};

/// Sizes its rectangle to the shape of its image's picture: `multiplier` x the picture's normalised pixel size x
/// its pixels per unit / 50, every frame, so that pictures of any shape show at one scale.
class ImageScale : public Component {
public:
    glm::vec2 factor{1};  // the picture's normalised size, found again every frame
    float multiplier = 700;

    static void describe(Describe<ImageScale>& d);
    void start();
    void update();

private:
    Ref<Rect> rectTransform_;
    Ref<UiImage> image_;
};

/// Takes its parent's height once the parent has been laid out (0.01 s of real time after it first starts),
/// moving up by twice its own height first.
class UseParentScale : public Component {
public:
    static void describe(Describe<UseParentScale>&) {}
    void start();

private:
    Routine fit();
    Ref<Rect> parent_;
    Ref<Rect> thisRect_;
};

/// Makes the vertical layout group on its object lay its children out again every frame, by giving it a spacing
/// too small to see (0 to 0.000001) that differs from frame to frame.
class VerticalLayoutGroupUpdate : public Component {
public:
    static void describe(Describe<VerticalLayoutGroupUpdate>&) {}
    void start();
    void update();

private:
    Ref<VerticalLayoutGroup> verticalLayoutGroup_;
};

/// Keeps a world-space canvas 415 units high and as wide as the main camera's picture is in proportion, so that
/// it covers the view at every aspect.
class WorldCanvasToCamera : public Component {
public:
    static constexpr float height = 415;

    static void describe(Describe<WorldCanvasToCamera>&) {}
    void start();
    void update();

private:
    Ref<Rect> rectTransform_;
};

}  // namespace ka
