/*
 * Starts and stops the library's layers by counted references and checks what is up after each
 * step. Further tests run the fatal error hook in a child process and look for one support file in
 * two folders in turn. The kit's count is shared by the whole process, so an acquire without its
 * release would reach the tests that follow.
 */
#include "fixture.h"

#include "interface/support_files.h"
#include "platform/files.h"

#include <fstream>

namespace vexal::test {
namespace {

bool isKitUp() {
    return kit().dxfReader.read != nullptr;
}

TEST(Application, TheLastUserStopsALayer) {
    const TempFolder folder;
    const std::string drawing = folder.write("a.dxf", flagDrawing()), output = folder.path("a.bmp");
    // Two users: the first release below leaves the kit up, the second stops it, and a third finds
    // nothing to release.
    ASSERT_TRUE(acquireKit() && acquireKit());
    EXPECT_TRUE(renderbmp(drawing.c_str(), output.c_str(), 8, 8));
    EXPECT_TRUE(releaseKit() && isKitUp());
    EXPECT_TRUE(releaseKit() && !isKitUp());
    EXPECT_FALSE(releaseKit() || releaseDrawingModule());

    EXPECT_TRUE(renderbmp(drawing.c_str(), output.c_str(), 8, 8)) << "a call starts what is not up";
    EXPECT_FALSE(isKitUp());
}

TEST(Application, WhatDoesNotStartHasNoUsers) {
    // The start fails, so no user is counted and the stop function, which would fail the test,
    // must not run.
    UseCount users([] { return false; }, [] { ADD_FAILURE(); });
    EXPECT_FALSE(users.acquire() || users.release());
}

TEST(ApplicationDeathTest, AReadErrorEndsTheProcess) {
    const KitReference fileLayer;
    setErrorNumber(Error::ReadFailed);
    EXPECT_EXIT(kit().fatalErrorHook(FailureCode::Read), testing::ExitedWithCode(1),
                "Critical error: " + std::string(getErrorText(Error::ReadFailed)) + "\nAborting");
}

TEST(SupportFiles, ThoseBesideTheLibraryComeFirst) {
    const TempFolder folder;
    // The name on disk is in small letters and is asked for in capitals, so the search has to
    // ignore case.
    const std::string elsewhere = folder.write("beside-the-library.shx", "");
    const std::string beside = getDllFolder() + "/beside-the-library.shx";
    ::setenv("ACAD", folder.path().c_str(), 1);
    std::ofstream{beside};
    EXPECT_TRUE(platform::isSameFile(findSupportFile("BESIDE-THE-LIBRARY.SHX", nullptr), beside));
    std::filesystem::remove(beside);
    EXPECT_TRUE(
        platform::isSameFile(findSupportFile("BESIDE-THE-LIBRARY.SHX", nullptr), elsewhere));
    ::unsetenv("ACAD");

    EXPECT_EQ(fullPathWithoutTrailingSlash("/a/b/../"), "/a");
    EXPECT_EQ(fullPathWithoutTrailingSlash("/"), "/");
}

}  // namespace
}  // namespace vexal::test
