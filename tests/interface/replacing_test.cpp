// What every output leaves at its path: the whole new file, or whatever stood there before.
#include "fixture.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace vexal::test {
namespace {

using Outputs = LibraryTest;

constexpr int WIDTH = 64, HEIGHT = 48;

/// Well below the smallest picture of the flag in any format, so each write fails part-way.
constexpr rlim_t SIZE_LIMIT = 30;

template <auto render>
unsigned char atPictureSize(const char* drawing, const char* output) {
    return render(drawing, output, WIDTH, HEIGHT);
}

unsigned char placeable(const char* drawing, const char* output) {
    return renderwmf(drawing, output, 1200, 900, 600);
}

template <auto save>
unsigned char asRelease14(const char* drawing, const char* output) {
    return save(drawing, output, 14);
}

struct Output {
    const char* name;
    unsigned char (*render)(const char* drawing, const char* output);
    std::size_t signatureOffset;
    std::string_view signature;
    bool isRaster;
    /// What a failure leaves where there was no file: the picture is begun before the drawing is
    /// read.
    bool writesAnEmptyPicture = false;
};

const Output OUTPUTS[] = {
    {"out.bmp", atPictureSize<renderbmp>, 0, "BM", true},
    {"out.gif", atPictureSize<rendergif>, 0, "GIF8", true},
    {"out.png", atPictureSize<renderpng>, 0, "\x89PNG\r\n\x1a\n", true},
    {"out.tif", atPictureSize<rendertif>, 0, "II*", true},
    {"out.jpg", atPictureSize<renderjpg>, 0, "\xFF\xD8\xFF", true},
    {"out.tga", atPictureSize<rendertga>, 2, "\x02", true},  // uncompressed true colour
    {"out.emf", atPictureSize<renderemf>, 40, " EMF", false, true},
    {"out.wmf", placeable, 0, "\xD7\xCD\xC6\x9A", false},
    {"out.kvt", atPictureSize<renderkvt>, 0, "S,", false, true},
};

constexpr std::string_view OLD = "what stood here before";

bool startsWithSignature(const std::string& content, const Output& output) {
    return content.size() > output.signatureOffset &&
           content.substr(output.signatureOffset, output.signature.size()) == output.signature;
}

TEST_F(Outputs, ReplaceAFileOnlyOnceTheyHaveWrittenItWhole) {
    const char* drawing = flag();
    for (const Output& output : OUTPUTS) {
        SCOPED_TRACE(output.name);
        const char* target = write(output.name, OLD);
        {
            const FileSizeLimit limit(SIZE_LIMIT);
            EXPECT_FALSE(output.render(drawing, target));
        }
        EXPECT_EQ(readFile(target), OLD);
        EXPECT_EQ(namesIn(path("")), (std::vector<std::string>{"flag.dxf", output.name}));

        ASSERT_TRUE(output.render(drawing, target));
        const std::string written = readFile(target);
        EXPECT_GT(written.size(), SIZE_LIMIT);
        EXPECT_TRUE(startsWithSignature(written, output));
        if (output.isRaster) {
            const platform::Size size = decodePicture(target).size();
            EXPECT_EQ(size.width, WIDTH);
            EXPECT_EQ(size.height, HEIGHT);
        }
        EXPECT_EQ(namesIn(path("")), (std::vector<std::string>{"flag.dxf", output.name}));
        std::filesystem::remove(target);
    }
}

TEST_F(Outputs, ThatFailKeepTheFileThatStoodAndLeaveAnEmptyOneOnlyWhereNoneDid) {
    // Each opens, or not, and gives no picture: a picture fits an area, and two lines 2e10 units
    // apart leave each too small to be drawn at all.
    const struct {
        const char* name;
        std::string content;
    } failing[] = {
        {"horizontal.dxf", dxfOf(dxfLine(0, 0, 100, 0))},
        {"nothing.dxf", dxfOf("")},
        {"far.dxf", dxfOf(dxfLine(0, 0, 100, 50) + dxfLine(2e10, 0, 2e10 + 100, 50))},
        {"unreadable.dxf", dxfOf("0 LINE 8 0 10 ten 20 0 11 100 21 50 ")},
        {"missing.dxf", ""},
    };
    constexpr std::string_view SIXTEEN_BYTES = "kept as it stood";
    for (const auto& [name, content] : failing) {
        const char* drawing = content.empty() ? path(name) : write(name, content);
        const std::vector<std::string> drawings =
            content.empty() ? std::vector<std::string>{} : std::vector<std::string>{name};
        for (const Output& output : OUTPUTS) {
            SCOPED_TRACE(std::string(name) + " to " + output.name);
            const char* target = write(output.name, SIXTEEN_BYTES);
            EXPECT_FALSE(output.render(drawing, target));
            EXPECT_EQ(readFile(target), SIXTEEN_BYTES);
            std::filesystem::remove(target);

            EXPECT_FALSE(output.render(drawing, target));
            std::vector<std::string> left = drawings;
            if (output.writesAnEmptyPicture) {
                const std::string written = readFile(target);
                if (output.signatureOffset == 0) {
                    EXPECT_EQ(written, "");  // no scale line: nothing was drawn
                } else {
                    EXPECT_TRUE(startsWithSignature(written, output));
                }
                left.emplace_back(output.name);
                std::ranges::sort(left);
            }
            EXPECT_EQ(namesIn(path("")), left);
            std::filesystem::remove(target);
        }
        std::filesystem::remove(drawing);
    }
}

TEST_F(Outputs, GoStraightIntoADeviceOrAPipe) {
    const char* drawing = flag();
    const std::string pipe = path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Open first, so that the writer finds a reader; every picture of the flag fits in the pipe.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const Output& output : OUTPUTS) {
        SCOPED_TRACE(output.name);
        EXPECT_TRUE(output.render(drawing, "/dev/null"));
        ASSERT_TRUE(output.render(drawing, pipe.c_str()));
        std::string received(1 << 16, '\0');
        const ssize_t count = ::read(reader, received.data(), received.size());
        ASSERT_GT(count, 0);
        received.resize(static_cast<std::size_t>(count));
        EXPECT_TRUE(startsWithSignature(received, output));
        EXPECT_EQ(namesIn(path("")), (std::vector<std::string>{"flag.dxf", "pipe"}));
    }
    ::close(reader);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(Outputs, NeverGoOverTheirOwnDrawingByAnyName) {
    namespace fs = std::filesystem;
    const std::string drawing = flagDrawing();
    std::vector<std::pair<const char*, decltype(Output::render)>> calls = {
        {"saved.dxf", asRelease14<saveasdxf>}, {"saved.dwg", asRelease14<saveasdwg>}};
    for (const Output& output : OUTPUTS)
        calls.emplace_back(output.name, output.render);

    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        const char* own = write("flag.dxf", drawing);
        fs::create_hard_link(own, path("hard.dxf"));
        fs::create_symlink("flag.dxf", path("soft.dxf"));
        fs::create_directory(path("sub"));
        const struct {
            const char *drawing, *output;
        } aliases[] = {{own, own},
                       {own, path("sub/../flag.dxf")},
                       {own, path("hard.dxf")},
                       {own, path("soft.dxf")},
                       {path("hard.dxf"), own},
                       {path("FLAG.DXF"), own}};  // found in any letter case, so it is the same
        for (const auto& alias : aliases) {
            EXPECT_FALSE(call(alias.drawing, alias.output)) << alias.drawing << " " << alias.output;
            EXPECT_EQ(readFile(own), drawing);
        }
        EXPECT_EQ(fs::hard_link_count(own), 2U);
        EXPECT_TRUE(fs::is_symlink(path("soft.dxf")));
        EXPECT_EQ(namesIn(path("")),
                  (std::vector<std::string>{"flag.dxf", "hard.dxf", "soft.dxf", "sub"}));

        // What matters is which file it is: a copy of the drawing is an output like any other.
        const char* copy = write("copy.dxf", drawing);
        EXPECT_TRUE(call(own, copy));
        EXPECT_NE(readFile(copy), drawing);
        fs::remove_all(path(""));
        fs::create_directory(path(""));
    }

    // An enhanced metafile that is played into a picture is no more to be overwritten.
    const char* metafile = path("flag.emf");
    ASSERT_TRUE(renderemf(flag(), metafile, WIDTH, HEIGHT));
    const std::string played = readFile(metafile);
    EXPECT_FALSE(renderbmp(metafile, metafile, WIDTH, HEIGHT));
    EXPECT_EQ(readFile(metafile), played);
}

/// Makes a change to the files over and over on a thread of its own, as fast as it can, until it
/// is dropped; then it makes its last move.
class RepeatedChange {
public:
    explicit RepeatedChange(
        std::function<void()> change, std::function<void()> last = [] {})
        : thread_([this, change = std::move(change), last = std::move(last)] {
              while (!stop_)
                  change();
              last();
          }) {}

    ~RepeatedChange() {
        stop_ = true;
        thread_.join();
    }

    RepeatedChange(const RepeatedChange&) = delete;
    RepeatedChange& operator=(const RepeatedChange&) = delete;

private:
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

/// A symbolic link pointed at one target and then the other. Each change makes a new link and
/// moves it over the old, so that the name is never missing.
RepeatedChange flippingLink(const std::string& link, std::string first, std::string second) {
    const std::string made = link + ".next";
    return RepeatedChange(
        [=, toFirst = true]() mutable {
            ::unlink(made.c_str());
            if (::symlink((toFirst ? first : second).c_str(), made.c_str()) == 0)
                ::rename(made.c_str(), link.c_str());
            toFirst = !toFirst;
        },
        [=] { ::unlink(made.c_str()); });
}

TEST_F(Outputs, NeverGoOverTheirDrawingThroughANamePointedAtItWhileTheyRun) {
    namespace fs = std::filesystem;
    const std::string drawing = flagDrawing();
    const char* own = write("plans/flag.dxf", drawing);
    write("elsewhere/flag.dxf", drawing);
    write("plans/harmless", OLD);
    // The name of the output itself, and a folder on its way, each between a harmless file and
    // the drawing. Either way an output that answers 1 went to the harmless one.
    const struct {
        const char *link, *harmless, *drawing, *output;
    } races[] = {{"plans/out", "harmless", "flag.dxf", "plans/out"},
                 {"folder", "elsewhere", "plans", "folder/flag.dxf"}};
    std::vector<std::pair<const char*, decltype(Output::render)>> calls = {
        {"saved.dxf", asRelease14<saveasdxf>}, {"saved.dwg", asRelease14<saveasdwg>}};
    for (const Output& output : OUTPUTS)
        if (std::string_view(output.name) != "out.wmf")  // the same writer as the rasters'
            calls.emplace_back(output.name, output.render);

    // Enough calls that the old way, which looked at the name before drawing and resolved it
    // again to replace it, went over the drawing in some of them every time.
    constexpr int CALLS = 40;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (const auto& race : races) {
        const auto link = flippingLink(path(race.link), race.harmless, race.drawing);
        for (const auto& [name, call] : calls) {
            SCOPED_TRACE(std::string(race.output) + " as " + name);
            int replaced = 0;
            for (int i = 0; i < CALLS && std::chrono::steady_clock::now() < deadline; ++i) {
                static_cast<void>(call(own, path(race.output)));
                if (readFile(own) != drawing) {
                    ++replaced;
                    write("plans/flag.dxf", drawing);
                }
            }
            EXPECT_EQ(replaced, 0);
        }
    }
    EXPECT_EQ(namesIn(path("plans")), (std::vector<std::string>{"flag.dxf", "harmless", "out"}));
    EXPECT_TRUE(fs::is_symlink(path("plans/out")));
}

/// A file moved to another name and back. Once dropped it stands under its own name again, unless
/// something went over it under the other.
RepeatedChange movingFile(std::string name, std::string other) {
    return RepeatedChange([=] {
        if (::rename(name.c_str(), other.c_str()) == 0)
            ::rename(other.c_str(), name.c_str());
    });
}

TEST_F(Outputs, NeverGoOverTheirDrawingWhenItIsMovedToTheirNameWhileTheyRun) {
    const std::string drawing = flagDrawing();
    const char* own = write("flag.dxf", drawing);
    std::vector<std::pair<const char*, decltype(Output::render)>> calls = {
        {"saved.dxf", asRelease14<saveasdxf>}, {"saved.dwg", asRelease14<saveasdwg>}};
    for (const Output& output : OUTPUTS)
        calls.emplace_back(output.name, output.render);

    // The drawing is under the output's name at the start, at the end or in between, and away
    // while it is read. A call that took the drawing for what it was at the start, or that moved
    // its file over what it last saw at the name, went over it within these calls every time.
    constexpr int CALLS = 100;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        {
            const auto moving = movingFile(own, path(name));
            for (int i = 0; i < CALLS && std::chrono::steady_clock::now() < deadline; ++i)
                static_cast<void>(call(own, path(name)));
        }
        EXPECT_EQ(readFile(own), drawing);
        write("flag.dxf", drawing);
    }
}

TEST_F(Outputs, LeaveTheFileAsItWasWhenTheyRefuseTheirArguments) {
    const char* drawing = flag();
    const struct {
        int width, height;
        double zoom;
    } refused[] = {{0, 0, 0.95}, {40000, 10, 0.95}, {WIDTH, HEIGHT, 0}, {WIDTH, HEIGHT, NAN}};
    const std::pair<const char*, decltype(&renderbmp)> calls[] = {
        {"out.kvt", renderkvt}, {"out.emf", renderemf}, {"out.bmp", renderbmp},
        {"out.gif", rendergif}, {"out.png", renderpng}, {"out.tif", rendertif},
        {"out.jpg", renderjpg}, {"out.tga", rendertga}};
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        const char* target = write(name, OLD);
        for (const auto& [width, height, zoom] : refused) {
            setzoomfactor(zoom);
            EXPECT_FALSE(call(drawing, target, width, height)) << width << " x " << height;
            EXPECT_EQ(readFile(target), OLD) << width << " x " << height << ", zoom " << zoom;
        }
        setzoomfactor(0.95);
        for (const char* notADrawing : {write("flag.txt", flagDrawing()), path("flag.wmf")}) {
            EXPECT_FALSE(call(notADrawing, target, WIDTH, HEIGHT));
            EXPECT_EQ(readFile(target), OLD);
        }
        std::filesystem::remove(target);
    }
}

/// A pipe whose reader takes a page only every so often, on a thread of its own that no signal
/// interrupts, so that the writer mostly waits on a full pipe.
class SlowReader {
public:
    explicit SlowReader(const std::string& pipe) {
        EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        // Without a writer of its own, the reader would see the end of the pipe before the
        // library has opened it, and the library would find no reader.
        readEnd_ = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        writeEnd_ = ::open(pipe.c_str(), O_WRONLY);
        ::fcntl(readEnd_, F_SETFL, 0);
        thread_ = std::thread([this] { read(); });
    }

    ~SlowReader() {
        static_cast<void>(received());
        ::close(readEnd_);
    }

    /// All that came, once the library has let go of the pipe.
    std::string received() {
        if (thread_.joinable()) {
            ::close(writeEnd_);  // so that the reader finds the end, however much came
            thread_.join();
        }
        return bytes_;
    }

private:
    void read() {
        sigset_t all;
        sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
        std::string page(1 << 16, '\0');
        for (ssize_t count; (count = ::read(readEnd_, page.data(), page.size())) > 0;) {
            bytes_.append(page, 0, static_cast<std::size_t>(count));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    int readEnd_ = -1, writeEnd_ = -1;
    std::string bytes_;
    std::thread thread_;
};

/// A timer signal every two milliseconds, whose handler does not ask for the calls that it
/// interrupts to be restarted.
class TimerSignals {
public:
    TimerSignals() {
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &before_);
        const itimerval every{{0, 2000}, {0, 2000}};
        ::setitimer(ITIMER_REAL, &every, nullptr);
    }

    ~TimerSignals() {
        const itimerval never{};
        ::setitimer(ITIMER_REAL, &never, nullptr);
        ::sigaction(SIGALRM, &before_, nullptr);
    }

    TimerSignals(const TimerSignals&) = delete;
    TimerSignals& operator=(const TimerSignals&) = delete;

private:
    struct sigaction before_ {};
};

TEST_F(Outputs, GoOnWritingIntoAPipeWhenTheHostsTimerInterruptsThem) {
    std::string lines;
    for (int i = 0; i < 12'000; ++i)
        lines += dxfLine(i, 0, 12'000 - i, 8000);
    const char* plan = write("plan.dxf", dxfOf(lines));
    // A BMP of 360,054 bytes, written in one piece, and plotter text of 240 KB, a line at a time:
    // both several times what the pipe holds.
    const std::pair<const char*, decltype(&renderbmp)> calls[] = {{"out.bmp", renderbmp},
                                                                  {"out.kvt", renderkvt}};
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(call(plan, path(name), 400, 300));
        const std::string whole = readFile(path(name));
        ASSERT_GT(whole.size(), 200'000U);
        const std::string pipe = path("pipe");
        SlowReader reader(pipe);
        {
            const TimerSignals signals;
            EXPECT_TRUE(call(plan, pipe.c_str(), 400, 300));
        }
        EXPECT_TRUE(reader.received() == whole);
        std::filesystem::remove(pipe);
    }
}

}  // namespace
}  // namespace vexal::test
