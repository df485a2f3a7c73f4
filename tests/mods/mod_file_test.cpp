// The mod file's text, the glow mask's rectangle code, the id, the folder listing and the scrambler.
#include <gtest/gtest.h>

#include <random>

#include "mods/mod_file.h"
#include "platform/content/image_codec.h"
#include "platform/storage/data_folder.h"
#include "support/temp_folder.h"

namespace ka {
namespace {

// ---- the rectangle scan as first written: every rectangle restarts the scan at row 0 -------------------------------

std::vector<std::string> restartingScan(const Image& mask) {
    const int w = mask.width, h = mask.height;
    // A working copy of the mask, one byte a pixel, which the scan clears as it goes; any alpha
    // from 1 up counts as set.
    std::vector<uint8_t> set(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set[size_t(y * w + x)] = mask.at(x, y).a >= 1;
    const auto on = [&](int x, int y) -> uint8_t& { return set[size_t(y * w + x)]; };
    std::vector<std::string> codes;
    // sx and sy are the rectangle's first corner and extra is its width beyond the first column.
    // The scan grows one run along a row, then extends it downwards row by row.
    int sx = 0, sy = 0, extra = 0;
    bool growing = false, extending = false;
    const auto add = [&](int y1) {
        // Four pairs: x0, y0, x1, y1, where x1 is the last column included and y1 the first row
        // left out. The state goes back to zero so that the next pass starts at column 0.
        codes.push_back(intToHexPair(sx) + intToHexPair(sy) + intToHexPair(sx + extra) + intToHexPair(y1));
        sx = sy = extra = 0;
        growing = extending = false;
    };
restart:
    for (int y = 0; y < h; ++y) {
        int x = sx;
        // While extending, a row is looked at only below the rectangle, from sx to sx + extra.
        for (; x < w && (!extending || x <= sx + extra); ++x) {
            // A set pixel is still refused if the run would stick out past the left or right edge
            // of the rectangle. As sx and extra start at 0, this also holds for column 0 before
            // anything has begun: in a full 2 x 1 mask column 0 is passed over, giving "01000101"
            // first and "00000001" on the next pass.
            const bool fits =
                on(x, y) && !(x == sx && x > 0 && on(x - 1, y)) && !(x == sx + extra && x < w - 1 && on(x + 1, y));
            if (fits) {
                if (!growing && !extending) {
                    growing = true;
                    sx = x;
                    sy = y;
                    extra = 0;
                } else if (growing) {
                    ++extra;
                }
                // Taken pixels are cleared, so later passes and neighbour checks no longer see
                // them.
                on(x, y) = 0;
            } else if (growing) {
                break;
            } else if (extending) {
                // This row failed part of the way, so it does not belong to the rectangle; the
                // pixels already cleared in it are set again for a later pass to find.
                for (int b = sx; b < x; ++b) on(b, y) = 1;
                add(y);
                goto restart;
            }
        }
        // The first row is complete, whether it met a gap or the picture's edge; its width is now
        // fixed and the rows below have to match it.
        if (growing) {
            growing = false;
            extending = true;
        }
    }
    // The rectangle reached the bottom, so it ends at h. The scan starts over because pixels may
    // be left, and it finishes with a pass that finds none.
    if (growing || extending) {
        add(h);
        goto restart;
    }
    return codes;
}

// Bit i sets pixel i, so counting bits upwards produces every mask of a size. The shift works for
// up to 32 pixels; the largest used here has 20.
Image maskOf(int w, int h, uint32_t bits) {
    Image m(w, h);
    for (int i = 0; i < w * h; ++i)
        if (bits >> i & 1) m.pixels[size_t(i)].a = 255;
    return m;
}

// Draws the codes in solid white, so a nonzero alpha marks exactly what some rectangle covered.
Image drawn(const std::vector<std::string>& codes, int w, int h) {
    return arrayToMap(codes, w, h, [] { return Rgba8{255, 255, 255, 255}; });
}

TEST(ModGlowCode, NumberCodesReachTheLargestPicture) {
    // The second character is an ordinary hex digit, the first counts sixteens and runs on past F
    // through the ASCII characters: 1023 = 63 * 16 + 15, and 63 + 55 = 118 is 'v'.
    const std::pair<int, const char*> table[] = {{0, "00"},   {26, "1A"},   {255, "FF"},
                                                 {256, "G0"}, {1023, "vF"}, {1024, "w0"}};
    for (const auto& [n, code] : table) {
        EXPECT_EQ(intToHexPair(n), code);
        EXPECT_EQ(hexPairToInt(code), n);
    }
    for (int n = 0; n <= 1024; ++n) ASSERT_EQ(hexPairToInt(intToHexPair(n)), n);
    // Refused for wrong length, a first character past 'w', a second one that is not a hex digit,
    // or characters outside the digits; -1 cannot be mistaken for a number.
    for (const char* bad : {"", "0", "x0", "0G", "/0", "0 "}) EXPECT_EQ(hexPairToInt(bad), -1) << bad;
}

// The scan resumes at the last rectangle's first row instead of row 0; on every mask up to 5 x 4 it must give the
// very codes the restarting scan gives, and the codes must cover exactly the set pixels.
TEST(ModGlowCode, ResumingScanMatchesRestartingScanOnEverySmallMask) {
    for (int w = 1; w <= 5; ++w)
        for (int h = 1; h <= 4; ++h)
            for (uint32_t bits = 0; bits < (1u << (w * h)); ++bits) {
                const Image mask = maskOf(w, h, bits);
                // At 5 x 4 there are 2^20 masks, about a million, which is why the sizes stop
                // there.
                const auto codes = mapToArray(&mask, true);
                ASSERT_EQ(codes, restartingScan(mask)) << w << "x" << h << " mask " << bits;
                const Image back = drawn(codes, w, h);
                for (int i = 0; i < w * h; ++i)
                    ASSERT_EQ(back.pixels[size_t(i)].a != 0, (bits >> i & 1) != 0) << w << "x" << h << " " << bits;
            }
}

TEST(ModGlowCode, CoversLargeMasksExactly) {
    // A fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 random(7);
    Image noise(97, 61);
    // About a third of the pixels are clear and the rest have any alpha from 1 to 255, so faint
    // pixels must be covered as well.
    for (auto& p : noise.pixels) p.a = random() % 3 == 0 ? 0 : uint8_t(1 + random() % 255);
    Image full(8, 6, Rgba8{0, 0, 0, 255});
    for (const Image* mask : {&noise, &full}) {
        const Image back = drawn(mapToArray(mask, true), mask->width, mask->height);
        for (size_t i = 0; i < mask->pixels.size(); ++i) ASSERT_EQ(back.pixels[i].a != 0, mask->pixels[i].a != 0);
    }
    Image one(6, 5);
    one.at(3, 2).a = 1;
    // One pixel at (3, 2) with the lowest alpha that counts: columns 3 to 3, rows from 2 up to but
    // not including 3.
    EXPECT_EQ(mapToArray(&one, true), std::vector<std::string>{"03020303"});
    EXPECT_TRUE(mapToArray(&one, false).empty());
    EXPECT_TRUE(mapToArray(nullptr, true).empty());
}

TEST(ModGlowCode, DrawingClipsToTheMaskAndSkipsWhatDoesNotDecode) {
    // x1 < x0 draws nothing; a rectangle past the picture is cut at its edges; a code that does not decode is skipped.
    const Image m = drawn({"02000100", "0201w0w0", "zz000101", "0000"}, 4, 3);
    int count = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool expected = x >= 2 && y >= 1;
            EXPECT_EQ(m.at(x, y).a != 0, expected) << x << "," << y;
            count += m.at(x, y).a != 0;
        }
    EXPECT_EQ(count, 4);
}

// ---- the record ----------------------------------------------------------------------------------------------------

ModObject sampleMod() {
    ModObject m;
    m.convertVersion = "1.1";
    m.uniqueId = "Box202417935042";
    m.type = "Misc";
    m.category = "Other";
    m.isActivated = true;
    m.icon = {1, 2, 255};
    m.iconWidth = 4;
    m.iconHeight = 5;
    m.pixelsPerUnit = 50;
    m.collidersJson = {
        R"({"colliderIndex":1,"materialIndex":2,"position":{"x":0.1,"y":0},"size":{"x":0.5,"y":0},"points":[]})"};
    m.glowMap = {"03020303"};
    m.grabPosition = {0.25f, -1, 0};
    m.canBeTaken = true;
    return m;
}

TEST(ModFileText, KeysComeInTheFilesOrderAndBreakableOnlyWhenAdded) {
    ModObject m = sampleMod();
    const std::string text = modFileText(m);
    const char* keys[] = {"convertVersion",    "uniqueId",      "type",          "category",
                          "customCategory",    "isActivated",   "icon",          "iconWidth",
                          "iconHeight",        "mainTexture",   "pixelsPerUnit", "mainTextureWidth",
                          "mainTextureHeight", "collidersJson", "glowMap",       "grabPosition",
                          "canBeTaken",        "canGlow",       "canBurn",       "canFloat"};
    size_t at = 0;
    for (const char* key : keys) {
        // Searching from the last key found makes this a check of order as well as presence. The
        // quotes and colon keep "icon" from matching "iconWidth".
        const size_t found = text.find(std::string("\"") + key + "\":", at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find(R"("icon":[1,2,255])"), std::string::npos);
    EXPECT_NE(text.find(R"("grabPosition":{"x":0.25,"y":-1,"z":0})"), std::string::npos);
    EXPECT_NE(text.find(R"("collidersJson":["{\"colliderIndex\":1,)"), std::string::npos);  // a string of JSON
    EXPECT_EQ(text.find("breakable"), std::string::npos);
    EXPECT_EQ(text.back(), '}');

    m.breakable = ModBreakable{80, 20, {"Glass Break"}, "Sparks", {1, 0.5f, 0, 1}};
    const std::string withBreakable = modFileText(m);
    EXPECT_GT(withBreakable.find("\"breakable\":"), withBreakable.find("\"canFloat\":"));
    const auto back = parseModText(withBreakable);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->breakable);
    EXPECT_EQ(back->breakable->breakForce, 80);
    EXPECT_EQ(back->breakable->breakSounds, std::vector<std::string>{"Glass Break"});
    // Writing the parsed record again and comparing the text covers all the written fields at
    // once.
    EXPECT_EQ(modFileText(*back), withBreakable);
    EXPECT_FALSE(parseModText(text)->breakable);
}

TEST(ModFileText, ReadsKeysInAnyOrderAndRefusesWhatIsNotTheRecord) {
    // Unknown keys such as "extra" are ignored, and fields that are absent keep their defaults, as
    // isActivated shows.
    const auto m = parseModText(R"({"canFloat":true,"extra":[1],"type":"Weapons","pixelsPerUnit":25})");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->canFloat);
    EXPECT_EQ(m->type, "Weapons");
    EXPECT_EQ(m->pixelsPerUnit, 25);
    EXPECT_FALSE(m->isActivated);
    // Among these, 256 does not fit a byte, "4" is text where a number belongs, and 1e999
    // overflows; one bad field refuses the whole record.
    for (const char* bad : {"", "[]", "{", R"({"icon":[256]})", R"({"iconWidth":"4"})", R"({"pixelsPerUnit":1e999})",
                            R"({"breakable":3})"})
        EXPECT_FALSE(parseModText(bad)) << bad;
}

TEST(ModFileValues, AreCheckedBeforeUse) {
    ModObject m = sampleMod();
    EXPECT_TRUE(checkModValues(m, nullptr));
    const std::function<void(ModObject&)> faults[] = {
        [](ModObject& x) { x.pixelsPerUnit = 0; },
        [](ModObject& x) { x.pixelsPerUnit = -3; },
        [](ModObject& x) { x.glowMap = {"0302030"}; },
        [](ModObject& x) { x.glowMap = {"030203031"}; },
        [](ModObject& x) { x.glowMap = {"03 20303"}; },
        [](ModObject& x) { x.grabPosition.y = 1e30f; },
        [](ModObject& x) {
            x.breakable = ModBreakable{-1, 5, {}, "", {}};
        },
    };
    for (const auto& fault : faults) {
        // A fresh sample for each fault, so that a refusal can come from that fault alone.
        ModObject broken = sampleMod();
        fault(broken);
        std::string why;
        EXPECT_FALSE(checkModValues(broken, &why));
        EXPECT_FALSE(why.empty());
    }

    // The 3 is the bound for materialIndex: 2 passes here, while 3 and -1 are refused below.
    const auto circle = parseColliderData(m.collidersJson[0], 3, nullptr);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->colliderIndex, 1);
    EXPECT_FLOAT_EQ(circle->position.x, 0.1f);
    EXPECT_EQ(circle->size, glm::vec2(0.5f, 0));
    for (const char* bad : {R"({"materialIndex":-1})", R"({"materialIndex":3})", "[]", R"({"size":{"x":-1,"y":1}})",
                            R"({"position":{"x":1e20,"y":0}})", R"({"colliderIndex":3,"points":[{"x":0,"y":0}]})"})
        EXPECT_FALSE(parseColliderData(bad, 3, nullptr)) << bad;
    EXPECT_TRUE(parseColliderData(R"({"colliderIndex":9})", 3, nullptr));  // kept, and adds nothing
}

TEST(ModFileValues, PicturesAreCheckedAgainstTheirStatedSizeFirst) {
    Image picture(3, 2, Rgba8{10, 20, 30, 255});
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(picture, png));
    ASSERT_TRUE(decodeModPicture(png, 3, 2, nullptr));
    // Covers a size that differs from the picture's, zero and negative sides, and sides over 1024;
    // each refusal must also give a reason.
    for (const auto& [w, h] : {std::pair{2, 2}, {3, 3}, {0, 2}, {3, -1}, {2000, 2}, {1025, 1024}}) {
        std::string why;
        EXPECT_FALSE(decodeModPicture(png, w, h, &why)) << w << "x" << h;
        EXPECT_FALSE(why.empty());
    }
    // The stated size is right this time, but half of the data is gone, so the decoding itself has
    // to fail.
    png.resize(png.size() / 2);
    EXPECT_FALSE(decodeModPicture(png, 3, 2, nullptr));
}

// ---- the folder ----------------------------------------------------------------------------------------------------

class ModFolder : public ::testing::Test {
protected:
    void SetUp() override { setDataFolder(folder.path()); }
    // The data folder is a global setting, so it is cleared before the temporary folder goes away
    // with the fixture.
    void TearDown() override { setDataFolder({}); }
    testing::TempFolder folder;
};

TEST_F(ModFolder, WritesReadsBackAndKeepsTheIdOfTheFirstSave) {
    ModObject m = sampleMod();
    const auto when = std::chrono::system_clock::now();
    const std::string first = uniqueIdFor("Box", when);
    EXPECT_EQ(first.rfind("Box", 0), 0u);
    EXPECT_GT(first.size(), std::string("Box").size() + 8);
    m.uniqueId = first;
    ASSERT_TRUE(writeModFile("Box.zuvmod", m));
    // Asked again 30 hours later, the id comes from the saved file, not from the new time; a name
    // without a file gets an id of its own.
    EXPECT_EQ(uniqueIdFor("Box", when + std::chrono::hours(30)), first);
    EXPECT_NE(uniqueIdFor("Crate", when), first);
    const auto back = readModFile("Box.zuvmod");
    ASSERT_TRUE(back);
    EXPECT_EQ(modFileText(*back), modFileText(m));
    // A name that leads out of the folder is refused.
    EXPECT_FALSE(writeModFile("../Box.zuvmod", m));
    EXPECT_EQ(modName("Untitled.zuvmod"), "Untitled");
    // The name ends at the first dot, not at the extension.
    EXPECT_EQ(modName("a.b.zuvmod"), "a");
}

TEST_F(ModFolder, ListsParsingFilesOfExactlyTheExtensionAndGoesOnPastBrokenOnes) {
    ModObject on = sampleMod(), off = sampleMod();
    off.isActivated = false;
    ASSERT_TRUE(writeModFile("A.zuvmod", on));
    ASSERT_TRUE(writeModFile("B.zuvmod", off));
    folder.write("Mods/C.zuvmod", "{broken");
    // The contents are good here and in E, so those two can be left out for their extensions
    // alone; the match is case-sensitive.
    folder.write("Mods/D.txt", modFileText(on));
    folder.write("Mods/E.ZUVMOD", modFileText(on));
    std::filesystem::create_directories(folder / "Mods/F.zuvmod");  // a folder of that name cannot be read
    ASSERT_TRUE(writeModFile("G.zuvmod", on));
    std::filesystem::create_directories(folder / "Mods/sub");
    // Also a good file, but the listing does not go down into subfolders.
    folder.write("Mods/sub/H.zuvmod", modFileText(on));

    EXPECT_EQ(modFileList(false), (std::vector<std::string>{"A.zuvmod", "B.zuvmod", "G.zuvmod"}));
    // With true, files whose isActivated is false drop out as well, here B.
    EXPECT_EQ(modFileList(true), (std::vector<std::string>{"A.zuvmod", "G.zuvmod"}));
    EXPECT_TRUE(modFileList(false, folder / "Nowhere").empty());
}

// ---- the scrambler -------------------------------------------------------------------------------------------------

TEST(ModScrambler, XorsEachUnitWithTheNextAndUndoes) {
    // 97 ^ 98 = 3 and 98 ^ 99 = 1, and the last unit stays as it is. Undoing works back from that
    // plain unit: 1 ^ 'c' gives 'b', then 3 ^ 'b' gives 'a'.
    EXPECT_EQ(EncryptJson(std::u16string_view(u"abc")), (std::u16string{3, 1, u'c'}));
    EXPECT_EQ(EncryptJson(std::u16string_view(u"")), u"");
    EXPECT_EQ(DecryptJson(std::u16string_view(u"")), u"");
    for (const std::u16string t : {u"x", u"{\"code\":\"1234\"}", u"Grüße \xd83d\xde00 и"})
        EXPECT_EQ(DecryptJson(EncryptJson(t)), t);
    for (const std::string t : {"x", "hello world", "Grüße 😀"}) {
        EXPECT_EQ(DecryptJson(EncryptJson(std::string_view(t))), t);
        // The UTF-8 overload must agree with converting to UTF-16 units first; scrambling byte by
        // byte would give another result for text beyond ASCII.
        EXPECT_EQ(utf8ToUnits(EncryptJson(std::string_view(t))), EncryptJson(utf8ToUnits(t)));
    }
}

}  // namespace
}  // namespace ka
