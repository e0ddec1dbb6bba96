/*
 * Exercises finding, comparing, reading and replacing files on a real file system, mostly in a
 * temporary folder made for the test. Replacement runs in one order: OutputFile::replace() settles
 * the target, write() adds content and close() puts it in place, with the old content readable
 * until then. A KeptFile held in scope makes replace() or close() refuse the file it stands for.
 * Several tests count or list the folder's entries near their end, so a draft left behind fails
 * them. They need a Unix-like system with links, pipes and device files such as /dev/full.
 */
#include "platform/files.h"

#include "support/files.h"

#include <sys/stat.h>

namespace vexal::test {
namespace {

using platform::InputFile;
using platform::OutputFile;

/// "plans/a.dxf", and "hard.dxf" and "soft.dxf" beside the folder: a second name and a link.
std::string drawingWithAliases(const TempFolder& folder) {
    const std::string drawing = folder.write("plans/a.dxf", "drawing");
    std::filesystem::create_hard_link(drawing, folder.path("hard.dxf"));
    std::filesystem::create_symlink("plans/a.dxf", folder.path("soft.dxf"));
    return drawing;
}

// Counts what lies directly in the folder, without entering subfolders; the braces make an end
// iterator. A draft raises the count whatever its name.
std::ptrdiff_t entriesIn(const TempFolder& folder) {
    return std::distance(std::filesystem::directory_iterator(folder.path()), {});
}

TEST(Files, AreFoundWithEitherSeparatorAndInAnyCase) {
    const TempFolder folder;
    const std::string lower = folder.write("Fonts/romans.shx", "lower");
    const std::string mixed = folder.write("Fonts/Romans.shx", "mixed");
    EXPECT_EQ(platform::findFile(folder.path("FONTS\\romans.shx")), lower) << "an exact name wins";
    // Neither file matches exactly here. The one expected is Romans.shx, first in byte order since
    // 'R' is 0x52 and 'r' 0x72, and not whichever the folder happens to list first.
    EXPECT_EQ(platform::findFile(folder.path("fonts\\ROMANS.SHX")), mixed);
    EXPECT_TRUE(platform::isSameFile(folder.path("FONTS\\romans.shx"), lower));
    EXPECT_FALSE(platform::isSameFile(mixed, lower));
    // Among these are a file's name followed by a separator, as if it were a folder, and a name
    // with a null character inside, which a C call would cut down to the existing file.
    for (const std::string& missing : {folder.path("fonts/txt.shx"), lower + "\\", std::string(),
                                       lower + '\0' + "x", std::string(100'000, '\\')})
        EXPECT_FALSE(platform::fileExists(missing));
}

TEST(Files, AreTheSameByWhatTheyAreRatherThanByTheirNames) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const std::string drawing = drawingWithAliases(folder);
    for (const std::string& alias : {drawing, folder.path("plans/.././plans/a.dxf"),
                                     folder.path("hard.dxf"), folder.path("soft.dxf")})
        EXPECT_TRUE(platform::isSameFile(drawing, alias)) << alias;
    // The order of the arguments matters: the first is looked up in any case, the second is taken
    // literally, so PLANS/A.DXF as the second is no match in the loop below.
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
    // Opening a pipe normally waits for the other end. None ever comes here, so a blocking open
    // would hang the test instead of failing it.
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
    // Only '8' and '9' remain from this offset in the 10 bytes. The page still holds "3456" from
    // the read before, so its last two characters stay and it becomes "8956".
    EXPECT_EQ(file->read(8, bytes), 2U);
    EXPECT_EQ(page, "8956");
    // This offset would be -1 as a signed number; it has to count as past the end, which gives 0
    // bytes.
    EXPECT_EQ(file->read(~0ULL, bytes), 0U);
    EXPECT_FALSE(platform::readFile(folder.path("a"), 9));
}

TEST(Files, AFullDiskIsReportedAtTheLatestOnClosing) {
    // /dev/full can be opened but fails writes for lack of space. One byte may wait in a buffer
    // until closing, while a million are likely to fail earlier, so both moments are tried.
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
    // The owner may execute and the group may not read, unlike a usual new file, so the check
    // further down shows that the permissions were carried over.
    fs::permissions(path, fs::perms::owner_all);
    // The temporary object is destroyed at the end of this statement without close(), which must
    // leave the old file and no draft.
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
    // Nothing, exactly enough and far too much for the 3 bytes written; unused room from the
    // 100,000 must not show in the file's size.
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
        // The 10,000 bytes go well past this limit. The result of write() is not checked, because
        // only close() has to tell of the failure.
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
    // The mask belongs to the whole process and is put back straight after replace(), so the new
    // file's permissions must follow the mask in force during that call.
    const mode_t before = ::umask(027);
    auto file = OutputFile::replace(folder.path("a.dxf"));
    ::umask(before);
    ASSERT_TRUE(file && file->write("new") && file->close());
    // 0666 without the bits of 027 is 0640.
    EXPECT_EQ(fs::status(folder.path("a.dxf")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(Files, AReplacedLinkStaysAndWhatItNamesIsReplaced) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const std::string path = folder.write("files/a.dxf", "old");
    fs::create_directory(folder.path("links"));
    // Relative targets are resolved from links/, so links/new leads to files/b.dxf, which is not
    // there yet and gets created. links/twice reaches a.dxf through links/old and so needs the
    // first case to have run before it.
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

    // A link to itself never leads to a file, so there is no target to settle and the link must
    // stay as it is.
    fs::create_symlink("loop", folder.path("links/loop"));
    EXPECT_FALSE(OutputFile::replace(folder.path("links/loop")));
    EXPECT_TRUE(fs::is_symlink(folder.path("links/loop")));
}

TEST(Files, AKeptOneIsReplacedUnderNoName) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const std::string drawing = drawingWithAliases(folder);
    fs::create_symlink("soft.dxf", folder.path("twice.dxf"));
    fs::create_symlink("plans", folder.path("linked"));
    const platform::KeptFile kept(folder.path("PLANS\\A.DXF"));  // as a reader finds it
    for (const std::string& alias :
         {drawing, folder.path("plans/../plans/a.dxf"), folder.path("hard.dxf"),
          folder.path("soft.dxf"), folder.path("twice.dxf"), folder.path("linked/a.dxf")}) {
        EXPECT_TRUE(kept.isAt(alias)) << alias;
        // replace() is given nothing but a path, so the refusal rests on kept being alive and not
        // on an argument.
        EXPECT_FALSE(OutputFile::replace(alias)) << alias;
    }
    EXPECT_EQ(readFile(drawing), "drawing");
    EXPECT_EQ(namesIn(folder.path("plans")), std::vector<std::string>{"a.dxf"});

    const std::string copy = folder.write("copy.dxf", "drawing");
    auto file = OutputFile::replace(copy);
    ASSERT_TRUE(file && file->write("new") && file->close());
    EXPECT_EQ(readFile(copy), "new");
}

TEST(Files, AKeptOneIsReplacedUnderNoNameThatReachesItWhileTheOutputIsWritten) {
    namespace fs = std::filesystem;
    // Each change comes after the output has begun and before it is closed.
    const struct {
        const char* what;
        const char* output;
        void (*change)(const TempFolder& folder);
        bool closes;
        const char* replaced;  // what holds the new file, if anything
    } cases[] = {
        {"the output's link is pointed at it", "out",
         [](const TempFolder& folder) {
             fs::remove(folder.path("out"));
             fs::create_symlink("plans/a.dxf", folder.path("out"));
         },
         true, "elsewhere/harmless"},
        {"a link to a folder on the way is pointed at its folder", "folder/a.dxf",
         [](const TempFolder& folder) {
             fs::remove(folder.path("folder"));
             fs::create_symlink("plans", folder.path("folder"));
         },
         true, "elsewhere/a.dxf"},
        {"a second link of it takes the output's name", "elsewhere/harmless",
         [](const TempFolder& folder) {
             // The name harmless is taken, so the hard link is made under another name and renamed
             // over it, which replaces the old file in one step.
             fs::create_hard_link(folder.path("plans/a.dxf"), folder.path("elsewhere/next"));
             fs::rename(folder.path("elsewhere/next"), folder.path("elsewhere/harmless"));
         },
         false, nullptr},
    };
    // In the first two cases replace() has already followed the links, so "new" lands in elsewhere
    // although the path now leads to the drawing. In the third the settled name itself has become
    // the drawing, and close() must refuse.
    for (const auto& [what, output, change, closes, replaced] : cases) {
        SCOPED_TRACE(what);
        const TempFolder folder;
        const std::string drawing = folder.write("plans/a.dxf", "drawing");
        folder.write("elsewhere/harmless", "old");
        folder.write("elsewhere/a.dxf", "old");
        fs::create_symlink("elsewhere/harmless", folder.path("out"));
        fs::create_symlink("elsewhere", folder.path("folder"));
        const platform::KeptFile kept(drawing);

        auto file = OutputFile::replace(folder.path(output));
        ASSERT_TRUE(file && file->write("new"));
        change(folder);
        EXPECT_EQ(file->close(), closes);
        EXPECT_EQ(readFile(drawing), "drawing");
        if (replaced) {
            EXPECT_EQ(readFile(folder.path(replaced)), "new");
        }
        EXPECT_EQ(namesIn(folder.path("plans")), std::vector<std::string>{"a.dxf"});
        EXPECT_EQ(namesIn(folder.path("elsewhere")),
                  (std::vector<std::string>{"a.dxf", "harmless"}));
    }
}

TEST(Files, AKeptOneStaysKeptWhenMovedAndSoDoesAnyFileReadByItsName) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const std::string drawing = folder.write("a.dxf", "first");
    const platform::KeptFile kept(drawing);
    fs::rename(drawing, folder.path("moved.dxf"));
    folder.write("a.dxf", "second");
    // The file now called a.dxf is not the one kept was made for. Opening it under the kept name
    // makes it kept too, though this InputFile is gone by the next statement.
    ASSERT_TRUE(platform::InputFile::open(drawing));  // as the reader opens it
    EXPECT_FALSE(OutputFile::replace(folder.path("moved.dxf")));
    EXPECT_FALSE(OutputFile::replace(drawing));

    const std::string output = folder.write("out", "old");
    auto file = OutputFile::replace(output);
    ASSERT_TRUE(file && file->write("new"));
    // The kept file takes the output's name after writing has begun, so it has to be recognised at
    // closing.
    fs::rename(folder.path("moved.dxf"), output);
    EXPECT_FALSE(file->close());
    EXPECT_EQ(readFile(output), "first");
    EXPECT_EQ(readFile(drawing), "second");
    EXPECT_EQ(namesIn(folder.path("")), (std::vector<std::string>{"a.dxf", "out"}));
}

TEST(Files, AnAbandonedOneTakesThePlaceOfNoFile) {
    const struct {
        const char* what;
        const char* before;  // null for no file
        const char* meanwhile;
        const char* after;
    } cases[] = {{"no file", nullptr, nullptr, "abandoned"},
                 {"a file", "old", nullptr, "old"},
                 {"a file that came meanwhile", nullptr, "late", "late"}};
    for (const auto& [what, before, meanwhile, after] : cases) {
        SCOPED_TRACE(what);
        const TempFolder folder;
        const std::string path = folder.path("a.kvt");
        if (before)
            folder.write("a.kvt", before);
        auto file = OutputFile::replace(path);
        ASSERT_TRUE(file && file->write("abandoned"));
        if (meanwhile)
            folder.write("a.kvt", meanwhile);
        // What counts is the moment of closing, not of replace(): in the third case the name was
        // free until after write(), yet the late file stays.
        EXPECT_EQ(file->closeWhereNoFileIs(), !before && !meanwhile);
        EXPECT_EQ(readFile(path), after);
        EXPECT_EQ(entriesIn(folder), 1);
    }
}

TEST(Paths, SplitAndJoin) {
    EXPECT_EQ(platform::fileNameOf("c:\\a/b.dwg"), "b.dwg");
    // The colon of a drive ends the folder part even without a separator.
    EXPECT_EQ(platform::fileNameOf("c:b.dwg"), "b.dwg");
    EXPECT_EQ(platform::folderOf("c:\\a\\b.dwg"), "c:\\a\\");
    EXPECT_EQ(platform::joinPath("a\\", "b"), "a\\b");
    // An empty folder still gets a separator, so the result starts at the root and is not
    // relative.
    EXPECT_EQ(platform::joinPath("", "b"), "/b");
    // Ties the test to the name of its executable; building it under another name fails here.
    EXPECT_EQ(platform::fileNameOf(platform::modulePath()), "platform_tests");
}

}  // namespace
}  // namespace vexal::test
