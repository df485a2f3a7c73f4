#pragma once
// The GPU's copy of the atlas pages.
#include <vector>

#include "platform/render/atlas.h"
#include "platform/render/texture_id.h"

namespace ka {

/// One GL texture per atlas page, point filtered and clamped. upload() is called once a frame, before drawing: a
/// new or reused page is sent whole, a changed one only as its dirty rectangle. Needs a current GL context; the
/// atlas itself does not.
class AtlasTextures {
public:
    struct UploadStats {
        int uploads = 0;       // glTex(Sub)Image2D calls
        long long pixels = 0;  // pixels sent
    };

    AtlasTextures() = default;
    ~AtlasTextures();
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;

    UploadStats upload(Atlas& atlas);
    /// The texture of a page, 0 before its first upload.
    TextureId texture(int page) const;

private:
    struct PageTexture {
        TextureId texture = 0;
        uint32_t serial = 0;
    };
    std::vector<PageTexture> textures;
};

}  // namespace ka
