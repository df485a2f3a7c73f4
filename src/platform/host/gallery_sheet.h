#pragma once
// The desktop's gallery sheet: a window over the interface with a thumbnail of every picture in the pictures folder
// and its subfolders, which scrolls under the finger. A tap on a thumbnail picks that picture and closes the sheet;
// the close button cancels.
#include <filesystem>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/gallery_picker.h"

namespace ka {

class UiText;

/// Filled from `files` when it first starts: one copy of `cell` a file under `content`, named by the file; the
/// thumbnails are drawn a few a frame afterwards, so a full folder opens at once and fills in. A picture whose file
/// is too large, or does not decode, keeps a placeholder and still picks (the picker is told it did not load).
class GallerySheet : public Component {
public:
    Ref<Object> content;
    Template cell;
    Ref<UiText> countText;
    Ref<Object> emptyNote;
    int thumbnailSide = 112;  // texels
    int thumbnailsPerFrame = 3;

    std::vector<std::filesystem::path> files;
    GalleryRequest request;

    static void describe(Describe<GallerySheet>& d);
    void start();
    void update();
    /// Picks the file of the thumbnail at that position.
    void Pick(int index);
    void Cancel();

private:
    void finish();
    std::vector<Ref<Object>> cells_;
    size_t nextThumbnail_ = 0;
    bool finished_ = false;
};

}  // namespace ka
