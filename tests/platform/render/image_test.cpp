// Images and their PNG encoding.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <fstream>
#include <iterator>

#include "platform/render/image.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

Image Decode(const std::vector<std::uint8_t>& png) {
    int w = 0, h = 0, n = 0;
    // Asking for 0 channels keeps the count stored in the file, so the channel checks test the
    // encoder and not a conversion on load.
    unsigned char* data =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 0);
    Image img(w, h, n);
    // A failed decode returns null, which must not be copied from.
    if (data) std::copy(data, data + w * h * n, img.pixels().begin());
    stbi_image_free(data);
    return img;
}

TEST(Images, PngRoundTripKeepsPixelsAndOrientation) {
    Image img(5, 3, 3);
    img.SetPixel(0, 0, {1, 0, 0, 1});  // top-left red
    img.SetPixel(4, 2, {0, 0, 1, 1});  // bottom-right blue
    Image back = Decode(img.EncodePng());
    ASSERT_EQ(back.width(), 5);
    ASSERT_EQ(back.height(), 3);
    ASSERT_EQ(back.channels(), 3);
    EXPECT_EQ(back.pixels(), img.pixels());
    // Of the 3 rows, row y moves to 2 - y: red goes from (0, 0) to (0, 2) and blue from (4, 2) to
    // (4, 0).
    img.FlipVertically();
    EXPECT_EQ(img.GetPixel(0, 2), (Color{1, 0, 0, 1}));
    EXPECT_EQ(img.GetPixel(4, 0), (Color{0, 0, 1, 1}));
}

TEST(Images, WritingReplacesTheFileAndFailsCleanly) {
    test::TempDir dir;
    std::string path = dir.File("shared img.png");
    // The widths differ, 4 against 8, so the width read back tells which image the file holds.
    Image a(4, 4, 3), b(8, 2, 3);
    ASSERT_TRUE(a.WritePng(path));
    ASSERT_TRUE(b.WritePng(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(Decode(bytes).width(), 8) << "the second write replaced the first";
    // An image without pixels and a folder that does not exist must both come back as false.
    EXPECT_FALSE(Image().WritePng(dir.File("empty.png")));
    EXPECT_FALSE(a.WritePng(dir.File("no/such/folder/x.png")));
    EXPECT_EQ(Image(2, 2, 3).GetPixel(5, 5).a, 0) << "outside reads transparent black";
}

}  // namespace
}  // namespace tf
