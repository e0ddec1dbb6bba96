// The DLL as a Windows host meets it. Where a check compares with the portable build, the system's
// GDI is the judge of our own rasteriser and recorders.
#include "host.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/windows/gdi_context.h"
#include "platform/windows/paths.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <xmmintrin.h>

namespace vexal::test {

namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

// Calls the exports of the DLL on sample drawings and compares the files, pixels and window
// contents that result with what the portable build left in the working folder. The helpers reduce
// pictures to bare pixel bytes, and difference turns two of them into a share that is held against
// a tolerance. A check reports through expect, which goes on after a failure, so its later steps
// run even then. The order in CHECKS matters: the first check writes windows.bmp and windows.kvt,
// which later ones compare with.
constexpr char DRAWING[] = "bracket.dxf";
// At three bytes a pixel, 800 pixels make rows of 2400 bytes, a multiple of four. The rows of a
// bitmap therefore need no padding, and steps of three bytes stay on whole pixels.
constexpr int WIDTH = 800, HEIGHT = 600;
constexpr RECT WHOLE{0, 0, WIDTH, HEIGHT};
// A BMP starts with a file header of 14 bytes and an info header of 40.
constexpr std::size_t BMP_HEADER_SIZE = 54, PLACEABLE_HEADER_SIZE = 22;

Bytes contentOf(const char* path, std::size_t skipped = 0) {
    const Bytes bytes = readFile(path).value_or(Bytes());
    // A file that cannot be read counts as empty and fails here, as does one that ends with its
    // header. The min below keeps the start within the bytes even then.
    expect(bytes.size() > skipped);
    return {bytes.begin() + std::min(skipped, bytes.size()), bytes.end()};
}

Bytes pixelsOf(const char* bmp) {
    return contentOf(bmp, BMP_HEADER_SIZE);
}

/// The pixels that `draw` leaves in a memory device context.
Bytes pixelsDrawn(auto draw) {
    const auto picture = Bitmap::create({WIDTH, HEIGHT});
    // The device context is a temporary that lives until the drawing is done. GDI may hold calls
    // back in a batch, so the flush has to come before the bits are read.
    draw(createMemoryDc(*picture).get());
    ::GdiFlush();
    return {picture->view().bytes().begin(), picture->view().bytes().end()};
}

/// The pixels that differ, as a share of those that are not black in `expected`.
double difference(const Bytes& actual, const Bytes& expected) {
    // Pictures of different sizes count as wholly different, which is beyond every tolerance used
    // here.
    if (actual.size() != expected.size())
        return 1;
    int differing = 0, inked = 0;
    for (std::size_t i = 0; i + 2 < expected.size(); i += 3) {
        differing += std::memcmp(&actual[i], &expected[i], 3) != 0;
        inked += (expected[i] | expected[i + 1] | expected[i + 2]) != 0;
    }
    std::printf("    %d of %d pixels differ\n", differing, inked);
    // With 60000 inked pixels, 60 that differ give 0.001 and just pass. If nothing is inked in the
    // expected picture, the division gives infinity or no number, and the comparison with a
    // tolerance fails, so two blank pictures do not pass.
    return static_cast<double>(differing) / inked;
}

/// A point that lies on the edge between two pixels may fall either way.
constexpr double TIES = 0.001;

Bytes playWmf(const char* path) {
    // SetMetaFileBitsEx takes the bare records, without the placeable header in front of them.
    const Bytes records = contentOf(path, PLACEABLE_HEADER_SIZE);
    const Owned<HMETAFILE, ::DeleteMetaFile> metafile(
        ::SetMetaFileBitsEx(static_cast<UINT>(records.size()), records.data()));
    // The mapping mode goes first, because GDI ignores a viewport extent while the mode is the
    // default one.
    return pixelsDrawn([&](HDC dc) {
        ::SetMapMode(dc, MM_ANISOTROPIC);
        ::SetViewportExtEx(dc, WIDTH, HEIGHT, nullptr);
        expect(::PlayMetaFile(dc, metafile.get()));
    });
}

void drawsWhatThePortableBuildDraws() {
    const Dll dll;
    expect(EXPORTED(dll, renderbmp)(DRAWING, "windows.bmp", WIDTH, HEIGHT));
    expect(difference(pixelsOf("windows.bmp"), pixelsOf("portable.bmp")) <= TIES);
    expect(EXPORTED(dll, renderkvt2)(DRAWING, "windows.kvt", WIDTH, HEIGHT));
    // Plot files have no ties to allow for and must agree byte for byte.
    expect(contentOf("windows.kvt") == contentOf("portable.kvt"));
}

void playsTheMetafilesOfBothBuildsAlike() {
    const Dll dll;
    expect(EXPORTED(dll, renderemf)(DRAWING, "windows.emf", WIDTH, HEIGHT));
    // Both files are played by the DLL, which takes a metafile as input like a drawing, so a
    // difference points at the recording.
    for (const char* emf : {"windows.emf", "portable.emf"}) {
        expect(EXPORTED(dll, renderbmp)(emf, "played.bmp", WIDTH, HEIGHT));
        expect(difference(pixelsOf("played.bmp"), pixelsOf("portable.bmp")) <= TIES);
    }
    const Bytes whole = contentOf("windows.emf");
    // Dividing first keeps the cut at a multiple of four, as the records of an EMF are: 1003 bytes
    // become 500. The file then ends early, but not at an odd offset.
    expect(writeFile("cut.emf", std::span(whole).first(whole.size() / 8 * 4)));
    expect(!EXPORTED(dll, renderbmp)("cut.emf", "played.bmp", WIDTH, HEIGHT));

    expect(EXPORTED(dll, renderwmf)(DRAWING, "windows.wmf", WIDTH, HEIGHT, 600));
    // GDI plays both files here, so its own way of drawing is the same on both sides.
    expect(difference(playWmf("portable.wmf"), playWmf("windows.wmf")) <= TIES);
}

void drawsIntoAMemoryContext() {
    const Dll dll;
    const Bytes pixels =
        pixelsDrawn([&](HDC dc) { expect(EXPORTED(dll, renderdc)(DRAWING, dc, WIDTH, HEIGHT)); });
    expect(difference(pixels, pixelsOf("portable.bmp")) <= TIES);
}

void paintsAWindow() {
    const Dll dll;
    // The class "static" is the system's and needs no registration. A popup without a border has a
    // client area of exactly the size asked for.
    const Owned<HWND, ::DestroyWindow> window(::CreateWindowA("static", "", WS_POPUP | WS_VISIBLE,
                                                              0, 0, WIDTH, HEIGHT, nullptr, nullptr,
                                                              nullptr, nullptr));
    ::InvalidateRect(window.get(), &WHOLE, FALSE);
    expect(EXPORTED(dll, renderwnd)(DRAWING, window.get(), WIDTH, HEIGHT));
    // GetUpdateRect answers zero when nothing is left to paint, so the call must have validated
    // the area invalidated above. Otherwise the window would be asked to paint again.
    expect(!::GetUpdateRect(window.get(), nullptr, FALSE));
    const Bytes pixels = pixelsDrawn([&](HDC dc) {
        // Reads the picture back from the window itself, so that it can be compared like any
        // other.
        const HDC shown = ::GetDC(window.get());
        ::BitBlt(dc, 0, 0, WIDTH, HEIGHT, shown, 0, 0, SRCCOPY);
        ::ReleaseDC(window.get(), shown);
    });
    expect(difference(pixels, pixelsOf("portable.bmp")) <= TIES);
}

/// Whether the window procedure below draws when it is asked to erase, and what that answered.
bool isCareless = false;
// Starts at a value that is neither success nor refusal, so that the check also fails when the
// window procedure never got to make its call.
int answerFromWithin = -1;

LRESULT WINAPI drawAgainWhileErased(HWND window, UINT message, WPARAM word, LPARAM data) {
    if (message != WM_ERASEBKGND || !isCareless)
        return ::DefWindowProcA(window, message, word, data);
    // Loading the DLL again only adds a reference to the module that is already in the middle of
    // renderwnd, so this enters the same engine a second time on the same thread.
    answerFromWithin = EXPORTED(Dll(), renderbmp)(DRAWING, "from-within.bmp", WIDTH, HEIGHT);
    // A value other than zero tells Windows that the background has been erased.
    return 1;
}

void refusesACallFromWithinACall() {
    const Dll dll;
    WNDCLASSA kind{.lpfnWndProc = drawAgainWhileErased, .lpszClassName = "vexal-test-careless"};
    expect(::RegisterClassA(&kind) != 0);
    const Owned<HWND, ::DestroyWindow> window(::CreateWindowA(
        kind.lpszClassName, "", WS_POPUP, 0, 0, WIDTH, HEIGHT, nullptr, nullptr, nullptr, nullptr));
    ::ShowWindow(window.get(), SW_SHOWNA);
    ::ValidateRect(window.get(), nullptr);
    ::InvalidateRect(window.get(), &WHOLE, TRUE);  // so that painting sends WM_ERASEBKGND
    // Set only now, because showing the window may already send WM_ERASEBKGND, outside any call of
    // the DLL.
    isCareless = true;
    expect(EXPORTED(dll, renderwnd)(DRAWING, window.get(), WIDTH, HEIGHT));
    isCareless = false;
    // The inner call must answer 0 and leave no file, while the outer one succeeds.
    expect(answerFromWithin == 0 && !fileExists("from-within.bmp"));
    expect(EXPORTED(dll, renderbmp)(DRAWING, "after-within.bmp", WIDTH, HEIGHT));
    // Both files come from the same build, so they are compared exactly: the refused call must not
    // have changed anything that a later one uses.
    expect(pixelsOf("after-within.bmp") == pixelsOf("windows.bmp"));
}

void takesTurnsBetweenThreads() {
    const Dll dll;
    // The threads count here rather than through expect, whose counter is a plain int. The main
    // thread reads the sum after both have been joined.
    std::atomic<int> faults = 0;
    const auto repeat = [&](auto call, const char* output, const char* alone) {
        for (int round = 0; round < 10; ++round) {
            // Each thread writes to a file of its own, so a mismatch comes from inside the DLL and
            // not from two writers of one file.
            if (!call(DRAWING, output, WIDTH, HEIGHT) || contentOf(output) != contentOf(alone))
                ++faults;
        }
    };
    std::thread pictures(repeat, EXPORTED(dll, renderbmp), "thread.bmp", "windows.bmp");
    // windows.kvt was written by renderkvt2, so this also requires both exports to give the same
    // bytes.
    std::thread plotter(repeat, EXPORTED(dll, renderkvt), "thread.kvt", "windows.kvt");
    pictures.join();
    plotter.join();
    expect(faults == 0);
}

void drawsTrueTypeText() {
    // GDI fits outlines to its grid and we do not, which moves some edges by a pixel.
    constexpr double EDGES = 0.01;
    const Dll dll;
    expect(EXPORTED(dll, renderbmp)("truetype.dxf", "windows-truetype.bmp", WIDTH, HEIGHT));
    expect(difference(pixelsOf("windows-truetype.bmp"), pixelsOf("portable-truetype.bmp")) <=
           EDGES);
}

void savesBothFormats() {
    const Dll dll;
    expect(EXPORTED(dll, saveasdwg)(DRAWING, "saved.dwg", 2000));
    // Starts from the file just saved, so the DXF has been through the DWG writer and reader as
    // well.
    expect(EXPORTED(dll, saveasdxf)("saved.dwg", "saved.dxf", 2000));
    for (const char* saved : {"saved.dwg", "saved.dxf"}) {
        expect(EXPORTED(dll, renderbmp)(saved, "saved.bmp", WIDTH, HEIGHT));
        // Allows one inked pixel in a hundred to differ, ten times what a direct render gets.
        expect(difference(pixelsOf("saved.bmp"), pixelsOf("portable.bmp")) <= 10 * TIES);
    }
    // The folder does not exist, and the failure has to come back as the answer.
    expect(!EXPORTED(dll, saveasdwg)(DRAWING, "nowhere\\saved.dwg", 2000));
}

void neverWritesOverItsOwnDrawing() {
    const Dll dll;
    const Bytes drawing = contentOf(DRAWING);
    // A hard link is a second name of the same file, which no comparison of paths can reveal.
    expect(writeFile("own.dxf", drawing) && ::CreateHardLinkA("hard.dxf", "own.dxf", nullptr));
    // The same name, another case with a leading dot, the second link, and a way out of the folder
    // and back in. The last one needs the working folder to be called "files".
    for (const char* output : {"own.dxf", ".\\OWN.DXF", "hard.dxf", "..\\files\\own.dxf"}) {
        expect(!EXPORTED(dll, renderbmp)("own.dxf", output, WIDTH, HEIGHT));
        expect(!EXPORTED(dll, renderwmf)("own.dxf", output, WIDTH, HEIGHT, 600));
        expect(!EXPORTED(dll, saveasdxf)("own.dxf", output, 14));
        expect(!EXPORTED(dll, saveasdwg)("own.dxf", output, 14));
    }
    // Looks at the bytes as well, since a call could refuse only after it had already cut the file
    // short.
    expect(contentOf("own.dxf") == drawing && contentOf("hard.dxf") == drawing);
}

void failsWithoutHarm() {
    const Dll dll;
    const auto plot = EXPORTED(dll, renderkvt);
    expect(!plot("missing.dxf", "failed.kvt", WIDTH, HEIGHT));
    // The drawing itself under another spelling, which must be refused as output.
    expect(!plot(DRAWING, ".\\BRACKET.DXF", WIDTH, HEIGHT));
    // Wine's way to a full disk. The failure is an exception, thrown through the whole engine.
    expect(!plot(DRAWING, "z:\\dev\\full", WIDTH, HEIGHT));
    expect(plot(DRAWING, "after.kvt", WIDTH, HEIGHT));
    // A call after three failures must give the same bytes as if they had not happened.
    expect(contentOf("after.kvt") == contentOf("portable.kvt"));
    // Device names, pipes, a folder and an empty path must not open as input. The prefix is not
    // what rules a path out: the drawing is still a regular file when named with it.
    for (const char* path : {"nul", "con", R"(\\.\pipe\a)", R"(\\?\pipe\a)", ".", ""})
        expect(!InputFile::open(path));
    expect(isRegularFile(R"(\\?\)" + absolutePath(DRAWING)));
}

bool anyDraftLeft() {
    WIN32_FIND_DATAA found{};
    // Looks only in the working folder, where the outputs of these checks go. The pattern matches
    // the temporary files that hold an output until it is moved into place.
    const HANDLE search = ::FindFirstFileA(".vexal-*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    return true;
}

void replacesAFileOnlyWhenTheNewOneIsWhole() {
    const Bytes old{'o', 'l', 'd'};
    const Dll dll;
    const auto render = EXPORTED(dll, renderbmp);
    expect(writeFile("kept.bmp", old));
    // The temporary goes at the end of the statement without a close, and only close moves the new
    // content into place. The old file must stay and the draft must be gone.
    OutputFile::replace("kept.bmp")->write("abandoned");
    expect(contentOf("kept.bmp") == old && !anyDraftLeft());

    // Somebody who has it open without letting it be deleted keeps it from being replaced.
    const Owned<HANDLE, ::CloseHandle> reader(::CreateFileA("kept.bmp", GENERIC_READ,
                                                            FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                            nullptr, OPEN_EXISTING, 0, nullptr));
    expect(reader.get() != INVALID_HANDLE_VALUE);
    expect(!render(DRAWING, "kept.bmp", WIDTH, HEIGHT));
    expect(contentOf("kept.bmp") == old && !anyDraftLeft());

    // A second link of a kept file that takes the name while the output is written is still there
    // afterwards: the name is looked at once more just before the move.
    {
        // Marks the drawing as a file that no output may replace, for as long as this scope lasts.
        const KeptFile kept(DRAWING);
        expect(writeFile("late.bmp", old));
        auto file = OutputFile::replace("late.bmp");
        expect(file && file->write("new"));
        // CreateHardLink does not replace an existing name, so the link is made under another one
        // and then moved over late.bmp. That name now leads to the kept drawing, although it did
        // not when the output was opened.
        expect(::CreateHardLinkA("next.bmp", DRAWING, nullptr) &&
               ::MoveFileExA("next.bmp", "late.bmp", MOVEFILE_REPLACE_EXISTING));
        // Close has to refuse here; moving the draft would take the name away from the link.
        expect(!file->close());
    }
    expect(contentOf("late.bmp") == contentOf(DRAWING) && !anyDraftLeft());

    // The first render makes a new file. It is then filled with old content, so that the second
    // has to replace one.
    expect(render(DRAWING, "replaced.bmp", WIDTH, HEIGHT) && writeFile("replaced.bmp", old));
    expect(render(DRAWING, "replaced.bmp", WIDTH, HEIGHT));
    expect(pixelsOf("replaced.bmp") == pixelsOf("windows.bmp") && !anyDraftLeft());

    // The link stays, and the file that it names is replaced. Making a link takes a right that
    // not every account has, and Wine only pretends to make one.
    const auto isLink = [] {
        const DWORD attributes = ::GetFileAttributesA("link.bmp");
        // The value for failure has every bit set, so it would pass for a link if it were not
        // ruled out first.
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    };
    expect(writeFile("linked.bmp", old));
    // Asks for the attribute too, as the call may claim success without making a link. This
    // returns from the whole check, so steps that need no link belong above.
    if (!::CreateSymbolicLinkA("link.bmp", "linked.bmp", 0) || !isLink()) {
        std::printf("    no symbolic links here\n");
        return;
    }
    expect(render(DRAWING, "link.bmp", WIDTH, HEIGHT));
    // Had the move gone to the link's own name, link.bmp would now be a plain file and linked.bmp
    // would still hold the old bytes.
    expect(isLink() && pixelsOf("linked.bmp") == pixelsOf("windows.bmp") && !anyDraftLeft());
}

void keepsTheHostsArithmetic() {
    // Both units round towards zero and trap invalid operations, division by zero and overflow;
    // the x87 keeps to single precision.
    constexpr std::uint16_t ODD_X87 = 0x0C72;
    // Bits 13 and 14 select rounding towards zero. Of the six exception masks, only those for
    // denormals, underflow and inexact results are set, so the other three trap.
    constexpr unsigned ODD_SSE = 0x7900;
    // Has to come before the two registers are changed, so that what it puts back is not the odd
    // state.
    const DefaultArithmetic putBack;
    asm volatile("fldcw %0" : : "m"(ODD_X87));
    _mm_setcsr(ODD_SSE);
    // The DLL is loaded, called and unloaded within this statement, all under the odd settings.
    expect(EXPORTED(Dll(), renderkvt)(DRAWING, "odd.kvt", WIDTH, HEIGHT));
    std::uint16_t x87 = 0;
    asm volatile("fnstcw %0" : "=m"(x87));
    // Leaves out the status flags of the SSE register, which any inexact result may set; rounding
    // and masks must be as they were. The x87 control word holds no such flags.
    expect(x87 == ODD_X87 && (_mm_getcsr() & ~_MM_EXCEPT_MASK) == ODD_SSE);
    // Rounding towards zero must not reach the engine, or the plot would differ from the portable
    // one.
    expect(contentOf("odd.kvt") == contentOf("portable.kvt"));
}

void takesFreeImageFromItsOwnFolderOnly() {
    const auto renderPng = [] {
        // Loads the DLL afresh each time, so that a failed search for the library is not carried
        // over to the next call.
        return EXPORTED(Dll(), renderpng)(DRAWING, "a.png", WIDTH, HEIGHT);
    };
    // The library lies in the working folder, where a plain search by name could find it. The
    // render must fail all the same.
    expect(fileExists("FreeImage.dll") && !renderPng());
    expect(!EXPORTED(Dll(), rendergif)(DRAWING, "a.gif", WIDTH, HEIGHT));
    expect(::MoveFileExA("FreeImage.dll",
                         (absoluteFolderOf(modulePath()) + "FreeImage.dll").c_str(),
                         MOVEFILE_REPLACE_EXISTING));
    expect(renderPng());
    // No header is skipped, because the library used here saves the bare pixels whatever the
    // format.
    expect(difference(contentOf("a.png"), pixelsOf("portable.bmp")) <= TIES);
}

void drawsTheDeepestBlocksOnAHostsStack() {
    constexpr int DEPTH = 250;
    // One mebibyte is what Windows programs usually reserve for a thread.
    constexpr SIZE_T USUAL_STACK = 1 << 20;
    // DXF is pairs of lines, a group code and its value: code 0 starts an entity and code 2 names
    // the block, here "B7" for 7.
    const auto insert = [](int block) { return "0\nINSERT\n2\nB" + std::to_string(block) + '\n'; };
    std::string dxf = "0\nSECTION\n2\nBLOCKS\n";
    // B1 inserts B2 and so on down to B250, which holds a circle of radius 1. Nothing shows unless
    // all 250 levels are followed.
    for (int block = 1; block <= DEPTH; ++block)
        dxf += "0\nBLOCK\n2\nB" + std::to_string(block) + '\n' +
               (block < DEPTH ? insert(block + 1) : "0\nCIRCLE\n40\n1\n") + "0\nENDBLK\n";
    dxf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + insert(1) + "0\nENDSEC\n0\nEOF\n";
    expect(writeFile("deep.dxf", Bytes(dxf.begin(), dxf.end())));

    const auto render = [](void*) WINAPI -> DWORD {
        // The main thread only waits meanwhile, so the plain counter behind expect has one user at
        // a time.
        expect(EXPORTED(Dll(), renderbmp)("deep.dxf", "deep.bmp", WIDTH, HEIGHT));
        return 0;
    };
    // Without the flag the size would only be what is committed at the start, and the reservation
    // would come from the program's own header, which may be larger.
    const Owned<HANDLE, ::CloseHandle> thread(::CreateThread(
        nullptr, USUAL_STACK, render, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    ::WaitForSingleObject(thread.get(), INFINITE);
    // Counts bytes, not pixels: a white pixel gives three, so 200 of them make 600 and one more is
    // needed. A blank black picture has none.
    expect(std::ranges::count(pixelsOf("deep.bmp"), 255) > HEIGHT);
}

void leavesNothingBehindWhenUnloaded() {
    // Loads and unloads without a call in between; the next line makes a call that writes no file.
    static_cast<void>(Dll());
    EXPORTED(Dll(), setcolormode)(0);
    // A null handle shows that the last reference is gone. A reference held by the DLL itself, or
    // by a check that kept its Dll alive, would fail this.
    expect(!::GetModuleHandleA("Vexal.dll"));
    expect(EXPORTED(Dll(), renderbmp)(DRAWING, "again.bmp", WIDTH, HEIGHT));
    expect(!::GetModuleHandleA("Vexal.dll"));
    expect(difference(pixelsOf("again.bmp"), pixelsOf("portable.bmp")) <= TIES);
}

void usesTheSystemsCodePagesAndClipboard() {
    expect(CodePage::get(1251).toUnicode(0xC6) == u'\u0416');
    // A lead byte means nothing without the byte that follows it, so on its own it converts to
    // zero.
    expect(CodePage::get(932).isLeadByte(0x95) && !CodePage::get(932).toUnicode(0x95));
    // The second byte of this character is 0x5C, the code of a backslash, so code that walks a
    // path byte by byte would take it for a separator.
    expect(CodePage::get(932).fromUnicode(U'\u8868') == 0x955C);

    // The clipboard is opened only after the metafile has been set.
    expect(setClipboardMetafile(contentOf("portable.wmf")) && ::OpenClipboard(nullptr));
    // The handle still belongs to the clipboard, so it is unlocked below but not freed.
    const HANDLE block = ::GetClipboardData(CF_METAFILEPICT);
    const auto* picture = static_cast<const METAFILEPICT*>(::GlobalLock(block));
    // With no buffer the call returns the size of the records, which must be that of the file
    // without its placeable header.
    expect(picture && ::GetMetaFileBitsEx(picture->hMF, 0, nullptr) ==
                          contentOf("portable.wmf", PLACEABLE_HEADER_SIZE).size());
    ::GlobalUnlock(block);
    ::CloseClipboard();
}

// Run from top to bottom. Drawing comes first because it writes the files that later checks
// compare with.
constexpr Check CHECKS[] = {
    {"Draws what the portable build draws", drawsWhatThePortableBuildDraws},
    {"Plays the metafiles of both builds alike", playsTheMetafilesOfBothBuildsAlike},
    {"Draws into a memory context", drawsIntoAMemoryContext},
    {"Paints a window", paintsAWindow},
    {"Refuses a call from within a call", refusesACallFromWithinACall},
    {"Takes turns between threads", takesTurnsBetweenThreads},
    {"Draws TrueType text", drawsTrueTypeText},
    {"Saves both formats", savesBothFormats},
    {"Never writes over its own drawing", neverWritesOverItsOwnDrawing},
    {"Fails without harm", failsWithoutHarm},
    {"Replaces a file only when the new one is whole", replacesAFileOnlyWhenTheNewOneIsWhole},
    {"Keeps the host's arithmetic", keepsTheHostsArithmetic},
    {"Takes FreeImage from its own folder only", takesFreeImageFromItsOwnFolderOnly},
    {"Draws the deepest blocks on a host's stack", drawsTheDeepestBlocksOnAHostsStack},
    {"Leaves nothing behind when unloaded", leavesNothingBehindWhenUnloaded},
    {"Uses the system's code pages and clipboard", usesTheSystemsCodePagesAndClipboard}};

}  // namespace

std::span<const Check> allChecks() {
    return CHECKS;
}

}  // namespace vexal::test
