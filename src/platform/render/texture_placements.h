#pragma once
// Textures as the renderer keeps them in the atlas.
#include <memory>
#include <vector>

#include "platform/render/atlas.h"
#include "platform/render/texture.h"

namespace ka {

/// Puts each texture in an atlas region on first use, copies its pixels in again whenever its version moves on (so
/// a writable texture is sent at most once a frame, however often it was edited), and frees the regions of
/// textures nobody holds any more. Texture::atlasSlot names the texture's entry here; a slot written by another
/// set of placements is recognised as foreign and the texture is placed afresh. CPU only: AtlasTextures sends the
/// pages.
class TexturePlacements {
public:
    explicit TexturePlacements(Atlas& atlas) : atlas_(atlas) {}
    ~TexturePlacements();
    TexturePlacements(const TexturePlacements&) = delete;
    TexturePlacements& operator=(const TexturePlacements&) = delete;

    /// The texture's region, up to date with its pixels; an empty region for an empty texture.
    AtlasRegion place(const std::shared_ptr<Texture>& texture);
    /// Frees the regions of textures that have been destroyed.
    void releaseUnused();
    size_t placed() const { return entries_.size() - free_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        AtlasRegion region;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    bool owns(const Entry& entry, const std::shared_ptr<Texture>& texture) const;
    void release(Entry& entry);

    Atlas& atlas_;
    std::vector<Entry> entries_;
    std::vector<int> free_;
};

}  // namespace ka
