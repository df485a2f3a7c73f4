#include "platform/ui/rounded_rect.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ka {

namespace {
constexpr int samplesPerAxis = 4;  // coverage of each texel from 4 x 4 samples
constexpr int largestRadius = 256;
}  // namespace

std::shared_ptr<Sprite> roundedRectSprite(int radius) {
    radius = std::clamp(radius, 1, largestRadius);
    static std::map<int, std::shared_ptr<Sprite>> made;
    if (auto it = made.find(radius); it != made.end()) return it->second;

    // Two corner radii and two texels of straight edge between them, so that the middle slice stretches cleanly.
    const int side = 2 * radius + 2;
    Image image(side, side);
    const float r = float(radius);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int inside = 0;
            for (int sy = 0; sy < samplesPerAxis; ++sy)
                for (int sx = 0; sx < samplesPerAxis; ++sx) {
                    const float px = float(x) + (float(sx) + 0.5f) / samplesPerAxis;
                    const float py = float(y) + (float(sy) + 0.5f) / samplesPerAxis;
                    // Distance past the nearest corner's centre, per axis; inside the straight parts it is zero.
                    const float dx = std::max({r - px, px - (float(side) - r), 0.0f});
                    const float dy = std::max({r - py, py - (float(side) - r), 0.0f});
                    if (dx * dx + dy * dy <= r * r) ++inside;
                }
            const int alpha = (inside * 255 + samplesPerAxis * samplesPerAxis / 2) / (samplesPerAxis * samplesPerAxis);
            image.at(x, y) = {255, 255, 255, uint8_t(alpha)};
        }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "rounded " + std::to_string(radius);
    sprite->texture = std::make_shared<Texture>(std::move(image));
    sprite->texture->name = sprite->name;
    sprite->rect = {0, 0, side, side};
    sprite->pixelsPerUnit = 1;
    made.emplace(radius, sprite);
    return sprite;
}

}  // namespace ka
