/*
 * Checks the three places where the game reports to the player: the sliding message strip, the
 * on-screen console with its log file, and the frame rate label. Each test feeds its component
 * through logging calls or plain frames and reads back the text, the slide's target or the file.
 */
#include <cmath>

#include "interface/console_to_gui.h"
#include "interface/fps_controller.h"
#include "interface/show_debug_text.h"
#include "interface/ui_smooth_slide.h"
#include "platform/core/log.h"
#include "platform/storage/files.h"
#include "platform/ui/ui_text.h"
#include "tests/interface/interface_fixture.h"

namespace ka {
namespace {

using test::InterfaceTest;

// The wait counts from the first message and a second one does not extend it. At 3 + 1.1 = 4.1 s
// the strip closes, though "Packed" is only 1.1 s old.
TEST_F(InterfaceTest, TheMessageStripClosesFourSecondsAfterTheFirstOfTwoMessages) {
    Object& o = box("Strip");
    auto& slide = o.add<UISmoothSlide>();
    slide.targetPos = {0, -80};
    o.add<UiText>().color = {1, 1, 1, 1};
    auto& strip = o.add<ShowDebugText>();
    frames(1);
    strip.Log("Saved");
    seconds(3);
    strip.Log("Packed", {1, 0, 0, 1});
    EXPECT_EQ(o.get<UiText>()->text, "Packed");
    EXPECT_EQ(slide.target, glm::vec2(0, -80));
    seconds(1.1);
    EXPECT_EQ(slide.target, glm::vec2(0, 0)) << "the first message's wait closed it";
    seconds(0.5);
    EXPECT_EQ(slide.rectTransform->anchoredPosition(), glm::vec2(0, 0));
    strip.Log("Again");
    EXPECT_EQ(o.get<UiText>()->color, glm::vec4(1, 1, 1, 1)) << "the default colour";
}

TEST_F(InterfaceTest, TheConsoleKeepsTheLastCharactersAndWritesEveryMessageToOneFile) {
    // A fixed date makes the log file's name predictable; it is set before the console exists.
    scene.setDateSource([] { return DateTime{2026, 3, 7, 9, 5, 2}; });
    auto& console = box("Console").add<ConsoleToGUI>();
    std::string expected = "*begin log";
    for (int i = 0; i < 40; ++i) {
        const std::string text = "message number " + std::to_string(i);
        if (i % 3 == 0)
            logWarning(text);
        else
            logInfo(text);
        expected += std::string("\n") + (i % 3 == 0 ? "Warning" : "Log") + " :: " + text;
    }
    ASSERT_GT(expected.size(), 700u);
    // The limit counts characters, not messages, so the kept text may begin in the middle of a
    // line. The file is not cut and still starts with message 0.
    EXPECT_EQ(console.myLog, expected.substr(expected.size() - 700));

    EXPECT_EQ(console.filename, (folder / "YOUR_LOGS" / "log-2026-03-07_09-05-02.txt").string());
    const std::string file = readFile(console.filename, 1 << 20).value_or("");
    EXPECT_TRUE(file.starts_with("Warning :: message number 0\nLog :: message number 1\n"));
    EXPECT_TRUE(file.ends_with("Log :: message number 38\nWarning :: message number 39\n"));

    console.setEnabled(false);
    logInfo("not heard");
    EXPECT_FALSE(console.myLog.ends_with("not heard"));
}

TEST_F(InterfaceTest, TheFrameRateIsANumberWhileTimeIsStopped) {
    Object& o = box("Rate");
    auto& label = o.add<UiText>();
    auto& rate = o.add<FPSController>();
    rate.fpsText = label.ref<UiText>();
    // Game time stands still, so a rate taken from scaled time could not come to 60.
    scene.setTimeScale(0);
    seconds(5);
    EXPECT_NEAR(rate.framesPerSecond(), 60, 1) << "real frames, not game time";
    EXPECT_EQ(label.text, std::to_string(rate.framesPerSecond()));
}

}  // namespace
}  // namespace ka
