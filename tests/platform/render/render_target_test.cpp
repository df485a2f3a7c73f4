/*
 * Checks an offscreen target and the window's back buffer by reading their pixels back and
 * comparing exact colours. Both tests open the GL window before any other GL work, and both take
 * row 0 of a read picture as the bottom row.
 */
#include "platform/render/render_target.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "platform/render/line_batch.h"
#include "platform/render/view_projection.h"
#include "support/gl_context.h"

namespace ka {
namespace {

TEST(RenderTarget, ClearsToTransparentAndReadsBackBottomRowFirst) {
    testing::glWindow();
    RenderTarget target(4, 3);
    target.clear({1, 0, 0, 1});
    // These raw GL calls bind nothing, so they count on clear() leaving the target bound. glClear
    // obeys the scissor box: row 0 turns blue while row 2 stays red.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 1);  // only the bottom row
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    Image picture = target.read();
    ASSERT_EQ(picture.width, 4);
    ASSERT_EQ(picture.height, 3);
    EXPECT_EQ(picture.at(0, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(picture.at(3, 2), (Rgba8{255, 0, 0, 255}));

    target.clear();
    EXPECT_EQ(target.read().at(2, 1), (Rgba8{0, 0, 0, 0}));
}

TEST(RenderTarget, ScreenshotsTheWindowsBackBuffer) {
    Window& window = testing::glWindow();
    glm::ivec2 size = window.drawableSize();
    RenderTarget::bindDefault(size.x, size.y);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    LineBatch lines;
    lines.add({0, 10.5f}, {float(size.x), 10.5f}, {255, 0, 0, 255});  // along pixel row 10
    lines.draw(orthographicViewProjection(glm::vec2(size) / 2.0f, float(size.y) / 2, float(size.x) / float(size.y), 0));

    // Read before swap(), because a swap leaves the back buffer's contents undefined.
    Image shot = readDefaultFramebuffer(size.x, size.y);
    window.swap();
    ASSERT_EQ(shot.width, size.x);
    EXPECT_EQ(shot.at(5, 10), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(shot.at(5, 12), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(shot.at(5, size.y - 10), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(lines.drawCalls(), 1);
}

}  // namespace
}  // namespace ka
