#include "platform/files.h"

#include "support/files.h"

#include <sys/stat.h>

namespace vexal::test {
namespace {

using platform::InputFile;
using platform::OutputFile;

std::ptrdiff_t entriesIn(const TempFolder& folder) {
    return std::distance(std::filesystem::directory_iterator(folder.path()), {});
}

TEST(Files, AreFoundWithEitherSeparatorAndInAnyCase) {
    const TempFolder folder;
    const std::string lower = folder.write("Fonts/romans.shx", "lower");
    const std::string mixed = folder.write("Fonts/Romans.shx", "mixed");
    EXPECT_EQ(platform::findFile(folder.path("FONTS\\romans.shx")), lower) << "an exact name wins";
    EXPECT_EQ(platform::findFile(folder.path("fonts\\ROMANS.SHX")), mixed);
    EXPECT_TRUE(platform::isSameFile(folder.path("FONTS\\romans.shx"), lower));
    EXPECT_FALSE(platform::isSameFile(mixed, lower));
    for (const std::string& missing : {folder.path("fonts/txt.shx"), lower + "\\", std::string(),
                                       lower + '\0' + "x", std::string(100'000, '\\')})
        EXPECT_FALSE(platform::fileExists(missing));
}

TEST(Files, AreTheSameByWhatTheyAreRatherThanByTheirNames) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const std::string drawing = folder.write("plans/a.dxf", "drawing");
    fs::create_hard_link(drawing, folder.path("hard.dxf"));
    fs::create_symlink("plans/a.dxf", folder.path("soft.dxf"));
    for (const std::string& alias : {drawing, folder.path("plans/.././plans/a.dxf"),
                                     folder.path("hard.dxf"), folder.path("soft.dxf")})
        EXPECT_TRUE(platform::isSameFile(drawing, alias)) << alias;
    EXPECT_TRUE(platform::isSameFile(folder.path("PLANS\\A.DXF"), drawing)) << "as it is found";

    // An output is written under its name as it is spelt, and one that is not there yet is new.
    const std::string copy = folder.write("copy.dxf", "drawing");
    for (const std::string& other :
         {copy, folder.path("new.dxf"), folder.path("PLANS/A.DXF"), folder.path("plans")})
        EXPECT_FALSE(platform::isSameFile(drawing, other)) << other;
    EXPECT_FALSE(platform::isSameFile(folder.path("missing.dxf"), folder.path("missing.dxf")));
}

TEST(Files, OnlyRegularOnesAreRead) {
    const TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.path("pipe").c_str(), 0600), 0);
    for (const std::string& path : {folder.path("pipe"), folder.path(), std::string("/dev/zero")}) {
        EXPECT_TRUE(platform::fileExists(path));
        EXPECT_FALSE(InputFile::open(path)) << path;
    }
    EXPECT_FALSE(OutputFile::create(folder.path("pipe"))) << "nobody reads it";
    EXPECT_FALSE(platform::removeFile(folder.path("pipe")));
}

TEST(Files, AreReadPageByPage) {
    const TempFolder folder;
    auto file = InputFile::open(folder.write("a", "0123456789"));
    ASSERT_TRUE(file);
    std::string page(4, ' ');
    const auto bytes = std::as_writable_bytes(std::span(page));
    EXPECT_EQ(file->read(3, bytes), 4U);
    EXPECT_EQ(file->read(8, bytes), 2U);
    EXPECT_EQ(page, "8956");
    EXPECT_EQ(file->read(~0ULL, bytes), 0U);
    EXPECT_FALSE(platform::readFile(folder.path("a"), 9));
}

TEST(Files, AFullDiskIsReportedAtTheLatestOnClosing) {
    for (const std::size_t size : {1, 1'000'000})
        EXPECT_FALSE(platform::writeFile("/dev/full", std::vector<std::uint8_t>(size)));
    auto file = OutputFile::replace("/dev/full");
    file->write("x");
    EXPECT_FALSE(file->close());
}

TEST(Files, AreReplacedWholeOrNotAtAll) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const std::string path = folder.write("a.dxf", "old");
    fs::permissions(path, fs::perms::owner_all);
    OutputFile::replace(path)->write("abandoned");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entriesIn(folder), 1);

    fs::create_symlink(path, folder.path("link"));
    auto file = OutputFile::replace(folder.path("link"));
    file->write("new");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_TRUE(file->close());
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
    EXPECT_EQ(entriesIn(folder), 2);
}

TEST(Files, RoomSetAsideAddsNothingToWhatIsWritten) {
    const TempFolder folder;
    const std::string path = folder.write("a.dxf", "old");
    for (const std::size_t announced : {0, 3, 100'000}) {
        auto file = OutputFile::replace(path);
        ASSERT_TRUE(file->reserve(announced));
        file->write("new");
        EXPECT_TRUE(file->close());
        EXPECT_EQ(readFile(path), "new") << announced;
        EXPECT_EQ(std::filesystem::file_size(path), 3U);
    }
}

TEST(Files, AFailedReplacementLeavesNoDraft) {
    const TempFolder folder;
    const std::string path = folder.write("a.dxf", "old");
    for (const std::string& target : {path, folder.path("b.dxf")}) {
        auto file = OutputFile::replace(target);
        ASSERT_TRUE(file);
        const FileSizeLimit limit(100);
        file->write(std::string(10'000, 'x'));
        EXPECT_FALSE(file->close());
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"a.dxf"});
}

TEST(Files, ANewOneGetsThePermissionsThatTheUserGivesNewFiles) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const mode_t before = ::umask(027);
    auto file = OutputFile::replace(folder.path("a.dxf"));
    ::umask(before);
    ASSERT_TRUE(file && file->write("new") && file->close());
    EXPECT_EQ(fs::status(folder.path("a.dxf")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(Files, AReplacedLinkStaysAndWhatItNamesIsReplaced) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const std::string path = folder.write("files/a.dxf", "old");
    fs::create_directory(folder.path("links"));
    const struct {
        const char* link;
        const char* target;  // as the link holds it
        std::string named;
    } cases[] = {{"links/old", "../files/a.dxf", path},
                 {"links/new", "../files/b.dxf", folder.path("files/b.dxf")},
                 {"links/absolute", "/dev/null", "/dev/null"},
                 {"links/twice", "old", path}};
    for (const auto& [link, target, named] : cases) {
        fs::create_symlink(target, folder.path(link));
        auto file = OutputFile::replace(folder.path(link));
        ASSERT_TRUE(file && file->write(link) && file->close()) << link;
        EXPECT_EQ(fs::read_symlink(folder.path(link)), target);
        if (named != "/dev/null") {
            EXPECT_EQ(readFile(named), link);
        }
    }
    EXPECT_EQ(namesIn(folder.path("files")), (std::vector<std::string>{"a.dxf", "b.dxf"}));
    EXPECT_EQ(namesIn(folder.path("links")).size(), std::size(cases));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    fs::create_symlink("loop", folder.path("links/loop"));
    EXPECT_FALSE(OutputFile::replace(folder.path("links/loop")));
    EXPECT_TRUE(fs::is_symlink(folder.path("links/loop")));
}

TEST(Paths, SplitAndJoin) {
    EXPECT_EQ(platform::fileNameOf("c:\\a/b.dwg"), "b.dwg");
    EXPECT_EQ(platform::fileNameOf("c:b.dwg"), "b.dwg");
    EXPECT_EQ(platform::folderOf("c:\\a\\b.dwg"), "c:\\a\\");
    EXPECT_EQ(platform::joinPath("a\\", "b"), "a\\b");
    EXPECT_EQ(platform::joinPath("", "b"), "/b");
    EXPECT_EQ(platform::fileNameOf(platform::modulePath()), "platform_tests");
}

}  // namespace
}  // namespace vexal::test
