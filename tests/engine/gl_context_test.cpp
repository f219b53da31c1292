/*
 * Checks headless GL contexts end to end: a clear colour must come back through glReadPixels, and
 * destroying one context must leave another usable.
 */
#include <gtest/gtest.h>

#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"

namespace eng {

TEST(GlContext, HeadlessClearsAndReadsBack) {
    std::string error;
    auto gl = GlContext::CreateHeadless(64, 32, &error);
    ASSERT_TRUE(gl) << error;
    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer());
    glViewport(0, 0, 64, 32);
    glClearColor(1.0f, 0.0f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::uint8_t px[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    // 0.5 * 255 is 127.5, which may be stored as 127 or 128, so one step either way passes.
    EXPECT_NEAR(px[2], 128, 1);
    gl->Resize(16, 16);
    EXPECT_EQ(gl->width(), 16);
}

TEST(GlContext, ClosingOneLeavesAnotherWorking) {
    auto first = GlContext::CreateHeadless(8, 8);
    auto second = GlContext::CreateHeadless(8, 8);
    ASSERT_TRUE(first && second);
    first.reset();
    // GL calls act on the thread's current context, so second is made current before any of them.
    second->MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, second->framebuffer());
    glViewport(0, 0, 8, 8);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::uint8_t px[4] = {};
    glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[1], 255);
}

}  // namespace eng
