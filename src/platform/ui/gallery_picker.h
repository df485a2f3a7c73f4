#pragma once
// Choosing one of the player's own pictures. Game code asks for a picture here and is handed its pixels; how the
// choice is offered belongs to the host (on a desktop, a sheet of thumbnails of the pictures folder).
#include <functional>
#include <string>

#include "platform/render/image.h"
#include "platform/scene/ref.h"

namespace ka {

class Object;

enum class PictureLoad {
    Loaded,
    Unreadable,  // missing, not a PNG or JPEG, or broken
    TooLarge,    // wider or taller than asked; its pixels were never decoded
};

/// A chosen picture: the file it came from and, when it loaded, its pixels (RGBA, row 0 at the bottom).
struct PickedPicture {
    std::string path;
    PictureLoad result = PictureLoad::Unreadable;
    Image image;
};

struct GalleryRequest {
    /// The canvas the choice is shown on; it covers this canvas until a picture is chosen or the choice is cancelled.
    Ref<Object> canvas;
    /// Pictures wider or taller than this are refused before decoding.
    int maxSide = 1024;
    /// Called once with the chosen file; never called when the player cancels.
    std::function<void(const PickedPicture&)> picked;
    /// Called when the player closes the choice without picking.
    std::function<void()> cancelled;
};

/// Offers the player's pictures. False, with nothing shown and neither callback called, when the choice cannot be
/// offered (no canvas, or no gallery in this build's content).
bool openGallery(GalleryRequest request);

/// Reads a picture file for the game: the file is at most 64 MB, its size comes from its header and is checked
/// against `maxSide` before any pixel is decoded, and any fault gives `Unreadable`, never a crash.
PickedPicture loadPictureFile(const std::string& path, int maxSide);

}  // namespace ka
