/*
 * Mirrors the atlas's CPU pages as GL textures, matched by index: page slot i is drawn from
 * texture i. An upload walks the slots, drops the texture of a slot out of use, resends a page
 * whose serial differs from the mirrored one, and otherwise sends what changed. Taking a dirty
 * rectangle clears it in the atlas, so a second mirror of the same atlas would miss partial
 * changes.
 */
#include "platform/render/atlas_textures.h"

#include <GLES3/gl3.h>

namespace ka {

namespace {

// Expects the page's texture to be bound. The source pointer is the start of the whole page, so
// row length and skips pick out the rectangle: for x 10, y 20 in a page 2048 wide, reading starts
// at pixel 20 * 2048 + 10.
void sendRect(const Image& pixels, const PixelRect& rect) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.pixels.data());
    // Unpack state belongs to the context; left set, it would shift the next whole-page upload,
    // which sets only the alignment.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace

AtlasTextures::~AtlasTextures() {
    for (PageTexture& page : textures) {
        if (page.texture) glDeleteTextures(1, &page.texture);
    }
}

AtlasTextures::UploadStats AtlasTextures::upload(Atlas& atlas) {
    UploadStats stats;
    const std::vector<AtlasPage>& pages = atlas.pages();
    if (textures.size() < pages.size()) textures.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const AtlasPage& page = pages[i];
        PageTexture& mirror = textures[i];
        if (!page.inUse) {
            if (mirror.texture) glDeleteTextures(1, &mirror.texture);
            // Zeroing the name keeps the destructor from deleting it again.
            mirror = {};
            continue;
        }
        // Taken before the serial test because a whole upload covers it too; left in place, it
        // would be sent again next time.
        PixelRect dirty = atlas.takeDirty(int(i));
        if (mirror.serial != page.serial) {
            // A fresh page: (re)create its storage and send all of it.
            if (!mirror.texture) glGenTextures(1, &mirror.texture);
            glBindTexture(GL_TEXTURE_2D, mirror.texture);
            // GL's default minifying filter needs mipmaps, and none are made here.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.pixels.width, page.pixels.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, page.pixels.pixels.data());
            mirror.serial = page.serial;
            stats.uploads += 1;
            stats.pixels += (long long)page.pixels.width * page.pixels.height;
        } else if (!dirty.empty()) {
            glBindTexture(GL_TEXTURE_2D, mirror.texture);
            sendRect(page.pixels, dirty);
            stats.uploads += 1;
            stats.pixels += (long long)dirty.width * dirty.height;
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return stats;
}

TextureId AtlasTextures::texture(int page) const {
    if (page < 0 || size_t(page) >= textures.size()) return 0;
    return textures[size_t(page)].texture;
}

}  // namespace ka
