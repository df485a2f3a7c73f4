/*
 * Cuts the part of a sprite that lies inside a piece's collider outlines into a small texture of
 * its own. When a piece wakes it gathers its outlines, builds a text key from the source picture
 * and the cut, and looks that up in a cache; only a miss runs the pixel loop. The cache holds weak
 * pointers and the renderers hold the strong ones, so an entry expires once no sprite user is
 * left. Points go from collider units to source pixels, and the new pivot makes the piece draw
 * where it lay in the whole.
 */
#include "world/gib_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"

namespace ka {

namespace {

constexpr float twoPi = 6.2831853f;

// Counts the edges crossed by a ray from the point toward +x; an odd count means inside. The
// strict comparison on both ends counts a shared corner once and skips level edges, so the
// division never meets a zero.
bool inside(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Outlines add up: a point in any one of them is in the piece. Fewer than three points enclose
// nothing.
bool insideAny(const std::vector<std::vector<glm::vec2>>& polygons, glm::vec2 p) {
    for (const auto& polygon : polygons)
        if (polygon.size() >= 3 && inside(polygon, p)) return true;
    return false;
}

// `from` runs 0 to 255 but `to` and `amount` run 0 to 1. A channel of 200 toward 0 by 0.35 gives
// 200 - 70 = 130.
uint8_t mix(uint8_t from, float to, float amount) {
    return uint8_t(std::lround(float(from) + (to * 255 - float(from)) * amount));
}

// The cut pictures alive, by source and cut, so that the pieces of a hundred crates share one set of textures.
std::map<std::string, std::weak_ptr<Sprite>>& cutCache() {
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    return cache;
}

std::string cacheKey(const Sprite& source, const PictureCut& cut) {
    std::ostringstream key;
    key << &source << ' ' << source.texture.get() << ' ' << cut.origin.x << ',' << cut.origin.y << ' ' << cut.edge.r
        << ',' << cut.edge.g << ',' << cut.edge.b << ',' << cut.edge.a << ' ' << cut.edgeWidth;
    for (const auto& polygon : cut.outlines) {
        // Marks where an outline begins, so one outline of eight points and two of four do not
        // give the same key.
        key << '|';
        for (glm::vec2 p : polygon) key << p.x << ',' << p.y << ' ';
    }
    return key.str();
}

}  // namespace

std::shared_ptr<Sprite> cutSprite(const Sprite& source, const PictureCut& piece) {
    const glm::vec2 origin = piece.origin;
    const glm::vec4 edge = piece.edge;
    if (!source.texture || source.pixelsPerUnit <= 0) return nullptr;
    const float ppu = source.pixelsPerUnit;
    // Outlines in the source rectangle's pixels.
    std::vector<std::vector<glm::vec2>> pixels;
    // The bounds start inside out, so the first point sets both. With no points at all they clamp
    // to an empty range and the function returns null below.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& polygon : piece.outlines) {
        auto& out = pixels.emplace_back();
        for (glm::vec2 p : polygon) {
            // With pivot (32, 32), 64 pixels per unit and origin (0, 0.25), the box corner (0.3,
            // 0.05) lands on pixel position (51.2, 51.2).
            const glm::vec2 px = source.pivot + (origin + p) * ppu;
            out.push_back(px);
            lo = glm::min(lo, px);
            hi = glm::max(hi, px);
        }
    }
    const int w = source.rect.z, h = source.rect.w;
    const int x0 = std::clamp(int(std::floor(lo.x)), 0, w), x1 = std::clamp(int(std::ceil(hi.x)), 0, w);
    const int y0 = std::clamp(int(std::floor(lo.y)), 0, h), y1 = std::clamp(int(std::ceil(hi.y)), 0, h);
    if (x1 <= x0 || y1 <= y0) return nullptr;

    const Image& from = source.texture->image();
    // Reads stay within the sprite's rectangle, so a neighbouring picture on the same texture
    // cannot supply pixels.
    auto sourceAt = [&](int x, int y) -> Rgba8 {
        if (x < 0 || y < 0 || x >= w || y >= h) return {};
        const int sx = source.rect.x + x, sy = source.rect.y + y;
        return from.contains(sx, sy) ? from.at(sx, sy) : Rgba8{};
    };
    // A pixel is in or out by its centre: with a right side at 51.2, pixel 50 (centre 50.5) is
    // kept and pixel 51 (centre 51.5) is not.
    auto kept = [&](int x, int y) { return insideAny(pixels, glm::vec2(float(x) + 0.5f, float(y) + 0.5f)); };

    Image cut(x1 - x0, y1 - y0);
    bool any = false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!kept(x, y)) continue;
            Rgba8 c = sourceAt(x, y);
            if (c.a == 0) continue;
            any = true;
            bool onCut = false;
            // Looks along the four axis directions for a visible source pixel outside the piece.
            // The picture's natural silhouette has nothing beyond it and stays untinted; an
            // edgeWidth of 0 skips the search.
            for (int d = 1; d <= piece.edgeWidth && !onCut; ++d)
                onCut = (sourceAt(x - d, y).a > 0 && !kept(x - d, y)) ||
                        (sourceAt(x + d, y).a > 0 && !kept(x + d, y)) ||
                        (sourceAt(x, y - d).a > 0 && !kept(x, y - d)) || (sourceAt(x, y + d).a > 0 && !kept(x, y + d));
            if (onCut) {
                c.r = mix(c.r, edge.r, edge.a);
                c.g = mix(c.g, edge.g, edge.a);
                c.b = mix(c.b, edge.b, edge.a);
            }
            cut.at(x - x0, y - y0) = c;
        }
    if (!any) return nullptr;

    auto texture = std::make_shared<Texture>(std::move(cut));
    texture->name = source.name + " piece";
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = {0, 0, x1 - x0, y1 - y0};
    // The same origin measured from the cropped corner. In the example above the crop starts at
    // (12, 44), so the pivot is (32, 48) - (12, 44) = (20, 4).
    sprite->pivot = source.pivot + origin * ppu - glm::vec2(x0, y0);
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

void GibPicture::describe(Describe<GibPicture>& d) {
    d.creationOrder(creationOrderBeforeState);
    d.field("picture", &GibPicture::picture)
        .field("edge", &GibPicture::edge)
        .field("edgeWidth", &GibPicture::edgeWidth);
}

std::vector<std::vector<glm::vec2>> GibPicture::outlines() const {
    std::vector<std::vector<glm::vec2>> out;
    for (const auto& c : object().getAll<Collider>()) {
        // Points are relative to the piece's own origin; awake passes the piece's local position
        // separately as the cut's origin.
        const glm::vec2 at = c->offset();
        if (auto* box = dynamic_cast<const BoxCollider*>(c.get())) {
            const glm::vec2 half = box->size() / 2.0f;
            out.push_back({at - half, at + glm::vec2(half.x, -half.y), at + half, at + glm::vec2(-half.x, half.y)});
        } else if (auto* polygon = dynamic_cast<const PolygonCollider*>(c.get())) {
            for (const auto& path : polygon->paths()) {
                auto& o = out.emplace_back();
                for (glm::vec2 p : path) o.push_back(at + p);
            }
        } else if (auto* circle = dynamic_cast<const CircleCollider*>(c.get())) {
            auto& o = out.emplace_back();
            for (int i = 0; i < circleSides; ++i) {
                const float a = twoPi * float(i) / circleSides;
                o.push_back(at + circle->radius() * glm::vec2(std::cos(a), std::sin(a)));
            }
        }
    }
    return out;
}

void GibPicture::awake() {
    const Ref<SpriteRenderer> renderer = get<SpriteRenderer>();
    if (!renderer || !picture) return;
    const PictureCut cut{outlines(), glm::vec2(object().localPosition()), edge, edgeWidth};
    auto& cache = cutCache();
    const std::string key = cacheKey(*picture, cut);
    std::shared_ptr<Sprite> sprite = cache[key].lock();
    if (!sprite) {
        // Sweeping on each miss keeps dead keys from piling up. It also removes the empty entry
        // that the lookup above has just made, which the assignment below puts back.
        std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
        sprite = cutSprite(*picture, cut);
        // A null result is stored as an expired entry, so a cut without pixels is worked out again
        // for the next piece.
        cache[key] = sprite;
    }
    renderer->sprite = std::move(sprite);
}

int GibPicture::cutPicturesAlive() {
    int alive = 0;
    // Expired entries stay in the map until the next miss, so its size would count too many.
    for (const auto& [key, sprite] : cutCache())
        if (!sprite.expired()) ++alive;
    return alive;
}

}  // namespace ka
