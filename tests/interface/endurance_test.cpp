// A host keeps the library loaded for months, under a locale of its own choice.
#include "fixture.h"

#include <clocale>
#include <functional>
#include <locale>
#include <malloc.h>

namespace vexal::test {
namespace {

/// Turkish, for the C and the C++ library: it has a decimal comma, and its capital i is not I.
class ForeignLocale {
public:
    ForeignLocale() {
        // Compiles the locale into the test's own folder, so the system need not have it
        // installed; LOCPATH then lets setlocale find it there.
        const std::string command = "localedef -i tr_TR -f ISO-8859-9 " + folder_.path("foreign");
        EXPECT_EQ(std::system(command.c_str()), 0);
        setenv("LOCPATH", folder_.path().c_str(), true);
        // The locale object owns the facet and deletes it. Combined this way it has no name, so
        // the C library's locale has to be set by itself below.
        std::locale::global({std::locale::classic(), new Comma});
        std::setlocale(LC_ALL, "foreign");
    }

    ~ForeignLocale() {
        // The classic locale has a name, so this one call resets the C library as well.
        std::locale::global(std::locale::classic());
        unsetenv("LOCPATH");
    }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };

    TempFolder folder_;
};

/// Always 0 under AddressSanitizer, which looks for leaks by itself.
std::size_t heapInUse() {
    // Large blocks that malloc maps by themselves are counted in hblkhd and not in uordblks, so
    // both are needed.
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

class Endurance : public LibraryTest {
protected:
    // One call with the result it must have; alone holds the bytes it wrote in a fresh process and
    // stays empty for a call that fails.
    struct Job {
        std::function<unsigned char(const char* output)> call;
        bool succeeds = true;
        std::string alone;
    };

    // The closure keeps the bare pointer to the drawing's name, which stays valid because the
    // fixture holds its strings until the test ends.
    static Job picture(decltype(renderbmp)* render, const char* drawing, bool succeeds = true) {
        return {[=](const char* file) { return render(drawing, file, 120, 90); }, succeeds};
    }

    static Job saving(decltype(saveasdxf)* save, const char* drawing, int version) {
        return {[=](const char* file) { return save(drawing, file, version); }};
    }

    // The sheet must stay first, since the loop of the test picks index 0 for the slow job.
    std::vector<Job> makeJobs() {
        const std::string sheet = readFile(projectPath("examples/bracket.dxf"));
        const char* notes =
            write("notes.dxf",
                  dxfOf(dxfLine(0.5, 0.25, 40.5, 9.75, 1) +
                        "0 CIRCLE 8 inner 62 4 10 9 20 3 40 2.5 "
                        "0 MTEXT 10 1 20 9 40 1.5 1 a\\H2.5x;b\\Fmissing.shx;c\\fArial|b1;d "));
        // 32767 by 32767 copies of a point would be over a thousand million, so this job has to be
        // refused.
        std::string array = dxfOf("0 INSERT 2 A 70 32767 71 32767 ");
        // Goes in front of the finished text, after dxfOf has turned its blanks into line ends,
        // and so is written with line ends itself.
        array.insert(0, "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n0\nPOINT\n0\nENDBLK\n0\nENDSEC\n");

        return {picture(renderbmp, write("sheet.dxf", sheet)),
                picture(renderbmp, notes),
                picture(renderbmp, write("cut.dxf", sheet.substr(0, 2000)), false),
                picture(renderpng, flag()),
                picture(renderkvt, write("array.dxf", array), false),
                picture(renderkvt, notes),
                picture(rendergif, write("rubbish.dwg", "AC1015 and no more"), false),
                picture(renderemf, flag()),
                picture(renderbmp, write("flat.dxf", dxfOf(dxfLine(0, 0, 1, 0))), false),
                saving(saveasdxf, notes, 12),
                picture(renderbmp, path("absent.dwg"), false),
                saving(saveasdwg, notes, 2000)};
    }

    /// In a process that has made no call before.
    std::string outputAlone(const Job& job) {
        // The child leaves by _exit, which runs no destructors, so the folder and the output in it
        // are still there for the parent to read. The result of the call is the exit code: 1 for
        // success, 0 for failure.
        EXPECT_EXIT(_exit(job.call(output)), testing::ExitedWithCode(job.succeeds), "");
        return job.succeeds ? readFile(output) : "";
    }

    const char* output = path("output");
};

TEST_F(Endurance, AThousandCallsKeepNothingAndGiveWhatEachGivesAlone) {
    std::vector<Job> jobs = makeJobs();
    for (Job& job : jobs)
        job.alone = outputAlone(job);

    // Set only after the outputs to compare with are made, so a decimal comma that slips into a
    // file shows as a difference.
    const ForeignLocale locale;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    std::size_t settled = 0;
    // Of twelve jobs the first runs at calls 0, 100, 200 and so on, ten times in all. The others
    // go round by the remainder of 11: call 13 gives 1 + 2, job 3.
    for (std::size_t call = 0; call < 1000; ++call) {
        // The whole sheet takes as long as all the rest, and has its turn less often.
        const Job& job = jobs[call % 100 == 0 ? 0 : 1 + call % (jobs.size() - 1)];
        ASSERT_EQ(job.call(output), job.succeeds) << "call " << call;
        ASSERT_TRUE(!job.succeeds || readFile(output) == job.alone) << "call " << call;
        // By now each job has run at least twice, so whatever is set up once and kept is already
        // counted.
        if (call == 199)
            settled = heapInUse();
    }
    // 800 calls lie between the two readings, so even six bytes lost in each would exceed the
    // allowance.
    EXPECT_LE(heapInUse(), settled + 4096);
}

}  // namespace
}  // namespace vexal::test
