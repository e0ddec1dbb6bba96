/*
 * Calls exports in pairs, the plain one and its namesake ending in 2, and expects the same effect
 * from both. The first test gives each pair one drawing and the same arguments and compares the
 * two files byte for byte. The second sets values through the numbered exports and reads them back
 * from the shared renderSettings.
 */
#include "fixture.h"

#include "interface/settings.h"

namespace vexal::test {
namespace {

using Twins = LibraryTest;

TEST_F(Twins, WriteWhatThePlainExportsWrite) {
    const char *drawing = flag(), *first = path("first"), *second = path("second");
    // A failed ASSERT leaves only this lambda, so the remaining pairs still run.
    const auto expectAlike = [&](auto plain, auto twin, auto... arguments) {
        ASSERT_TRUE(plain(drawing, first, arguments...) && twin(drawing, second, arguments...));
        EXPECT_TRUE(readFile(first) == readFile(second));
    };
    expectAlike(renderbmp, renderbmp2, 40, 30);
    expectAlike(rendergif, rendergif2, 40, 30);
    expectAlike(renderpng, renderpng2, 40, 30);
    expectAlike(renderjpg, renderjpg2, 40, 30);
    expectAlike(rendertga, rendertga2, 40, 30);
    expectAlike(rendertif, rendertif2, 40, 30);
    expectAlike(rendertifext, rendertifext2, 40, 30, 2);
    expectAlike(renderemf, renderemf2, 40, 30);
    expectAlike(renderwmf, renderwmf2, 400, 300, 600);
    expectAlike(renderkvt, renderkvt2, 40, 30);
    expectAlike(saveasdxf, saveasdxf2, 14);
    expectAlike(saveasdwg, saveasdwg2, 14);
}

TEST_F(Twins, ChangeTheSameSettings) {
    setcolormode2(0);
    setbackcolor2(0x123456);
    setpenwidth2(3);
    setzoomfactor2(2);
    EXPECT_FALSE(renderSettings.colorMode);
    EXPECT_EQ(renderSettings.backColor, 0x123456U);
    EXPECT_EQ(renderSettings.penWidth, 3);
    // Clears colours and pen width, but the zoom factor of 2 must survive.
    resetcolors2();
    EXPECT_TRUE(renderSettings.colorMode);
    EXPECT_EQ(renderSettings.backColor, 0U);
    EXPECT_EQ(renderSettings.penWidth, 0);
    EXPECT_EQ(renderSettings.zoomFactor, 2);
}

}  // namespace
}  // namespace vexal::test
