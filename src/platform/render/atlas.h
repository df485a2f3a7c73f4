#pragma once
// Writable pictures packed into shared texture pages.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/shelf_packer.h"

namespace ka {

/// A region of the atlas. Generation-checked: once freed, it tests false and every use of it throws.
struct AtlasRegion {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never issued
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const AtlasRegion&, const AtlasRegion&) = default;
};

/// Write access to a region's pixels inside its page; row 0 is the region's bottom row, as in Image.
struct PixelView {
    Rgba8* origin = nullptr;
    int width = 0, height = 0, stride = 0;
    Rgba8& at(int x, int y) const { return origin[y * stride + x]; }
};

/// One page of the atlas as the CPU holds it. Shared pages stay once opened; a dedicated page is released when its
/// picture is freed, and its slot may later hold a new page with a new serial.
struct AtlasPage {
    Image pixels;            // the truth; the GPU holds a copy
    PixelRect dirty;         // what changed since the last upload; empty when clean
    uint32_t serial = 0;     // new whenever the page's slot is reused, so the GPU copy knows to start over
    bool dedicated = false;  // holds a single picture that is larger than a normal page
    bool inUse = false;
    std::optional<ShelfPacker> packer;  // none on dedicated pages
    int regions = 0;
};

/// Where every writable picture lives: shared RGBA8 pages (2048 square by default), filled by a shelf packer with a
/// pixel of transparent padding between neighbours, so that point sampling at a region's edge never reads the next
/// one. A picture larger than a page gets a page of its own. Everything here is CPU memory and works without a GL
/// context: drawing reads the pages through AtlasTextures, and nothing reads back from the GPU.
class Atlas {
public:
    static constexpr int defaultPageSize = 2048;
    static constexpr int padding = 1;  // pixels between regions

    explicit Atlas(int pageSize = defaultPageSize);

    /// A transparent w x h region. Throws std::invalid_argument for a size that is not positive.
    AtlasRegion allocate(int width, int height);
    void free(AtlasRegion region);
    bool alive(AtlasRegion region) const;

    int pageOf(AtlasRegion region) const;
    /// Pixels of the region within its page.
    PixelRect rect(AtlasRegion region) const;
    /// Texture coordinates of the region's outer edges, for point sampling.
    UvRect uv(AtlasRegion region) const;

    /// Direct access to the region's pixels; call markDirty after writing through it.
    PixelView pixels(AtlasRegion region);
    void markDirty(AtlasRegion region);
    void markDirty(AtlasRegion region, PixelRect within);
    /// Copies a picture of the region's size into it and marks it dirty.
    void write(AtlasRegion region, const Image& picture);
    Image read(AtlasRegion region) const;

    int pageSize() const { return standardPageSize; }
    /// Page slots, including ones no longer in use (their inUse is false).
    const std::vector<AtlasPage>& pages() const { return pageSlots; }
    /// The dirty rectangle of a page, which is clean afterwards.
    PixelRect takeDirty(int page);

private:
    struct Slot {
        uint32_t generation = 0;
        bool live = false;
        int page = 0;
        PixelRect rect;
    };

    const Slot& slotOf(AtlasRegion region) const;
    int openPage(int width, int height, bool dedicated);
    AtlasRegion issue(int page, PixelRect rect);
    void clear(int page, PixelRect rect);

    int standardPageSize;
    uint32_t nextSerial = 1;
    std::vector<AtlasPage> pageSlots;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};

}  // namespace ka
