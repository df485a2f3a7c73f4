#pragma once
// Pictures and panels inside a control's rectangle.
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/content/assets.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace ka {

enum class ImageType : uint8_t {
    Simple = 0,  // the picture stretched over the rectangle
    Sliced = 1,  // nine parts: corners keep their size, edges and middle stretch
};

/// A picture, or a flat panel, filling its object's Rect, tinted by its colour. With a corner radius (canvas units)
/// and no sprite it is a rounded panel, drawn from a generated rounded picture sliced at the radius in screen
/// pixels, so corners stay round and crisp at every size. Without either it is a flat rectangle.
class UiImage : public UiGraphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    glm::vec4 border{0};  // sliced borders in texels: left, bottom, right, top
    float cornerRadius = 0;
    float pixelsPerUnit = 1;  // texels per canvas unit, for the sliced borders
    glm::vec2 tiling{1};      // a simple picture repeats this many times across and up (the last one cut)

    static void describe(Describe<UiImage>& d);
    void paint(UiPainter& painter) const override;

private:
    void paintSliced(UiPainter& painter, const Sprite& picture, glm::vec4 borderUnits, bool snap) const;
    void paintTiled(UiPainter& painter, bool snap) const;
};

}  // namespace ka
