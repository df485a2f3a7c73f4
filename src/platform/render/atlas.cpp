/*
 * Packs many small pictures into shared pixel pages and hands out handles to their rectangles.
 * Allocation looks for room in the open shared pages, opens another when none has any, and gives a
 * region too large for a standard page one of its own. A handle is a slot index plus a generation,
 * checked on every access, so a handle kept after its region was freed is refused even once the
 * slot is reused. Changes to pixels gather in one dirty rectangle per page, which is handed over
 * and reset when taken.
 */
#include "platform/render/atlas.h"

#include <stdexcept>
#include <string>

namespace ka {

Atlas::Atlas(int pageSize) : standardPageSize(pageSize) {
    if (pageSize <= 2 * padding) throw std::invalid_argument("atlas page size too small");
}

const Atlas::Slot& Atlas::slotOf(AtlasRegion region) const {
    if (!alive(region)) {
        throw std::out_of_range("atlas region " + std::to_string(region.index) + " is not alive");
    }
    return slots[region.index];
}

// Generation 0 is never issued, so a handle carrying it is dead. The index is tested before the
// slot is read, which lets a handle with any index be asked about.
bool Atlas::alive(AtlasRegion region) const {
    return region.generation != 0 && region.index < slots.size() && slots[region.index].live &&
           slots[region.index].generation == region.generation;
}

// Reuses the lowest closed page before adding one, so page indices stay small and those of open
// pages never shift. The whole page starts dirty, and a fresh serial tells it apart from an
// earlier page at the same index.
int Atlas::openPage(int width, int height, bool dedicated) {
    int page = 0;
    while (page < int(pageSlots.size()) && pageSlots[size_t(page)].inUse) ++page;
    if (page == int(pageSlots.size())) pageSlots.emplace_back();
    AtlasPage& p = pageSlots[size_t(page)];
    p.pixels = Image(width, height);
    p.dirty = {0, 0, width, height};
    p.serial = nextSerial++;
    p.dedicated = dedicated;
    p.inUse = true;
    p.regions = 0;
    if (dedicated) {
        // A dedicated page holds exactly one region, so there is no space to manage; the empty
        // packer is also what tells free() to skip returning space.
        p.packer.reset();
    } else {
        p.packer.emplace(width, height);
    }
    return page;
}

AtlasRegion Atlas::issue(int page, PixelRect rect) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    // Raising the generation on each issue retires old handles: if slot 3 was issued as generation
    // 1, its next use is generation 2 and {3, 1} no longer matches. On wrap-around 0 is skipped,
    // since alive() treats it as dead.
    slot.generation += 1;
    if (slot.generation == 0) slot.generation = 1;
    slot.live = true;
    slot.page = page;
    slot.rect = rect;
    pageSlots[size_t(page)].regions += 1;
    return {index, slot.generation};
}

AtlasRegion Atlas::allocate(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("atlas region of " + std::to_string(width) + " x " + std::to_string(height));
    }
    // The gap is reserved beyond the region's width and height but is not part of its rectangle.
    // With a page of 256 and padding of 2, a width of 254 still fits a shared page, while 255 gets
    // its own.
    int paddedWidth = width + padding, paddedHeight = height + padding;
    if (paddedWidth > standardPageSize || paddedHeight > standardPageSize) {
        int page = openPage(width, height, true);
        return issue(page, {0, 0, width, height});
    }
    for (int page = 0; page < int(pageSlots.size()); ++page) {
        AtlasPage& p = pageSlots[size_t(page)];
        if (!p.inUse || p.dedicated) continue;
        if (auto corner = p.packer->allocate(paddedWidth, paddedHeight)) {
            PixelRect rect{corner->x, corner->y, width, height};
            // The space may hold pixels of a freed region, so it is blanked before the handle is
            // issued. The path that opens a new page skips this.
            clear(page, rect);
            return issue(page, rect);
        }
    }
    int page = openPage(standardPageSize, standardPageSize, false);
    auto corner = pageSlots[size_t(page)].packer->allocate(paddedWidth, paddedHeight);
    return issue(page, {corner->x, corner->y, width, height});
}

// A dead handle throws in slotOf before anything changes, so freeing twice cannot return the same
// space twice.
void Atlas::free(AtlasRegion region) {
    const Slot& slot = slotOf(region);
    AtlasPage& page = pageSlots[size_t(slot.page)];
    if (page.packer) {
        // Must give back the same padded size that allocate() took, or the packer's account of the
        // page drifts.
        page.packer->free({slot.rect.x, slot.rect.y}, slot.rect.width + padding, slot.rect.height + padding);
    }
    page.regions -= 1;
    // Only dedicated pages are closed and their pixels dropped. An empty shared page stays open
    // for later allocations.
    if (page.regions == 0 && page.dedicated) {
        page.inUse = false;
        page.pixels = Image();
        page.dirty = {};
    }
    slots[region.index].live = false;
    freeSlots.push_back(region.index);
}

int Atlas::pageOf(AtlasRegion region) const { return slotOf(region).page; }

PixelRect Atlas::rect(AtlasRegion region) const { return slotOf(region).rect; }

// Texture coordinates are fractions of the page's own size, which for a dedicated page differs
// from the standard one: x 64 and width 32 on a page 256 wide span 0.25 to 0.375.
UvRect Atlas::uv(AtlasRegion region) const {
    const Slot& slot = slotOf(region);
    const Image& page = pageSlots[size_t(slot.page)].pixels;
    glm::vec2 size(page.width, page.height);
    return {glm::vec2(slot.rect.x, slot.rect.y) / size, glm::vec2(slot.rect.right(), slot.rect.top()) / size};
}

// The view points straight into the page, with the page's width as its row stride. Writing through
// it records nothing, so the caller must call markDirty() afterwards.
PixelView Atlas::pixels(AtlasRegion region) {
    const Slot& slot = slotOf(region);
    Image& page = pageSlots[size_t(slot.page)].pixels;
    return {&page.at(slot.rect.x, slot.rect.y), slot.rect.width, slot.rect.height, page.width};
}

void Atlas::markDirty(AtlasRegion region) {
    const Slot& slot = slotOf(region);
    AtlasPage& page = pageSlots[size_t(slot.page)];
    page.dirty = PixelRect::united(page.dirty, slot.rect);
}

// The rectangle is relative to the region and is cut to it. Right and top are clamped from left
// and bottom upwards, so the size never goes negative: in a region 10 wide, x -3 with width 8
// marks columns 0 to 5, the end excluded.
void Atlas::markDirty(AtlasRegion region, PixelRect within) {
    const Slot& slot = slotOf(region);
    int left = std::clamp(within.x, 0, slot.rect.width), bottom = std::clamp(within.y, 0, slot.rect.height);
    int right = std::clamp(within.right(), left, slot.rect.width);
    int top = std::clamp(within.top(), bottom, slot.rect.height);
    PixelRect inPage{slot.rect.x + left, slot.rect.y + bottom, right - left, top - bottom};
    AtlasPage& page = pageSlots[size_t(slot.page)];
    page.dirty = PixelRect::united(page.dirty, inPage);
}

void Atlas::write(AtlasRegion region, const Image& picture) {
    PixelView view = pixels(region);
    if (picture.width != view.width || picture.height != view.height) {
        throw std::invalid_argument("picture of " + std::to_string(picture.width) + " x " +
                                    std::to_string(picture.height) + " written to a region of " +
                                    std::to_string(view.width) + " x " + std::to_string(view.height));
    }
    // Copied row by row, because neighbouring rows of a region lie a full page width apart in
    // memory.
    for (int y = 0; y < view.height; ++y) {
        std::copy_n(&picture.at(0, y), view.width, &view.at(0, y));
    }
    markDirty(region);
}

Image Atlas::read(AtlasRegion region) const {
    const Slot& slot = slotOf(region);
    const Image& page = pageSlots[size_t(slot.page)].pixels;
    Image picture(slot.rect.width, slot.rect.height);
    for (int y = 0; y < picture.height; ++y) {
        std::copy_n(&page.at(slot.rect.x, slot.rect.y + y), picture.width, &picture.at(0, y));
    }
    return picture;
}

// Taking resets the record, so the caller must act on the result: a second call with no change
// between returns an empty rectangle. A page index out of range throws.
PixelRect Atlas::takeDirty(int page) {
    AtlasPage& p = pageSlots.at(size_t(page));
    PixelRect dirty = p.dirty;
    p.dirty = {};
    return dirty;
}

void Atlas::clear(int page, PixelRect rect) {
    AtlasPage& p = pageSlots[size_t(page)];
    for (int y = rect.y; y < rect.top(); ++y) std::fill_n(&p.pixels.at(rect.x, y), rect.width, Rgba8{});
    p.dirty = PixelRect::united(p.dirty, rect);
}

}  // namespace ka
