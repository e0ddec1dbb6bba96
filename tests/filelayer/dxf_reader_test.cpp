// Reading DXF: the forms that files come in, the fields that need more than copying, and bad input.
#include "filelayer/dxf/field_reader.h"
#include "filelayer/dxf_text.h"
#include "support/drawing_comparison.h"

#include <bit>
#include <charconv>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

namespace vexal::test {
namespace {

using testing::ElementsAre;
using Kind = EntityKind;
using DxfReader = DxfTest;

const std::string A_LINE = "0 LINE|8 0|10 1|20 2|11 3|21 4|";

struct SampleCounts {
    const char* path;
    std::size_t model, paper;
};

/// What ezdxf finds in the two spaces, vertices and attributes included.
constexpr SampleCounts SAMPLE_COUNTS[] = {
    {"dwg/ac1003-entities.dxf", 19, 0},
    {"dwg/ac1004-entities.dxf", 23, 0},
    {"dwg/ac1006-entities.dxf", 23, 0},
    {"dwg/ac1006-insert.dxf", 1, 0},
    {"dwg/ac1009-entities.dxf", 17, 0},
    {"dwg/ac1012-example.dxf", 3794, 1},
    {"dwg/ac1014-example.dxf", 82, 1},
    {"dwg/ac1014-leader.dxf", 10, 0},
    {"dwg/ac1015-entities.dxf", 14, 0},
    {"dwg/ac1015-example.dxf", 83, 1},
    {"dwg/ac1015-leader.dxf", 10, 0},
    {"dwg/ac1015-polyline3d.dxf", 7, 0},
    {"dwg/ac1015-small.dxf", 6, 0},
    {"dxf/3dface.dxf", 71, 0},
    {"dxf/ac1009-example.dxf", 4400, 1},
    {"dxf/ac1015-example-binary.dxf", 83, 1},
    {"dxf/ac1032-example.dxf", 83, 1},
    {"dxf/acad-table-simple.dxf", 1, 0},
    {"dxf/bin-dxf-r12.dxf", 3, 0},
    {"dxf/bin-dxf-r13.dxf", 3, 0},
    {"dxf/bin-dxf-r2000.dxf", 1, 0},
    {"dxf/caret-encoding.dxf", 61, 0},
    {"dxf/circle-radius-le-0.dxf", 2, 0},
    {"dxf/clockwise-arcs-hatch.dxf", 1, 0},
    {"dxf/colors.dxf", 28, 0},
    {"dxf/dimension-in-nested-blocks.dxf", 4, 0},
    {"dxf/duplicate-handles.dxf", 145, 0},
    {"dxf/hatch-text-box-in-hole.dxf", 4, 0},
    {"dxf/hatches-1.dxf", 32, 0},
    {"dxf/images.dxf", 233, 0},
    {"dxf/minimal-dxf-ac1006.dxf", 3, 0},
    {"dxf/mtext-complex-inline-codes.dxf", 12, 0},
    {"dxf/multi-insert-with-attribs.dxf", 4, 0},
    {"dxf/no-layouts.dxf", 2, 0},
    {"dxf/r12-with-trash-beyond-eof.dxf", 1, 0},
    {"dxf/small-r13.dxf", 59, 0},
    {"dxf/text-alignments.dxf", 58, 0},
    {"dxf/text-mirror-true-type-font.dxf", 672, 0},
    {"dxf/text-oblique-rotate.dxf", 317, 0},
    {"dxf/text-stacked-shx-font.dxf", 439, 0},
    {"dxf/text.dxf", 226, 2},
    {"dxf/torus-r2000.dxf", 1, 0},
    {"dxf/usa.dxf", 59, 0},
    {"dxf/viewport-frozen-layers.dxf", 4, 7},
    {"dxf/vp4.dxf", 6, 21},
    {"dxf/wipeout-door.dxf", 149, 0},
    {"dxf/xclip.dxf", 18, 7},
    // It refuses these two, which were counted by eye.
    {"dxf/ac1003-line-example.dxf", 22, 0},
    {"dxf/empty-handles.dxf", 8, 0},
};

TEST_F(DxfReader, FindsTheEntitiesThatAnIndependentReaderFinds) {
    SKIP_WITHOUT_SAMPLES();
    for (const SampleCounts& sample : SAMPLE_COUNTS) {
        SCOPED_TRACE(sample.path);
        const auto drawing = openDrawing(samplePath(sample.path));
        ASSERT_TRUE(drawing);
        const auto count = [&](Handle block) {
            const auto kinds = kindsOf(contentsOf(*drawing, block));
            return kinds.size() - static_cast<std::size_t>(std::ranges::count(kinds, Kind::Seqend));
        };
        EXPECT_EQ(count(drawing->modelSpaceBlock), sample.model);
        EXPECT_EQ(count(drawing->paperSpaceBlock), sample.paper);
        EXPECT_FALSE(drawing->incomplete);
    }
}

TEST_F(DxfReader, AcceptsEveryFormOfFile) {
    using namespace std::string_literals;
    const std::string sentinel = "AutoCAD Binary DXF\r\n\x1a\0"s;
    const std::string two = "\0\0\0\0\0\0\0\x40"s;
    const std::string files[] = {
        "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n40\n2\n0\nENDSEC\n0\nEOF",
        "\xEF\xBB\xBF"
        "999\r\nhello\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nCIRCLE \r\n999\r\n"s +
            std::string(200000, 'x') +
            "\r\n      40  \r\n +0.2E+1 \r\n62\r\n1.0\r\n  0\r\nENDSEC\r\n  "
            "0\r\nEOF\r\n\x01rubbish",
        sentinel + "\0SECTION\0\2ENTITIES\0\0CIRCLE\0\x28"s + two +
            "\xFF\x72\x01\x19\0\0ENDSEC\0\0EOF\0"s,
        sentinel + "\0\0SECTION\0\2\0ENTITIES\0\0\0CIRCLE\0\x28\0"s + two +
            "\0\0ENDSEC\0\0\0EOF\0"s,
    };
    for (const std::string& file : files) {
        const auto drawing = openBytes(file);
        ASSERT_TRUE(drawing) << &file - files;
        EXPECT_EQ(modelOf(*drawing).at(0).as<CircleBody>()->radius, 2);
        EXPECT_EQ(drawing->format,
                  file.starts_with(sentinel) ? FileFormat::BinaryDxf : FileFormat::AsciiDxf);
    }
}

/// Decimals as files write them, and those next to where the shortcut for short ones must give way:
/// 15 and 16 digits, 2^53 + 1, halfway between two doubles, exponents, signs and blanks.
std::vector<std::string> decimalSpellings() {
    // clang-format off
    std::vector<std::string> spellings = {
        "0",  "-0",   "0.0",   "-0.0",  "5.",        "0.1",     "-0.3",      "4.35",
        ".5", "-.25", "+1.5",  "00012", "1.5E+1",    "2e-3",    "1e22",      "1e23",
        "123456789012345",     "1234567890123456",   "9007199254740993",    "0.000000000000001",
        "0.0000000000000001",  "999999999999999.9",  "1.7976931348623157",  "2.2250738585072014",
        "9007199254740992.5",  "0.30000000000000004", "1000000000000000000000000", "  7.25 "};
    // clang-format on
    std::mt19937_64 random(7);
    for (int i = 0; i < 5000; ++i) {
        std::string digits = std::to_string(random() % 100'000'000'000'000'000);
        digits.resize(1 + random() % digits.size());
        digits.insert(random() % (digits.size() + 1), ".");
        spellings.push_back((random() % 2 ? "-" : "") + digits);
    }
    return spellings;
}

TEST_F(DxfReader, ReadsEachDecimalAsTheNearestDouble) {
    std::string lines;
    const std::vector<std::string> spellings = decimalSpellings();
    for (const std::string& spelling : spellings)
        lines += "0 POINT|10 " + spelling + "|20 0|";
    const auto drawing = open(section("ENTITIES", lines));
    const std::vector<Entity> points = modelOf(*drawing);
    ASSERT_EQ(points.size(), spellings.size());
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        const double expected = std::strtod(spellings[i].c_str(), nullptr);
        const double read = points[i].as<PointBody>()->position.x;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected))
            << spellings[i];
    }
}

/// Records with repeated codes, codes out of the common range and stretches that begin past the
/// first of a code, narrowed at random as descriptions narrow them. A field must be found where a
/// plain search from the start of the stretch finds it, also in a record that reuses the storage.
TEST_F(DxfReader, FindsEachFieldWhereAPlainSearchFindsIt) {
    constexpr std::int16_t CODES[] = {-5, -1,  0,   5,    8,    10,   20,
                                      62, 100, 330, 1001, 1071, 1072, 9999};
    DrawingRecord drawing;
    dxf::ReadContext context{drawing};
    dxf::Record record;
    std::mt19937 random(11);
    const auto anyCode = [&] { return CODES[random() % std::size(CODES)]; };
    for (int round = 0; round < 3000; ++round) {
        record.clear();
        const std::size_t length = random() % 24;
        for (std::size_t position = 0; position < length; ++position) {
            record.addCode(anyCode());
            record.values.push_back({.integer = static_cast<std::int64_t>(position) + 1});
        }
        // What a plain search finds between `begin` and `end`.
        const auto search = [&](std::size_t begin, std::size_t end, int code) {
            while (begin != end && record.codes[begin] != code)
                ++begin;
            return begin;
        };
        dxf::FieldReader reader(record, context);
        std::size_t begin = 0, end = length;
        for (int step = 0; step < 4; ++step) {
            for (const int code : CODES) {
                std::int64_t found = 0;
                reader.field(code, found);
                const std::size_t expected = search(begin, end, code);
                ASSERT_EQ(found, expected != end ? static_cast<std::int64_t>(expected) + 1 : 0)
                    << "round " << round << " step " << step << " code " << code;
                ASSERT_EQ(reader.has(code), expected != end);
            }
            const int code = anyCode();
            const std::size_t at = search(begin, end, code);
            switch (random() % 3) {
            case 0:
                reader = reader.from(code), begin = at;
                break;
            case 1:
                reader = reader.after(code), begin = std::min(at + 1, end);
                break;
            default:
                reader = reader.upTo(code), end = at;
                break;
            }
        }
    }
}

/// Handles as files write them and as they should not: blanks, either case, signs, stray letters,
/// non-ASCII bytes, leading zeros, and one digit more than 64 bits hold.
TEST(DxfHandles, ReadAsTheGeneralParserReadsThem) {
    using namespace std::literals;
    std::vector<std::string> spellings = {"",
                                          " ",
                                          "0",
                                          "1F",
                                          "  a0",
                                          "FFFFFFFFFFFFFFFF",
                                          "10000000000000000",
                                          "0000000000000000000000ABC",
                                          "-1",
                                          "+1",
                                          "0x1F",
                                          "1F ",
                                          "12g4",
                                          "\xC3\xA9",
                                          "7\0008"s};
    std::mt19937 random(5);
    constexpr std::string_view ALPHABET = "0123456789abcdefABCDEF  gGxX-+\0\xE9"sv;
    for (int i = 0; i < 20000; ++i) {
        std::string spelling(random() % 22, ' ');
        for (char& c : spelling)
            c = ALPHABET[random() % ALPHABET.size()];
        spellings.push_back(spelling);
    }
    for (const std::string& spelling : spellings) {
        std::string_view digits = spelling;
        digits.remove_prefix(std::min(digits.find_first_not_of(' '), digits.size()));
        std::uint64_t expected = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), expected, 16);
        ASSERT_EQ(dxf::handleValue(spelling), expected) << spelling;
    }
}

TEST_F(DxfReader, RefusesAFileThatHoldsNothingWhole) {
    using namespace std::string_literals;
    setFatalErrorHook([](FailureCode) { FAIL() << "content is never fatal"; });
    const std::string files[] = {
        "hello",
        dxfLines("0 EOF|"),
        "0\nSECTION\n2\nENTI",
        dxfLines("0 SECTION|2 ENTITIES|" + A_LINE),
        dxfLines(section("ENTITIES", "0 LINE|10 one|") + "0 EOF|"),
        dxfLines(section("ENTITIES", "0 LINE|ten 1|") + "0 EOF|"),
        dxfLines(section("ENTITIES", "0 LINE|8 0|10 1|20 2|11 3|21 4|2x 0|")),
        std::string(dxf::BINARY_SENTINEL) + "\0SECTION\0\2ENTI"s,
    };
    for (const std::string& file : files) {
        setErrorNumber(Error::None);
        EXPECT_FALSE(openBytes(file)) << file;
        EXPECT_NE(getErrorNumber(), Error::None);
    }
    EXPECT_FALSE(openDrawing(folder.path()));
    EXPECT_EQ(getErrorNumber(), Error::CannotOpenFile);
}

enum class Form { Ascii, Binary, WideBinary };

/// A file written from "code value|...", and for each record the length of the shortest prefix of
/// the file that holds it whole: one that holds the code of the record after it.
struct WrittenFile {
    std::string bytes;
    std::vector<std::pair<std::string, std::size_t>> records;
};

WrittenFile writeGroups(std::string_view groups, Form form) {
    WrittenFile file;
    if (form != Form::Ascii)
        file.bytes = dxf::BINARY_SENTINEL;
    const std::string lines = dxfLines(groups);
    std::istringstream stream(lines);
    for (std::string codeText, value;
         std::getline(stream, codeText) && std::getline(stream, value);) {
        const int code = std::stoi(codeText);
        const std::size_t codeStart = file.bytes.size();
        if (form == Form::Ascii)
            file.bytes += codeText + '\n';
        else if (form == Form::WideBinary)
            file.bytes += {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
        else
            file.bytes += static_cast<char>(code);
        if (code == 0 && !file.records.empty())
            file.records.back().second = codeStart + (form == Form::WideBinary ? 2 : 1);
        if (code == 0)
            file.records.emplace_back(value, std::string::npos);
        if (form == Form::Ascii) {
            file.bytes += value + '\n';
        } else if (groupType(code) == GroupType::Real) {
            const double real = std::stod(value);
            file.bytes.append(reinterpret_cast<const char*>(&real), sizeof real);
        } else if (groupType(code) == GroupType::Int16) {
            const auto integer = static_cast<std::int16_t>(std::stoi(value));
            file.bytes.append(reinterpret_cast<const char*>(&integer), sizeof integer);
        } else {
            file.bytes += value + '\0';
        }
    }
    return file;
}

/// Cut anywhere, a file gives the entities that it holds whole, and fails when it holds none.
TEST_F(DxfReader, KeepsEachEntityThatAPrefixOfTheFileHoldsWhole) {
    const std::string groups =
        section("ENTITIES", A_LINE + "0 CIRCLE|62 3|10 1|20 1|40 2|0 POINT|10 5|20 5|") + "0 EOF|";
    for (const Form form : {Form::Ascii, Form::Binary, Form::WideBinary}) {
        const WrittenFile file = writeGroups(groups, form);
        for (std::size_t length = 0; length <= file.bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message()
                         << "form " << static_cast<int>(form) << " length " << length);
            const std::size_t whole = static_cast<std::size_t>(
                std::ranges::count_if(file.records, [&](const auto& record) {
                    return record.first != "SECTION" && record.first != "ENDSEC" &&
                           record.second <= length;
                }));
            setErrorNumber(Error::None);
            const auto drawing = openBytes(file.bytes.substr(0, length));
            ASSERT_EQ(drawing != nullptr, whole > 0) << getErrorText(getErrorNumber());
            if (drawing)
                EXPECT_EQ(modelOf(*drawing).size(), whole);
            else
                EXPECT_NE(getErrorNumber(), Error::None);
        }
    }
}

/// The lines of an ASCII file, without their blanks, and where each begins.
struct FileLines {
    explicit FileLines(const std::string& bytes) {
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
            std::string line = bytes.substr(start, end - start);
            std::erase_if(line, [](char c) { return c == ' ' || c == '\r'; });
            lines.push_back(std::move(line));
            starts.push_back(start);
            start = end + 1;
        }
    }

    /// The first line of the record "EOF".
    std::size_t endOfFile() const {
        std::size_t line = 0;
        while (line + 1 < lines.size() && !(lines[line] == "0" && lines[line + 1] == "EOF"))
            line += 2;
        return line;
    }

    /// The code line that begins the record that a cut within `line` falls in. Half of a code
    /// line "0" holds no code, so that record is the one before it.
    std::size_t recordCutWithin(std::size_t line) const {
        line = (line - 1) & ~std::size_t{1};
        while (line != 0 && lines[line] != "0")
            line -= 2;
        return line;
    }

    /// Whether the lines before `end` hold a header or a record in a section.
    bool holdContent(std::size_t end) const {
        for (std::size_t line = 0; line + 1 < end; line += 2) {
            const bool isHeader =
                lines[line + 1] == "SECTION" && line + 3 < end && lines[line + 3] == "HEADER";
            if (lines[line] == "0" &&
                (isHeader || (lines[line + 1] != "SECTION" && lines[line + 1] != "ENDSEC")))
                return true;
        }
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::size_t> starts;
};

/// The file without its record "EOF". Of a binary one, the last byte of that record's code stays.
std::string withoutEndOfFile(const std::string& bytes) {
    if (bytes.starts_with(dxf::BINARY_SENTINEL))
        return bytes.substr(0, bytes.rfind(std::string("\0EOF\0", 5)));
    const FileLines file(bytes);
    return bytes.substr(0, file.starts.at(file.endOfFile()));
}

void expectAlike(const DrawingRecord& a, const DrawingRecord& b) {
    EXPECT_THAT(entityDifferences(a, b), testing::IsEmpty());
    EXPECT_THAT(recordDifferences(a, b), testing::IsEmpty());
}

TEST_F(DxfReader, ReadsASampleWithoutItsEndAsTheWholeOne) {
    SKIP_WITHOUT_SAMPLES();
    for (const SampleCounts& sample : SAMPLE_COUNTS) {
        SCOPED_TRACE(sample.path);
        const auto whole = openDrawing(samplePath(sample.path));
        const auto cut = openBytes(withoutEndOfFile(readFile(samplePath(sample.path))));
        ASSERT_TRUE(whole && cut);
        expectAlike(*whole, *cut);
    }
}

/// Cut in the middle of a line, a sample reads as the records before the one that was cut do,
/// closed as a file should be. It fails when those are no more than the start of a section.
TEST_F(DxfReader, ReadsASampleCutShortAsTheRecordsBeforeTheCut) {
    SKIP_WITHOUT_SAMPLES();
    for (const SampleCounts& sample : SAMPLE_COUNTS) {
        const std::string bytes = readFile(samplePath(sample.path));
        if (bytes.starts_with(dxf::BINARY_SENTINEL))
            continue;
        const FileLines file(bytes);
        for (const double fraction : {0.4, 0.7, 0.95}) {
            const auto line =
                static_cast<std::size_t>(fraction * static_cast<double>(file.endOfFile()));
            SCOPED_TRACE(testing::Message() << sample.path << " line " << line);
            const std::size_t cutAt = file.starts[line] + file.lines[line].size() / 2;
            const std::string closing = dxfLines("0 ENDSEC|0 EOF|");
            const std::size_t whole = file.recordCutWithin(line);
            const auto cut = openBytes(bytes.substr(0, cutAt));
            const auto closed = openBytes(bytes.substr(0, file.starts[whole]) + closing);
            ASSERT_EQ(cut != nullptr, closed && file.holdContent(whole));
            if (cut)
                expectAlike(*closed, *cut);
        }
    }
}

/// An entity with a value that cannot be read is left out. After a code that is not a number, or a
/// type that is no name, the lines may have slipped, and reading goes on at a "0" and a name.
TEST_F(DxfReader, LeavesOutAnEntityThatCannotBeRead) {
    const std::string point = "0 POINT|10 5|20 5|";
    const struct {
        std::string entities;
        std::vector<Kind> kept;
    } cases[] = {
        {"0 CIRCLE|10 abc|20 0|40 1|" + A_LINE, {Kind::Line}},
        {"0 CIRCLE|40 1.5x|" + A_LINE, {Kind::Line}},
        {"0 CIRCLE|62 red|40 1|" + A_LINE, {Kind::Line}},
        {"0 GADGET|310 0G|" + A_LINE, {Kind::Line}},
        {A_LINE + "0 CIRCLE|10 1|1x0 2|40 1|" + point, {Kind::Line, Kind::Point}},
        {A_LINE + "0 CIRCLE|abc 2|40 1|" + point, {Kind::Line, Kind::Point}},
        {A_LINE + "0 CIRCLE|99999 2|40 1|" + point, {Kind::Line, Kind::Point}},
        // A lost line: the circle's colour takes the next code as its value, and the value "0" of
        // the layer comes where a code belongs.
        {A_LINE + "0 CIRCLE|62|8 0|10 1|20 1|40 1|" + point, {Kind::Line, Kind::Point}},
        // Neither a value "0" before a code nor a text "0" before a number begins a record.
        {A_LINE + "0 CIRCLE|4O 1|70 0|1 0|10 1|20 3|" + point, {Kind::Line, Kind::Point}},
        // Last in its section, it is followed by the ENDSEC that reading goes on at.
        {A_LINE + "0 CIRCLE|4O 1|", {Kind::Line}},
    };
    for (const auto& [entities, kept] : cases) {
        SCOPED_TRACE(entities);
        const auto drawing = open(section("ENTITIES", entities));
        EXPECT_EQ(kindsOf(modelOf(*drawing)), kept);
        EXPECT_FALSE(drawing->incomplete);
    }
}

/// What a drawing must have is still there when the record that gave it is left out.
TEST_F(DxfReader, LeavesOutARecordThatCannotBeRead) {
    const auto drawing =
        open(headerOf("AC1009", "9 $PDMODE|70 3|9 $LTSCALE|40 x|9 $PDSIZE|40 5|") +
             section("TABLES",
                     "0 TABLE|2 LAYER|0 LAYER|2 0|62 x|0 LAYER|5 7F|2 Walls|62 x|0 LAYER|2 Doors|"
                     "62 3|0 ENDTAB|0 TABLE|2 STYLE|0 STYLE|2 Standard|40 x|0 ENDTAB|") +
             section("ENTITIES", "0 TEXT|8 Walls|1 a|0 TEXT|8 Doors|1 b|"));
    EXPECT_EQ(drawing->header.pdmode, 3);
    EXPECT_EQ(drawing->header.ltscale, 1);
    EXPECT_EQ(drawing->header.pdsize, 5);
    EXPECT_EQ(drawing->layers[0].name, "0");
    const auto model = modelOf(*drawing);
    ASSERT_EQ(model.size(), 2U);
    EXPECT_EQ(getLayerByHandle(*drawing, model[0].header.layer)->name, "Walls");
    EXPECT_EQ(getLayerByHandle(*drawing, model[0].header.layer)->color, COLOR_WHITE);
    EXPECT_EQ(getLayerByHandle(*drawing, model[1].header.layer)->color, 3);
    EXPECT_EQ(getTextStyleByHandle(*drawing, model[0].as<TextBody>()->style)->name, "Standard");
    EXPECT_GT(drawing->header.handseed, Handle(0x7F));  // what named it must not find another
}

/// A code that is not a number ends the header: the variable that it broke and those after it
/// keep their defaults.
TEST_F(DxfReader, KeepsTheHeaderVariablesBeforeACodeThatIsNotANumber) {
    const auto drawing =
        open(headerOf("AC1009", "9 $PDMODE|70 3|9 $PDSIZE|40 2|4x 1|9 $LTSCALE|40 5|") +
             section("ENTITIES", A_LINE));
    EXPECT_EQ(drawing->header.pdmode, 3);
    EXPECT_EQ(drawing->header.pdsize, 0);
    EXPECT_EQ(drawing->header.ltscale, 1);
    EXPECT_EQ(modelOf(*drawing).size(), 1U);
}

/// Every block runs from its BLOCK to its ENDBLK, whichever of them the file cut or damaged.
TEST_F(DxfReader, EndsEveryBlock) {
    const std::string line = "0 BLOCK|2 A|" + A_LINE;
    const std::string circle = "0 BLOCK|2 B|0 CIRCLE|40 1|0 ENDBLK|";
    const struct {
        std::string blocks;
        std::vector<Kind> a, b;
    } cases[] = {
        {line + "0 ENDBLK|62 x|" + circle, {Kind::Line}, {Kind::Circle}},
        {"0 BLOCK|2 A|10 x|" + A_LINE + "0 ENDBLK|" + circle, {}, {Kind::Circle}},
        {circle + line + "0 CIRCLE|40 1", {Kind::Line}, {Kind::Circle}},
        {circle + line + "0 ENDBLK|8", {Kind::Line}, {Kind::Circle}},
    };
    for (const auto& [blocks, a, b] : cases) {
        SCOPED_TRACE(blocks);
        const auto drawing = openBytes(dxfLines("0 SECTION|2 BLOCKS|" + blocks));
        ASSERT_TRUE(drawing);
        const auto kindsIn = [&](std::string_view name) -> std::vector<Kind> {
            const BlockHeader* block = drawing->blocks.findByName(std::string(name));
            if (!block)
                return {};
            const std::vector<Kind> kinds =
                kindsOf({block->entities.begin(), block->entities.end()});
            EXPECT_EQ(kinds.front(), Kind::Block);
            EXPECT_EQ(kinds.back(), Kind::Endblk);
            return {kinds.begin() + 1, kinds.end() - 1};
        };
        EXPECT_EQ(kindsIn("A"), a);
        EXPECT_EQ(kindsIn("B"), b);
        EXPECT_TRUE(modelOf(*drawing).empty());
    }
}

/// The shape of a damaged drawing met in use: variables after an ENDSEC, outside any section,
/// empty sections of entities between those that hold its texts, and no EOF after the last.
TEST_F(DxfReader, ReadsADrawingThatEndsAfterItsLastSection) {
    constexpr int TEXTS = 63;
    std::string groups =
        headerOf("AC1009", "9 $EXTMAX|10 100|20 50|") +
        "9 $INSBASE|10 0|20 0|30 0|9 $LIMMAX|10 420|20 297|" +
        section("TABLES", "0 TABLE|2 LAYER|0 LAYER|2 0|70 0|62 7|6 CONTINUOUS|0 ENDTAB|");
    for (int text = 0; text < TEXTS; text += 21) {
        std::string entities;
        for (int i = text; i < text + 21; ++i)
            entities +=
                "0 TEXT|8 0|10 " + std::to_string(i) + "|20 1|40 2|1 t" + std::to_string(i) + '|';
        groups += section("ENTITIES", "") + section("ENTITIES", entities);
    }
    const auto drawing = openBytes(dxfLines(groups));
    ASSERT_TRUE(drawing);
    const auto model = modelOf(*drawing);
    EXPECT_EQ(std::ranges::count(kindsOf(model), Kind::Text), TEXTS);
    expectAlike(*open(groups), *drawing);
}

TEST_F(DxfReader, DropsAnEntityThatIsNotFinite) {
    for (const std::string number : {"nan", "-inf", "1e999", "-1.#IND"}) {
        const auto drawing = open(
            headerOf("AC1009", "9 $PDSIZE|40 " + number + '|') +
            section("ENTITIES", "0 INSERT|2 A|0 POLYLINE|40 " + number + "|0 VERTEX|0 SEQEND|" +
                                    "0 LWPOLYLINE|10 0|20 " + number + "|0 CIRCLE|40 1e-999|"));
        EXPECT_THAT(kindsOf(modelOf(*drawing)), ElementsAre(Kind::Insert, Kind::Circle));
        EXPECT_EQ(drawing->header.pdsize, 0);
        EXPECT_TRUE(drawing->incomplete);
    }
}

TEST_F(DxfReader, SuppliesWhatABareFileLacks) {
    const auto drawing = open(section("ENTITIES", "0 TEXT|8 Walls|6 Unknown|7 Unknown|1 a|"
                                                  "0 LINE|8 WALLS|6 byblock|67 1|"));
    const Entity text = modelOf(*drawing).at(0);
    const Entity line = contentsOf(*drawing, drawing->paperSpaceBlock).at(0);
    EXPECT_EQ(drawing->layers[0].name, "0");
    EXPECT_EQ(drawing->linetypes.size(), 1U);
    EXPECT_EQ(getLayerByHandle(*drawing, text.header.layer)->name, "Walls");
    EXPECT_EQ(getLayerByHandle(*drawing, text.header.layer)->linetype,
              drawing->linetypes[0].handle);
    EXPECT_EQ(line.header.layer, text.header.layer);
    EXPECT_EQ(text.header.linetype, drawing->byLayerLinetype.handle);
    EXPECT_EQ(line.header.linetype, drawing->byBlockLinetype.handle);
    EXPECT_EQ(getTextStyleByHandle(*drawing, text.as<TextBody>()->style)->name, "Standard");
    EXPECT_EQ(findAppIdByName(*drawing, "acad")->handle, drawing->acadApplication);
    EXPECT_EQ(getHatchClass(*drawing), Kind::None);
}

TEST_F(DxfReader, GivesEverythingAHandleOfItsOwn) {
    const auto drawing =
        open(section("TABLES", "0 LAYER|5 A|2 One|0 LAYER|5 A|2 Two|0 STYLE|5 A|2 S|") +
             section("BLOCKS",
                     "0 BLOCK|2 Outer|0 INSERT|5 B|2 inner|0 ENDBLK|0 BLOCK|2 Inner|0 ENDBLK|") +
             section("ENTITIES",
                     "0 TEXT|5 A|8 Two|7 S|0 POINT|5 B|0 POINT|5 FFFFFFFFFFFFFFFF|0 POINT|5 C|"));
    std::set<Handle> handles;
    const auto note = [&](Handle handle) {
        EXPECT_TRUE(handle && handle < drawing->header.handseed && handles.insert(handle).second);
    };
    forEachTable(*drawing, [&](const auto& table) {
        for (const TableRecord& record : table)
            note(record.handle);
    });
    for (const BlockHeader& block : drawing->blocks) {
        for (const Entity& entity : block.entities) {
            note(entity.header.handle);
            EXPECT_EQ(lookupHandle(*drawing, entity.header.handle), &entity);
        }
    }
    const auto model = modelOf(*drawing);
    EXPECT_EQ(drawing->layers.nameOf(model[0].header.layer), "Two");
    EXPECT_EQ(drawing->textStyles.nameOf(model[0].as<TextBody>()->style), "S");
    EXPECT_EQ(model[3].header.handle, Handle(0xC));
    EXPECT_EQ(drawing->blocks.nameOf(lookupHandle(*drawing, Handle(0xB))->as<InsertBody>()->block),
              "Inner");
}

TEST_F(DxfReader, MendsSequences) {
    const auto drawing = open(section(
        "ENTITIES", "0 VERTEX|0 SEQEND|0 POLYLINE|30 5|10 0|20 0|0 VERTEX|10 1|20 1|0 ENDBLK|"
                    "0 INSERT|66 1|0 SEQEND|0 INSERT|0 ATTRIB|67 1|"));
    const auto model = modelOf(*drawing);
    ASSERT_THAT(kindsOf(model),
                ElementsAre(Kind::Polyline, Kind::Vertex, Kind::Seqend, Kind::Insert, Kind::Insert,
                            Kind::Attrib, Kind::Seqend));
    EXPECT_EQ(model[1].as<VertexBody>()->point, (Point3d{1, 1, 5}));
    EXPECT_FALSE(model[3].as<InsertBody>()->attributesFollow);
    EXPECT_TRUE(model[4].as<InsertBody>()->attributesFollow);
}

TEST_F(DxfReader, PutsTheContinuousLinetypeFirstAndKeepsIndicesTrue) {
    const auto drawing = open(
        section("TABLES", "0 LTYPE|2 ByLayer|0 LTYPE|2 Dashed|49 1|49 -1|0 LTYPE|2 CONTINUOUS|") +
        section("OBJECTS", "0 MLINESTYLE|5 20|49 1|62 3|6 Dashed|49 0|6 BYBLOCK|"));
    const auto& style = *getObjectBody<MlineStyleRecord>(*drawing, Handle(0x20));
    EXPECT_EQ(drawing->linetypes[0].name, "CONTINUOUS");
    EXPECT_EQ(drawing->linetypes[1].name, "Dashed");
    EXPECT_EQ(style.elements.at(0).linetypeIndex, 1);
    EXPECT_EQ(style.elements.at(1).linetypeIndex, LINETYPE_INDEX_BY_BLOCK);
    EXPECT_EQ(style.fillColor, COLOR_BY_LAYER);
}

TEST_F(DxfReader, FlagsOnlyAnExtrusionThatDefinesTheCoordinateSystem) {
    const std::string down = "210 0|220 0|230 -2|";
    const auto model = modelOf(
        *open(section("ENTITIES", "0 ARC|50 90|" + down + "0 SPLINE|" + down +
                                      "0 CIRCLE|210 0|220 0|230 0|" + "0 POLYLINE|70 8|" + down)));
    EXPECT_TRUE(model[0].header.hasExtrusion());
    EXPECT_EQ(model[0].header.extrusion, -Z_AXIS);
    EXPECT_DOUBLE_EQ(model[0].as<ArcBody>()->startAngle, HALF_PI);
    for (std::size_t i = 1; i < model.size(); ++i)
        EXPECT_FALSE(model[i].header.hasExtrusion()) << i;
}

TEST_F(DxfReader, ReadsHatchLoopsWhateverTheirCountsSay) {
    const auto model = modelOf(*open(section(
        "ENTITIES", "0 HATCH|10 0|20 0|30 7|91 2147483647|"
                    "92 1|93 -1|72 3|11 2|21 0|40 0.5|50 315|51 45|73 1|"
                    "72 3|11 2|21 0|40 0.5|50 0|51 360|73 1|72 9|97 0|"
                    "92 2|72 1|73 1|93 0|10 1|20 2|42 0.5|10 3|20 4|97 1|330 2F|"
                    "75 1|78 1|53 90|43 1|44 2|45 3|46 4|79 2|49 5|49 -6|98 1|10 8|20 9|")));
    const HatchBody& hatch = *model.at(0).as<HatchBody>();
    ASSERT_EQ(hatch.loops.size(), 2U);
    ASSERT_EQ(hatch.loops[0].edges.size(), 2U);
    // On an ellipse half as high as wide, the point at 45 degrees has tan t = 2.
    const auto& arc = std::get<HatchEllipseEdge>(hatch.loops[0].edges[0]);
    EXPECT_NEAR(arc.startParameter, TWO_PI - std::atan(2), 1e-12);
    EXPECT_NEAR(arc.endParameter, TWO_PI + std::atan(2), 1e-12);
    EXPECT_DOUBLE_EQ(std::get<HatchEllipseEdge>(hatch.loops[0].edges[1]).endParameter, TWO_PI);
    ASSERT_EQ(hatch.loops[1].vertices.size(), 2U);
    EXPECT_EQ(hatch.loops[1].vertices[0].bulge, 0.5);
    EXPECT_EQ(hatch.elevation, 7);
    EXPECT_THAT(hatch.patternLines.at(0).dashes, ElementsAre(5, -6));
    EXPECT_THAT(hatch.seedPoints, ElementsAre(Point2d{8, 9}));
}

TEST_F(DxfReader, DecodesText) {
    const auto model = modelOf(
        *open(headerOf("AC1032", "9 $DWGCODEPAGE|3 ansi_1251|") +
              section("ENTITIES", "0 TEXT|1 Ж½ a^ b^Ic^2|0 MTEXT|3 \xD0|1 \x96^J\\S1^ 2;\\SA^B;^ |"
                                  "101 Embedded Object|40 9|0 REGION|1 koo ^ |3 n|1 o|")));
    EXPECT_EQ(model[0].as<TextBody>()->text, "\xC6\\U+00BD a^b\tc^2");
    EXPECT_EQ(model[1].as<MtextBody>()->text,
              "\xC6\\P\\S1^ 2;\\SA^B;^");  // a line feed ends a paragraph
    EXPECT_EQ(model[1].as<MtextBody>()->height, 1);
    EXPECT_EQ(asText(model[2].as<AcisBody>()->satData), "400 A1\n0\n");
}

TEST_F(DxfReader, KeepsThePictureOfAnUnknownClass) {
    const auto drawing =
        open(section("CLASSES", "0 CLASS|1 WIDGET|281 1|") +
             section("ENTITIES",
                     "0 WIDGET|100 AcDbEntity|8 A|160 3|310 01FF|310 02|100 Widget|62 5|310 AA|"
                     "0 GADGET|0 LWPOLYLINE|"));
    const auto model = modelOf(*drawing);
    EXPECT_THAT(model[0].as<ProxyBody>()->proxyGraphics, ElementsAre(1, 255, 2));
    EXPECT_EQ(model[0].header.color, COLOR_BY_LAYER);
    EXPECT_THAT(kindsOf(model), ElementsAre(getEntityClass(*drawing, "WIDGET"), Kind::DxfProxy,
                                            getLwpolylineClass(*drawing)));
    EXPECT_GT(getLwpolylineClass(*drawing), Kind::DxfProxy);
}

TEST_F(DxfReader, TakesTheViewsAndElevationsOfOldFiles) {
    const auto drawing = open(
        headerOf("AC1004", "9 $VIEWSIZE|40 9|9 $VIEWDIR|10 1|20 2|30 3|") +
        section(
            "ENTITIES",
            "0 LINE|38 5|10 1|20 2|11 3|21 4|0 VIEWPORT|67 1|68 2|69 2|1001 ACAD|1000 MVIEW|1002 {|"
            "1070 16|1010 1|1020 2|1030 3|1010 0|1020 1|1030 0|1040 0.5|1040 40|1040 7|1040 8|"
            "1040 50|1040 0|1040 0|1070 1|1002 {|1003 Hidden|1002 }|1002 }|1001 OTHER|1071 7|"));
    EXPECT_EQ(findActiveVport(*drawing)->view.direction, (Point3d{1, 2, 3}));
    EXPECT_EQ(modelOf(*drawing)[0].as<LineBody>()->end, (Point3d{3, 4, 5}));
    const Entity& entity = *lookupHandle(*drawing, drawing->viewports.at(0));
    const ViewportBody& viewport = *entity.as<ViewportBody>();
    EXPECT_EQ(viewport.view.target, (Point3d{1, 2, 3}));
    EXPECT_EQ(viewport.view.height, 40);
    EXPECT_EQ(viewport.view.centre, (Point2d{7, 8}));
    EXPECT_TRUE(viewport.flags.has(ViewportFlag::Perspective));
    EXPECT_THAT(viewport.frozenLayers, ElementsAre(drawing->layers.handleOf("Hidden")));
    EXPECT_THAT(std::vector(entity.header.xdata().begin(), entity.header.xdata().end()),
                ElementsAre(XdataItem{XDATA_APPLICATION, drawing->appIds.handleOf("OTHER")},
                            XdataItem{XDATA_INT32, std::int64_t{7}}));
}

TEST_F(DxfReader, TakesTheClipFrameOfLaterVersionsFromTheHeader) {
    const struct {
        std::string version, variable;
        std::int16_t value;
    } cases[] = {
        {"AC1027", "9 $XCLIPFRAME|280 2|", 2},
        {"AC1018", "9 $XCLIPFRAME|290 1|", 1},
        {"AC1027", "", 0},
    };
    for (const auto& [version, variable, value] : cases) {
        SCOPED_TRACE(variable);
        EXPECT_EQ(open(headerOf(version, variable))->header.xclipframe, value);
    }
}

TEST_F(DxfReader, TransposesTheMatricesOfASpatialFilter) {
    std::string filter = "0 SPATIAL_FILTER|5 20|72 1|40 99|";
    for (int i = 0; i < 24; ++i)
        filter += "40 " + std::to_string(i) + '|';
    const auto drawing = open(section("OBJECTS", filter));
    const auto& body = *getObjectBody<SpatialFilterBody>(*drawing, Handle(0x20));
    EXPECT_EQ(body.frontClip, 99);
    EXPECT_EQ(transformPoint(Point3d{}, body.inverseInsert), (Point3d{3, 7, 11}));
    EXPECT_EQ(transformVector(X_AXIS, body.clipTransform), (Point3d{12, 16, 20}));
}

TEST_F(DxfReader, NumbersShapesFromTheirFile) {
    kit().shapeListHook = [](DrawingRecord&, const TextStyleRecord& style) {
        return std::vector<ShapeName>{{130, style.fontFile == "b" ? "BOX" : "RING"}};
    };
    const auto drawing = open(section("TABLES", "0 STYLE|70 1|3 a|0 STYLE|70 1|3 b|") +
                              section("ENTITIES", "0 SHAPE|2 box|"));
    const ShapeBody shape = *modelOf(*drawing)[0].as<ShapeBody>();
    EXPECT_EQ(shape.number, 130);
    EXPECT_EQ(getTextStyleByHandle(*drawing, shape.style)->fontFile, "b");
}

TEST_F(DxfReader, GathersSimplePolylinesWhenAsked) {
    setPolylineConversion(true);
    const auto drawing = open(section(
        "ENTITIES", "0 POLYLINE|70 1|40 2|0 VERTEX|42 1|0 VERTEX|40 3|0 SEQEND|0 POLYLINE|70 8|"));
    const auto model = modelOf(*drawing);
    ASSERT_THAT(kindsOf(model),
                ElementsAre(getLwpolylineClass(*drawing), Kind::Polyline, Kind::Seqend));
    const LwpolylineBody& light = *model[0].as<LwpolylineBody>();
    EXPECT_EQ(light.flags, (Flags{LwpolylineFlag::Closed, LwpolylineFlag::HasBulges,
                                  LwpolylineFlag::HasWidths}));
    EXPECT_EQ(light.vertices.at(0).startWidth, 2);
    EXPECT_EQ(light.vertices.at(1).startWidth, 3);
}

TEST_F(DxfReader, OpensAnExternalReferenceOnce) {
    const auto host = open(section("ENTITIES", ""));
    const std::string path =
        folder.write("x.dxf", dxfLines(section("ENTITIES", A_LINE) + "0 EOF|"));
    const DrawingRecord* xref = openXrefDrawing(*host, path);
    ASSERT_TRUE(xref);
    EXPECT_EQ(countBlockEntities(*xref, xref->modelSpaceBlock), 1U);
    EXPECT_EQ(openXrefDrawing(*host, path), xref);
    EXPECT_EQ(openXrefDrawing(*host, folder.path(".\\X.DXF")), xref);
    EXPECT_FALSE(openXrefDrawing(*host, folder.path("missing.dxf")));
}

}  // namespace
}  // namespace vexal::test
