#pragma once
// Gives a gib piece its share of the whole object's picture: the pixels of `picture` that fall inside the piece's
// colliders, as the piece lies in its gibs container (the container stands where the object stood, so a piece at
// (0, 0.25) with a 0.6 by 0.1 box is the crate's top board). The pixels along a cut take a touch of `edge`, so breaks
// read as breaks. Pieces are placed in their container unturned and unscaled.
//
// Cut pictures are shared: every piece cut the same way from the same picture draws the same texture, and the texture
// goes when the last such piece goes.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace ka {

class GibPicture : public Component {
public:
    std::shared_ptr<Sprite> picture;  // the whole object's picture
    glm::vec4 edge{0, 0, 0, 0.35f};   // colour blended over the pixels along a cut, by its alpha
    int edgeWidth = 1;                // pixels of the cut that take the edge colour

    static void describe(Describe<GibPicture>& d);
    void awake();

    /// The outlines of the piece in the container's space, from its colliders.
    std::vector<std::vector<glm::vec2>> outlines() const;
    /// How many cut pictures are alive, over every piece of every break.
    static int cutPicturesAlive();

private:
    static constexpr int creationOrderBeforeState = -10;  // before Properties insets the colliders
    static constexpr int circleSides = 16;
};

/// How a picture is cut: the outlines in the picture's world units around its pivot, shifted by `origin` (where the
/// piece's own origin lies), and the colour and width of the cut edge.
struct PictureCut {
    std::vector<std::vector<glm::vec2>> outlines;
    glm::vec2 origin{0};
    glm::vec4 edge{0};
    int edgeWidth = 1;  // pixels
};

/// The pixels of a sprite that lie inside the cut, with the pivot at the cut's origin; pixels within `edgeWidth` of
/// a cut edge (where the picture goes on outside the piece) are blended with the edge colour. Empty when nothing lies
/// inside.
std::shared_ptr<Sprite> cutSprite(const Sprite& source, const PictureCut& cut);

}  // namespace ka
