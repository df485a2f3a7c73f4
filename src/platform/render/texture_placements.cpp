/*
 * Keeps each live texture's pixels in an atlas region. The path through place() is: find the entry
 * by the texture's slot or claim one, fit a region to the image size, then write the pixels if the
 * versions differ. Indices released by releaseUnused() wait in free_ for the next new texture.
 */
#include "platform/render/texture_placements.h"

namespace ka {

TexturePlacements::~TexturePlacements() {
    for (Entry& entry : entries_) release(entry);
}

bool TexturePlacements::owns(const Entry& entry, const std::shared_ptr<Texture>& texture) const {
    // The same control block, not merely the same address: a new texture may reuse a dead one's memory.
    return !entry.texture.owner_before(texture) && !texture.owner_before(entry.texture) && !entry.texture.expired();
}

void TexturePlacements::release(Entry& entry) {
    if (entry.region && atlas_.alive(entry.region)) atlas_.free(entry.region);
    entry = {};
}

AtlasRegion TexturePlacements::place(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->image().empty()) return {};
    const int slot = texture->atlasSlot;
    Entry* entry = slot >= 0 && size_t(slot) < entries_.size() && owns(entries_[size_t(slot)], texture)
                       ? &entries_[size_t(slot)]
                       : nullptr;
    if (!entry) {
        int index = int(entries_.size());
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            entries_.emplace_back();
        }
        // Taken only after emplace_back(), which may move the entries and leave earlier pointers
        // dangling.
        entry = &entries_[size_t(index)];
        entry->texture = texture;
        texture->atlasSlot = index;
    }
    const Image& image = texture->image();
    if (entry->region && (entry->width != image.width || entry->height != image.height)) {
        atlas_.free(entry->region);
        entry->region = {};
    }
    if (!entry->region) {
        entry->region = atlas_.allocate(image.width, image.height);
        entry->width = image.width;
        entry->height = image.height;
        // Texture versions start at 1, so 0 can't match and the fresh region gets its pixels
        // below, even if the texture wasn't edited.
        entry->version = 0;
    }
    if (entry->version != texture->version()) {
        atlas_.write(entry->region, image);
        entry->version = texture->version();
        texture->uploadedVersion = entry->version;
    }
    return entry->region;
}

void TexturePlacements::releaseUnused() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        // A released entry has an empty region, so this test also keeps its index from entering
        // free_ twice.
        if (entry.region && entry.texture.expired()) {
            release(entry);
            free_.push_back(int(i));
        }
    }
}

}  // namespace ka
