/*
 * Checks the picture gallery from folder to finger tap: finding picture files, reading sizes from
 * their first bytes, loading within a limit, shrinking to thumbnails, and finally a sheet in a
 * scene that hands the chosen picture to a callback. pngOf and jpegHeader build file contents in
 * memory and writeBytes puts them in a temporary folder. The sheet tests point the gallery at such
 * a folder and step the scene by hand, because a sheet fills and disappears as frames pass.
 */
#include "platform/host/gallery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/image_codec.h"
#include "platform/host/gallery_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_image.h"
#include "support/content_fixture.h"
#include "support/temp_folder.h"

namespace ka {
namespace {

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one.
std::vector<uint8_t> pngOf(int w, int h, Rgba8 fill = {200, 40, 10, 255}) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(encodePng(Image(w, h, fill), bytes));
    return bytes;
}

/// The start of a baseline JPEG up to its frame header: enough for its size, not for its pixels.
std::vector<uint8_t> jpegHeader(int w, int h) {
    // Height comes before width, each with its high byte first: 640 x 480 ends in 01 e0 02 80 and
    // the component count. The application segment's length of 6 includes its own two bytes, so a
    // reader must step over four more.
    return {0xff,       0xd8,  // start of image
            0xff,       0xe0,
            0x00,       0x06,
            'J',        'F',
            'I',        'F',   // an application segment to step over
            0xff,       0xff,  // a fill byte
            0xff,       0xc0,
            0x00,       0x11,
            0x08,       uint8_t(h >> 8),
            uint8_t(h), uint8_t(w >> 8),
            uint8_t(w), 0x03};
}

// Creates parent folders as needed, so tests can name files in subfolders directly. A failed
// ASSERT leaves only this helper.
void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST(Gallery, ListsPicturesOfTheFolderAndItsSubfoldersByName) {
    testing::TempFolder folder;
    writeBytes(folder / "b.png", pngOf(2, 2));
    writeBytes(folder / "holiday/a.JPG", jpegHeader(4, 4));
    writeBytes(folder / "holiday/deep/c.jpeg", jpegHeader(4, 4));
    folder.write("notes.txt", "not a picture");
    folder.write("holiday/picture.png.bak", "neither");
    const std::vector<std::filesystem::path> files = listPictureFiles(folder.path());
    // The ending is matched in either case and must be the last one, so a.JPG counts and
    // picture.png.bak does not. b.png comes before holiday/a.JPG, so the order follows the path
    // and not the bare file name.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].filename(), "b.png");
    EXPECT_EQ(files[1].filename(), "a.JPG");
    EXPECT_EQ(files[2].filename(), "c.jpeg");
    // The second argument limits how deep subfolders are searched, the third how many files come
    // back.
    EXPECT_EQ(listPictureFiles(folder.path(), 0).size(), 1u) << "no subfolders at depth 0";
    EXPECT_EQ(listPictureFiles(folder.path(), 8, 2).size(), 2u);
    EXPECT_TRUE(listPictureFiles(folder / "missing").empty());
}

TEST(Gallery, ReadsSizesFromHeadersAndRefusesOthers) {
    EXPECT_EQ(pictureSize(pngOf(1025, 10)), glm::ivec2(1025, 10));
    EXPECT_EQ(pictureSize(jpegHeader(640, 480)), glm::ivec2(640, 480));
    std::vector<uint8_t> cut = jpegHeader(640, 480);
    // Ends right after the frame header's length field, before the height and width.
    cut.resize(16);
    EXPECT_FALSE(pictureSize(cut));
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    EXPECT_FALSE(pictureSize(text));
    EXPECT_FALSE(pictureSize({}));
}

TEST(Gallery, LoadsPicturesUpToTheLimitAndTellsWhyOthersFail) {
    testing::TempFolder folder;
    writeBytes(folder / "square.png", pngOf(1024, 1024));
    writeBytes(folder / "wide.png", pngOf(1025, 10));
    writeBytes(folder / "tall.png", pngOf(10, 1025));
    folder.write("broken.png", "\x89PNG\r\n\x1a\n but nothing after");
    writeBytes(folder / "header-only.jpg", jpegHeader(64, 64));
    // The limit is inclusive and applies to each side alone: 1024 x 1024 loads, while 1025 x 10
    // and 10 x 1025 do not. The bare JPEG header states an allowed size but has no pixels, so it
    // counts as unreadable and not as too large.
    struct Case {
        const char* file;
        PictureLoad result;
    } cases[] = {
        {"square.png", PictureLoad::Loaded},          {"wide.png", PictureLoad::TooLarge},
        {"tall.png", PictureLoad::TooLarge},          {"broken.png", PictureLoad::Unreadable},
        {"header-only.jpg", PictureLoad::Unreadable}, {"missing.png", PictureLoad::Unreadable},
    };
    for (const Case& c : cases) {
        const PickedPicture picked = loadPictureFile((folder / c.file).string(), 1024);
        EXPECT_EQ(picked.result, c.result) << c.file;
        // The path is filled in for failures too, so a caller can say which file it was.
        EXPECT_EQ(picked.path, (folder / c.file).string());
        EXPECT_EQ(picked.image.empty(), c.result != PictureLoad::Loaded) << c.file;
    }
    const PickedPicture square = loadPictureFile((folder / "square.png").string(), 1024);
    EXPECT_EQ(square.image.width, 1024);
    EXPECT_EQ(square.image.at(5, 5), (Rgba8{200, 40, 10, 255}));
}

TEST(Gallery, ThumbnailsKeepProportionsAndAverageOpaquePixels) {
    Image stripes(400, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) stripes.at(x, y) = x % 2 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 0, 0};
    // The longer side shrinks to 100 and the other follows: 200 * 100 / 400 = 50.
    const Image small = thumbnail(stripes, 100);
    EXPECT_EQ(small.width, 100);
    EXPECT_EQ(small.height, 50);
    // Every thumbnail pixel covers two red and two clear pixels: red at half opacity, not darkened towards black.
    EXPECT_EQ(small.at(10, 10), (Rgba8{255, 0, 0, 127}));
    EXPECT_EQ(thumbnail(Image(30, 20), 100).width, 30) << "small pictures keep their size";
}

// Runs the sheet in a scene with a canvas to open it on and a pictures folder of its own.
struct GallerySheetTest : testing::ContentFixture {
    void SetUp() override {
        ContentFixture::SetUp();
        // This setting lives outside the fixture, so TearDown resets it before the temporary
        // folder is deleted.
        setPicturesFolder(pictures.path());
        Object& root = scene.create("Screen");
        root.add<Rect>();
        root.add<Canvas>();
        canvas = root.ref();
    }
    void TearDown() override {
        setPicturesFolder({});
        ContentFixture::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }
    // Null when no sheet is open. Ask again after stepping frames instead of keeping the pointer,
    // since a closed sheet is gone after the next frame.
    GallerySheet* sheet() {
        auto found = scene.findFirst<GallerySheet>();
        return found ? &*found : nullptr;
    }

    testing::TempFolder pictures;
    Ref<Object> canvas;
};

TEST_F(GallerySheetTest, ATapOnAThumbnailHandsBackItsPixelsAndClosesTheSheet) {
    writeBytes(pictures / "apple.png", pngOf(8, 4, {10, 200, 30, 255}));
    writeBytes(pictures / "trip/boat.png", pngOf(2000, 10));
    std::vector<PickedPicture> picks;
    int cancels = 0;
    ASSERT_TRUE(openGallery({canvas, 1024, [&](const PickedPicture& p) { picks.push_back(p); }, [&] { ++cancels; }}));
    frames(2);
    ASSERT_NE(sheet(), nullptr);
    Ref<Object> content = sheet()->content;
    // The picture 2000 pixels wide is listed as well; the limit of 1024 counts only once a picture
    // is picked.
    ASSERT_EQ(content->childCount(), 2u);
    EXPECT_EQ(content->child(0)->name, "apple.png");
    const auto thumb = content->child(0)->findChild("Picture")->get<UiImage>();
    ASSERT_TRUE(thumb->sprite);
    // Smaller than a thumbnail, so it is shown at its own size of 8 pixels.
    EXPECT_EQ(thumb->sprite->texture->width(), 8);

    content->child(0)->get<Button>()->click();
    // The callback has run by the time click returns, while the sheet itself goes away in the next
    // frame.
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].result, PictureLoad::Loaded);
    EXPECT_EQ(picks[0].image.at(0, 0), (Rgba8{10, 200, 30, 255}));
    frames(1);
    EXPECT_EQ(sheet(), nullptr);
    // Closing after a pick must not count as cancelling.
    EXPECT_EQ(cancels, 0);
}

TEST_F(GallerySheetTest, TooLargeAPictureIsReportedAndCancelTellsTheCaller) {
    writeBytes(pictures / "boat.png", pngOf(2000, 10));
    std::vector<PickedPicture> picks;
    // Opened without a cancel callback, which is allowed.
    ASSERT_TRUE(openGallery({canvas, 1024, [&](const PickedPicture& p) { picks.push_back(p); }, {}}));
    frames(2);
    sheet()->Pick(0);
    ASSERT_EQ(picks.size(), 1u);
    // A picture over the limit still reaches the pick callback, with the reason and no pixels, so
    // the caller can tell the user.
    EXPECT_EQ(picks[0].result, PictureLoad::TooLarge);
    EXPECT_TRUE(picks[0].image.empty());

    int cancels = 0;
    ASSERT_TRUE(openGallery({canvas, 1024, [&](const PickedPicture& p) { picks.push_back(p); }, [&] { ++cancels; }}));
    frames(1);
    GallerySheet* open = sheet();
    ASSERT_NE(open, nullptr);
    open->Cancel();
    // The sheet is still there until the next frame, so a second tap on cancel can arrive; the
    // caller must hear of it only once.
    open->Cancel();
    frames(1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(picks.size(), 1u);
    EXPECT_EQ(sheet(), nullptr);
}

}  // namespace
}  // namespace ka
