/*
 * Opens the gallery window, fills it with one cell a file and returns the outcome through the
 * request's callbacks. openGallery creates the sheet and then hands it the file list and the
 * request, which start and Pick depend on. start builds the cells, and update works through them
 * in order with nextThumbnail_ as its cursor. Pick and Cancel both close through finish, and
 * whichever comes first shuts out the other.
 */
#include "platform/host/gallery_sheet.h"

#include <algorithm>

#include "platform/content/image_codec.h"
#include "platform/content/read_file.h"
#include "platform/core/log.h"
#include "platform/host/gallery.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ka {

namespace {

constexpr const char* sheetTemplate = "GallerySheet";
constexpr size_t maxThumbnailFileBytes = size_t(64) << 20;
constexpr int maxThumbnailSource = 4096;  // pixels a side (64 MB decoded): larger photos keep their placeholder

std::shared_ptr<Sprite> spriteOf(Image image) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, image.width, image.height};
    sprite->pivot = glm::vec2(image.width, image.height) * 0.5f;
    sprite->pixelsPerUnit = 1;
    // The move comes last because the rect and the pivot above still read the image's size.
    sprite->texture = std::make_shared<Texture>(std::move(image));
    return sprite;
}

/// The thumbnail of one file, or an empty image when it cannot be read.
Image thumbnailOf(const std::filesystem::path& file, int side) {
    const std::optional<std::vector<uint8_t>> bytes = readBinaryFile(file, maxThumbnailFileBytes);
    if (!bytes) return {};
    std::optional<Image> picture = decodePicture(*bytes, maxThumbnailSource, maxThumbnailSource, nullptr);
    if (!picture) return {};
    return thumbnail(*picture, side);
}

}  // namespace

void GallerySheet::describe(Describe<GallerySheet>& d) {
    d.field("content", &GallerySheet::content);
    d.field("cell", &GallerySheet::cell);
    d.field("countText", &GallerySheet::countText);
    d.field("emptyNote", &GallerySheet::emptyNote);
    d.field("thumbnailSide", &GallerySheet::thumbnailSide);
    d.field("thumbnailsPerFrame", &GallerySheet::thumbnailsPerFrame);
    d.method("Pick", &GallerySheet::Pick);
    d.method("Cancel", &GallerySheet::Cancel);
}

void GallerySheet::start() {
    // Done before the check on content and cell, so the note and the count are right even when no
    // cells can be made.
    if (emptyNote) emptyNote->setActive(files.empty());
    if (countText) {
        countText->text = files.size() == 1 ? "1 picture" : std::to_string(files.size()) + " pictures";
    }
    if (!content || !cell) return;
    for (size_t i = 0; i < files.size(); ++i) {
        Object& made = scene().instantiate(*cell.object, content);
        made.name = files[i].filename().string();
        if (auto label = made.findChild("Name")) {
            if (auto text = label->get<UiText>()) text->text = files[i].stem().string();
        }
        if (auto button = made.get<Button>()) {
            // The handler holds a Ref and tests it before the call, rather than keeping a bare
            // pointer to the sheet. The index is copied, so each button keeps its own file
            // position.
            button->clicked.subscribe([self = ref<GallerySheet>(), index = int(i)] {
                if (self) self->Pick(index);
            });
        }
        // Every file adds exactly one entry, even if its cell has no label or button, so cells_[i]
        // belongs to files[i]. update relies on this pairing.
        cells_.push_back(made.ref());
    }
}

void GallerySheet::update() {
    // The cursor also advances on continue, so a file that fails uses up one of the frame's turns
    // and is not tried again. At 3 a frame, 10 files take 4 frames.
    for (int made = 0; made < thumbnailsPerFrame && nextThumbnail_ < cells_.size(); ++made, ++nextThumbnail_) {
        const Ref<Object>& cellObject = cells_[nextThumbnail_];
        if (!cellObject) continue;
        Ref<Object> pictureObject = cellObject->findChild("Picture");
        if (!pictureObject) continue;
        Image small = thumbnailOf(files[nextThumbnail_], thumbnailSide);
        if (small.empty()) continue;
        auto image = pictureObject->get<UiImage>();
        auto rect = pictureObject->get<Rect>();
        if (!image || !rect) continue;
        // The picture fills its frame along its longer side and keeps its proportions.
        const glm::vec2 frame = rect->size();
        // The smaller ratio wins, so neither side overflows: a 112 x 84 thumbnail in a 100 x 100
        // frame becomes 100 x 75. A picture smaller than the frame is enlarged the same way.
        const float fit = std::min(frame.x / float(small.width), frame.y / float(small.height));
        rect->setSizeDelta(glm::vec2(small.width, small.height) * fit);
        // Moves the pixels away, so the size had to be used before this.
        image->sprite = spriteOf(std::move(small));
        image->color = {1, 1, 1, 1};
        if (auto placeholder = cellObject->findChild("Placeholder")) placeholder->setActive(false);
    }
}

void GallerySheet::Pick(int index) {
    if (finished_ || index < 0 || size_t(index) >= files.size()) return;
    // Loaded before finish, while files and request are still there to read. A picture that fails
    // to load is still passed to the handler, with its result saying so.
    const PickedPicture picked = loadPictureFile(files[size_t(index)].string(), request.maxSide);
    // Copied out because finish destroys the object that owns the request; after that call only
    // locals are used.
    auto handler = request.picked;
    finish();
    if (handler) handler(picked);
}

void GallerySheet::Cancel() {
    if (finished_) return;
    auto handler = request.cancelled;
    finish();
    if (handler) handler();
}

void GallerySheet::finish() {
    // Set before the destruction is asked for, so another tap or a cancel that still arrives does
    // nothing.
    finished_ = true;
    object().destroy();
}

bool openGallery(GalleryRequest request) {
    if (!request.canvas) return false;
    Scene& scene = request.canvas->scene();
    const Ref<Object> sheetSource = scene.findTemplate(sheetTemplate);
    if (!sheetSource) {
        logWarning("The gallery cannot open: the content has no sheet for it");
        return false;
    }
    Object& sheetObject = scene.instantiate(*sheetSource, request.canvas);
    auto sheet = sheetObject.get<GallerySheet>();
    if (!sheet) {
        // The template was copied but carries no GallerySheet, so the copy is removed rather than
        // left on the canvas.
        sheetObject.destroy();
        return false;
    }
    sheet->files = listPictureFiles(picturesFolder());
    // Moved last, since the canvas in the request is needed to place the sheet. True means that
    // the sheet opened, not that a picture was picked.
    sheet->request = std::move(request);
    return true;
}

}  // namespace ka
