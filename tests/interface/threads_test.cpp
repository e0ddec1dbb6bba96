// Hosts that call from several threads at once, and callbacks of a host's that call back in.
#include "fixture.h"

#include "interface/call_turn.h"
#include "interface/settings.h"
#include "vexal/surface.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace vexal::test {
namespace {

using namespace std::chrono_literals;

// Supplies the jobs that threads run at once, each with the results it gives when nothing else is
// running.
class Threads : public LibraryTest {
protected:
    struct Job {
        std::string name;
        // Takes only the output path; the drawing's path is captured by value, so a job can
        // outlive makeJobs and be called from several threads.
        std::function<unsigned char(const char* output)> call;
        /// What the call writes when it runs alone, on each of the two backgrounds.
        std::vector<std::string> alone;
    };

    static constexpr platform::Color BACKGROUNDS[] = {platform::WHITE, BLUE};

    /// Drawings of other programs where there are any, and always the example.
    std::vector<Job> makeJobs() {
        const std::string bracket = projectPath("examples/bracket.dxf");
        std::vector<Job> jobs = {
            {"bracket.bmp",
             [=](const char* out) { return renderbmp(bracket.c_str(), out, 400, 300); }},
            {"bracket.kvt",
             [=](const char* out) { return renderkvt(bracket.c_str(), out, 640, 480); }},
            {"bracket.dwg", [=](const char* out) { return saveasdwg(bracket.c_str(), out, 14); }}};
        if (samplesPresent()) {
            for (const char* name : {"dwg/ac1015-leader.dwg", "dxf/acad-table-simple.dxf"}) {
                const std::string sample = samplePath(name);
                jobs.push_back({name, [=](const char* out) {
                                    return renderpng(sample.c_str(), out, 320, 240);
                                }});
            }
        }
        // This must be done before any other thread starts, since the files read here are the
        // measure for the later ones. The background is a setting shared by all calls, so it is
        // set anew before each.
        for (Job& job : jobs) {
            for (const platform::Color background : BACKGROUNDS) {
                setbackcolor(background);
                EXPECT_TRUE(job.call(path("alone"))) << job.name;
                job.alone.push_back(readFile(path("alone")));
            }
        }
        return jobs;
    }
};

TEST_F(Threads, ThatCallAtOnceEachGetWhatALoneCallGives) {
    const std::vector<Job> jobs = makeJobs();
    constexpr int THREADS = 3, ROUNDS = 8;
    // Counts the threads still at work; the loop that changes the setting ends when it reaches 0.
    std::atomic<int> running = THREADS;
    // Each thread writes only its own string, and they are read after the joins, so no lock is
    // needed.
    std::vector<std::string> faults(THREADS);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < THREADS; ++thread) {
        const std::string output = path("thread" + std::to_string(thread));
        threads.emplace_back([&, thread, output] {
            // Eight rounds of the whole list: 24 calls a thread with the three bracket jobs, 40
            // when the two samples are there.
            for (std::size_t call = 0; call < ROUNDS * jobs.size(); ++call) {
                // Each thread runs through the jobs from a place of its own, so that they differ.
                const Job& job = jobs[(call + thread) % jobs.size()];
                const bool done = job.call(output.c_str());
                // Either background is right, as the setting may change between two calls. A
                // picture that mixed both, or took in part of another thread's drawing, would
                // match neither.
                if (!done || std::ranges::find(job.alone, readFile(output)) == job.alone.end()) {
                    faults[thread] = job.name + (done ? " differs" : " failed");
                    break;
                }
            }
            // Reached after a fault as well, since the break leaves only the loop; without it the
            // main thread would go on changing the setting for ever.
            --running;
        });
    }
    // Meanwhile a setting changes as often as it can, but never in the middle of a call.
    for (std::size_t change = 0; running > 0; ++change) {
        setbackcolor(BACKGROUNDS[change % 2]);
        std::this_thread::sleep_for(1ms);
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int thread = 0; thread < THREADS; ++thread)
        EXPECT_EQ(faults[thread], "") << "thread " << thread;
}

TEST_F(Threads, WaitForTheCallThatIsRunning) {
    const char* drawing = flag();
    const char* output = path("out.bmp");
    std::atomic<bool> rendered = false, set = false;
    // Declared outside the block so that they can be joined after the turn is given back. Joined
    // inside it, they would wait for the turn while this thread waited for them.
    std::thread renderer, setter;
    {
        const CallTurn running;
        // Checked before the threads start: an assertion that returned with one of them still
        // joinable would end the whole program.
        ASSERT_TRUE(running);
        renderer = std::thread([&] { rendered = renderbmp(drawing, output, 40, 30); });
        setter = std::thread([&] {
            setzoomfactor(2);
            set = true;
        });
        // Time enough for both threads to reach their calls, and to finish them if they did not
        // wait.
        std::this_thread::sleep_for(200ms);
        EXPECT_FALSE(rendered || set || std::filesystem::exists(output));
        EXPECT_EQ(renderSettings.zoomFactor, DEFAULT_ZOOM_FACTOR);
    }
    renderer.join();
    setter.join();
    EXPECT_TRUE(rendered && set);
    EXPECT_EQ(renderSettings.zoomFactor, 2);
}

TEST_F(Threads, ACallFromWithinARunningOneAnswersAtOnceAndChangesNothing) {
    const char* drawing = flag();
    // Filled with 1 so that a drawing on the surface shows: the first pixel changes as soon as the
    // picture is painted.
    std::vector<std::uint32_t> pixels(40 * 30, 1);
    vexal_surface surface{pixels.data(), 40, 30, 40 * 4, VEXAL_RGBA32};
    const std::pair<const char*, std::function<unsigned char(const char*)>> calls[] = {
        {"out.bmp", [&](const char* out) { return renderbmp(drawing, out, 40, 30); }},
        {"out.gif", [&](const char* out) { return rendergif(drawing, out, 40, 30); }},
        {"out.png", [&](const char* out) { return renderpng2(drawing, out, 40, 30); }},
        {"out.jpg", [&](const char* out) { return renderjpg(drawing, out, 40, 30); }},
        {"out.tga", [&](const char* out) { return rendertga(drawing, out, 40, 30); }},
        {"out.tif", [&](const char* out) { return rendertif(drawing, out, 40, 30); }},
        {"ext.tif", [&](const char* out) { return rendertifext(drawing, out, 40, 30, 1); }},
        {"out.emf", [&](const char* out) { return renderemf(drawing, out, 40, 30); }},
        {"out.wmf", [&](const char* out) { return renderwmf(drawing, out, 1200, 900, 600); }},
        {"out.kvt", [&](const char* out) { return renderkvt(drawing, out, 40, 30); }},
        {"out.dxf", [&](const char* out) { return saveasdxf(drawing, out, 12); }},
        {"out.dwg", [&](const char* out) { return saveasdwg2(drawing, out, 14); }},
        {"dc", [&](const char*) { return renderdc(drawing, vexal_surface_dc(&surface), 40, 30); }},
        {"window",
         [&](const char*) { return renderwnd(drawing, vexal_surface_window(&surface), 40, 30); }}};

    // The same calls twice: first while this thread holds the turn, when each must answer 0, then
    // without it, when each must answer 1. The second pass shows that the first refused because of
    // the turn and not because of the arguments.
    for (int turn = 0; turn < 2; ++turn) {
        std::optional<CallTurn> running;
        if (turn == 0)
            running.emplace();  // as a callback of the host's finds it
        for (const auto& [name, call] : calls) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(call(path(name)), turn == 1) << name;
            if (running) {
                // A call that waited for the turn would never return, since the thread that holds
                // it is the one calling.
                EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms) << name;
            }
        }
        const auto names = namesIn(path(""));
        // In the second pass 12 of the 14 calls leave a file, as the device context and the window
        // write none; with the flag that makes 13, one less than the calls.
        EXPECT_EQ(names.size(), turn == 0 ? 1 : std::size(calls) - 1);  // the flag, and the files
        EXPECT_EQ(pixels[0] == 1, turn == 0);

        setcolormode(0);
        setbackcolor(BLUE);
        setpenwidth2(3);
        setzoomfactor(-1);
        // The first pass expects the defaults, among them a colour mode of 1, because setters
        // called under a held turn are ignored too. The second finds each value as it was set,
        // even the zoom of -1.
        EXPECT_EQ(renderSettings.colorMode, turn == 0);
        EXPECT_EQ(renderSettings.backColor, turn == 0 ? platform::BLACK : BLUE);
        EXPECT_EQ(renderSettings.penWidth, turn == 0 ? 0 : 3);
        EXPECT_EQ(renderSettings.zoomFactor, turn == 0 ? DEFAULT_ZOOM_FACTOR : -1);
        resetcolors();
        EXPECT_EQ(renderSettings.backColor, platform::BLACK);
        // Puts back what resetcolors may leave, such as the pen width and the zoom, so that no
        // setting outlasts the pass.
        renderSettings = {};
    }
}

}  // namespace
}  // namespace vexal::test
