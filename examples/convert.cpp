// vexal-convert, the example host: the output's extension picks the export, and each option is one
// of its arguments or one setter.
#include <vexal/vexal.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr char USAGE[] = R"(usage: vexal-convert [OPTION]... DRAWING OUTPUT
Renders a DWG or DXF drawing as bmp, gif, png, tif, jpg, tga, emf, wmf or kvt (plotter text), or
saves it as dwg or dxf, by the extension of OUTPUT.

  --size WxH           pixels; for wmf, tenths of a millimetre (1600x1200)
  --mono               black on white
  --background RRGGBB  the background colour (000000)
  --zoom F             1 fills the picture, 2 shows its middle (0.95)
  --pen-width N        the width of lines (as thin as can be)
  --version N          for dwg and dxf: the release, 10 to 14 or 2000 (2000)
  --compression N      for tif: 0 none, 1 LZW, 2 PackBits
  --dpi N              for wmf: logical units to the inch (600)
)";

// Only what a call takes as an argument waits here; the other options go straight to the library's
// setters. A compression of -1 is none of 0, 1 and 2, so rendertifext falls back to its default.
struct Job {
    std::vector<const char*> paths;
    int width = 1600, height = 1200, version = 2000, compression = -1, dpi = 600;
};

// The base is a pack because from_chars takes one for integers but not for doubles: a caller who
// leaves it out gets the plain call for either type.
template <typename Number, typename... Base>
Number parse(std::string_view text, Base... base) {
    Number number{};
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), number, base...);
    // The whole text must be used up. "12px" stops at the p, so end is short of the text's end and
    // it is refused, as are an empty text and a number too large for the type.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("'" + std::string(text) + "' is not a number");
    return number;
}

// clang-format off
void applyOption(Job& job, const std::string& option, const std::string& value) {
    // For "1600x1200" this is 4, so the width is read from the first four characters and the
    // height from the sixth on.
    const std::size_t cross = value.find('x');
    // "FF8000" gives 255, 128 and 0 for the offsets 0, 2 and 4.
    const auto hexByte = [&](std::size_t at) { return parse<unsigned>(value.substr(at, 2), 16); };
    // A size without an x, or a background that is not six characters long, fits no branch and
    // ends in the last one, which throws.
    if (option == "--size" && cross != value.npos) {
        job.width = parse<int>(value.substr(0, cross));
        job.height = parse<int>(value.substr(cross + 1));
    } else if (option == "--background" && value.size() == 6) {
        setbackcolor(VEXAL_RGB(hexByte(0), hexByte(2), hexByte(4)));
    }
    else if (option == "--zoom")        setzoomfactor(parse<double>(value));
    else if (option == "--pen-width")   setpenwidth(parse<int>(value));
    else if (option == "--version")     job.version = parse<int>(value);
    else if (option == "--compression") job.compression = parse<int>(value);
    else if (option == "--dpi")         job.dpi = parse<int>(value);
    else throw std::runtime_error("'" + option + " " + value + "' is not understood; see --help");
}

bool convert(const char* in, const char* out, const Job& job) {
    std::string type(out);
    // With no dot, rfind gives npos, and npos + 1 wraps to 0: nothing is erased, and an output
    // named just "png" is written as one.
    type.erase(0, type.rfind('.') + 1);
    for (char& letter : type)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const int w = job.width, h = job.height;
    if (type == "bmp")                   return renderbmp(in, out, w, h);
    if (type == "gif")                   return rendergif(in, out, w, h);
    if (type == "png")                   return renderpng(in, out, w, h);
    if (type == "tif" || type == "tiff") return rendertifext(in, out, w, h, job.compression);
    if (type == "jpg" || type == "jpeg") return renderjpg(in, out, w, h);
    if (type == "tga")                   return rendertga(in, out, w, h);
    if (type == "emf")                   return renderemf(in, out, w, h);
    if (type == "wmf")                   return renderwmf(in, out, w, h, job.dpi);
    if (type == "kvt")                   return renderkvt(in, out, w, h);
    if (type == "dxf")                   return saveasdxf(in, out, job.version);
    if (type == "dwg")                   return saveasdwg(in, out, job.version);
    throw std::runtime_error(std::string(out) + " is of no type that can be written; see --help");
}
// clang-format on

}  // namespace

// The try block is the whole function, so what parse, applyOption and convert throw ends below as
// one line on stderr and exit code 1.
int main(int argc, char** argv) try {
    Job job;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help")
            return std::fputs(USAGE, stdout) < 0;
        // Tested before the other options, because it takes no value and they take the next
        // argument. An option that comes last gets an empty value, which is refused.
        if (argument == "--mono")
            setcolormode(0);
        else if (argument.starts_with("--"))
            applyOption(job, argument, ++i < argc ? argv[i] : "");
        else
            job.paths.push_back(argv[i]);
    }
    // Checked after the loop, so options may stand before, between or after the two paths and
    // still hold for the conversion.
    if (job.paths.size() != 2)
        throw std::runtime_error("name one drawing and one output; see --help");
    if (!convert(job.paths[0], job.paths[1], job))
        throw std::runtime_error(std::string("cannot make ") + job.paths[1] + " of " +
                                 job.paths[0]);
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "vexal-convert: %s\n", failure.what());
    return 1;
}
