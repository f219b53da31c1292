/*
 * Checks how photos are shrunk and how a decoder works through requests handed to it. Requests go
 * in with Want, WaitIdle lets them finish and Take hands over the results, matched by id.
 */
#include <gtest/gtest.h>

#include "progression/feed/PhotoDecoder.h"
#include "support/TempFolder.h"

namespace {

eng::Image Striped(int w, int h) {
    eng::Image img = eng::Image::Blank(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, y);
            p[0] = x % 2 ? 200 : 100;  // alternate columns average to 150
            // The row number is stored in one byte, so rows past 255 would wrap round.
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 10;
            p[3] = 255;
        }
    return img;
}

TEST(PhotoDecoder, ShrinksByWholeFactorsAveragingEachBlock) {
    const eng::Image big = Striped(10, 8);
    // The 10 by 8 picture is cut into blocks of 3 by 3: 10 / 3 gives 3 columns and 8 / 3 gives 2
    // rows, the remainder being dropped.
    const eng::Image small = ShrinkToWidth(big, 4);  // 10 / 4 rounds up to a factor of 3
    EXPECT_EQ(small.width, 3);
    EXPECT_EQ(small.height, 2);
    const std::uint8_t* p = small.at(1, 1);
    EXPECT_NEAR(p[0], (200 + 100 + 200) / 3, 1);  // columns 3..5
    EXPECT_EQ(p[1], (3 + 4 + 5) / 3);             // rows 3..5
    EXPECT_EQ(ShrinkToWidth(big, 20).width, 10);  // never grown
}

TEST(PhotoDecoder, DecodesWhatIsWantedAndReportsWhatDoesNot) {
    TempFolder folder;
    ASSERT_TRUE(Striped(64, 80).SavePng(folder / "a.png"));
    folder.Write("broken.png", "\x89PNG\r\n\x1a\nnot really");
    PhotoDecoder decoder(1);
    decoder.Want(1, folder / "a.png", 16);
    decoder.Want(2, folder / "broken.png", 16);
    decoder.Want(3, folder / "missing.png", 16);
    decoder.WaitIdle();
    auto results = decoder.Take();
    ASSERT_EQ(results.size(), 3u);
    // Sorted by id so that the checks do not depend on the order of completion.
    std::sort(results.begin(), results.end(), [](auto& a, auto& b) { return a.id < b.id; });
    ASSERT_TRUE(results[0].picture);
    EXPECT_EQ(results[0].picture->width, 16);
    // The factor is 64 / 16 = 4, and 80 / 4 = 20.
    EXPECT_EQ(results[0].picture->height, 20);
    EXPECT_FALSE(results[1].picture);
    EXPECT_FALSE(results[2].picture);
    EXPECT_TRUE(decoder.Take().empty());
}

}  // namespace
