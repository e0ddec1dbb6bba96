// The codes of the bit-coded format against worked examples.
#include "filelayer/dwg/bitcoded/container.h"
#include "filelayer/dwg/bitcoded/entity_fields.h"
#include "filelayer/dwg/bitcoded/fit_spline.h"
#include "filelayer/dwg/bitcoded/text_fields.h"
#include "filelayer/dwg/crc.h"
#include "support/geometry.h"

namespace vexal::test {
namespace {

using namespace dwg::bitcoded;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Runs the callback on a fresh writer and returns the finished bytes. Bits left over in the last
// byte are zero, as the expected values below show.
template <typename Write>
VmBlob written(Write write) {
    BitWriter out;
    write(out);
    return std::move(out).release();
}

TEST(DwgCrc, HasTheCheckValuesOfTheFormat) {
    EXPECT_EQ(dwg::crc16(VmBlob{0, 2}), 0x01D0);
    EXPECT_EQ(dwg::crc16(asBytes("123456789")), 0x7E6C);
}

TEST(DwgBitCodes, TakeTheirShortestForm) {
    // The two-bit code 01 announces a single byte: 01 00001111 is padded to 43 C0. For 256 the
    // code 11 is enough by itself, and 257 needs code 00 and two bytes, low byte first.
    EXPECT_THAT(written([](auto& out) { out.bs(15); }), ElementsAre(0x43, 0xC0));
    EXPECT_THAT(written([](auto& out) { out.bs(256); }), ElementsAre(0xC0));
    EXPECT_THAT(written([](auto& out) { out.bs(257); }), ElementsAre(0x00, 0x40, 0x40));
    // A bl has no short code for 256, so it takes code 00 and four bytes, 34 bits in all.
    EXPECT_THAT(written([](auto& out) { out.bl(256); }), ElementsAre(0, 0, 0x40, 0, 0));
    EXPECT_THAT(written([](auto& out) { out.signedMc(4610); }), ElementsAre(0x82, 0x24));
    // Each byte carries seven bits, lowest first, with 80 meaning that more follow. In the last
    // byte 40 is the sign: 1413 is 11 * 128 + 5, giving 85 and then 0B | 40 = 4B.
    EXPECT_THAT(written([](auto& out) { out.signedMc(-1413); }), ElementsAre(0x85, 0x4B));
    // 100 is hex 64, which already uses the bit 40. A signed value therefore needs a further byte
    // of 00 so as not to read as negative, while the unsigned form fits in one.
    EXPECT_THAT(written([](auto& out) { out.signedMc(100); }), ElementsAre(0xE4, 0x00));
    EXPECT_THAT(written([](auto& out) { out.unsignedMc(100); }), ElementsAre(0x64));
    // Here the units are 16-bit words with 15 bits of value each: 40000 is 32768 + 7232, so the
    // first word is 7232 with the top bit set, and the second is 1.
    EXPECT_THAT(written([](auto& out) { out.ms(40000); }), ElementsAre(0x40, 0x9C, 0x01, 0x00));
}

TEST(DwgBitCodes, KeepEveryBitOfADouble) {
    // The lengths are a two-bit code plus the bytes that differ from the default: none, the low
    // four, the low six, or all eight. 1.001 shares only its top two bytes with 1.
    const std::pair<double, unsigned> patchesOnOne[] = {
        {1, 2}, {1 + 1e-12, 34}, {1.001, 50}, {-0.0, 66}};
    for (const auto& [value, length] : patchesOnOne) {
        BitWriter out;
        out.dd(value, 1);
        EXPECT_EQ(out.position(), length);
        out.bd(value);
        BitReader in(out.data());
        // An ordinary comparison holds -0.0 equal to 0.0 and would miss a lost sign, so the bits
        // are compared.
        EXPECT_TRUE(sameBits(in.dd(1), value));
        EXPECT_TRUE(sameBits(in.bd(), value));
    }
}

TEST(DwgBitCodes, ReferencesMayBeRelative) {
    // The high half of a reference's first byte is its code and the low half the number of bytes
    // that follow. Against 50, code 5 gives 102 as it stands, 6 adds one, 8 subtracts one, A1 10
    // adds 10, C1 10 subtracts 10, and 40 is null.
    const VmBlob bytes{0x52, 0x01, 0x02, 0x60, 0x80, 0xA1, 0x10, 0xC1, 0x10, 0x40};
    BitReader in(bytes);
    for (const std::uint64_t expected : {0x102, 0x51, 0x4F, 0x60, 0x40, 0})
        EXPECT_EQ(in.reference(Handle(0x50)).value(), expected);
    EXPECT_FALSE(in.failed());
    // All ten bytes are used up, so this read yields 0. Only failed() tells that apart from a
    // stored zero.
    EXPECT_EQ(in.bl(), 0U);
    EXPECT_TRUE(in.failed());
}

TEST(DwgBitCodes, ALineIsReadAndWrittenBitForBit) {
    // The first two bytes give the body's length, 50, and the last two are its check value.
    const VmBlob stored{0x32, 0x00, 0x44, 0xD6, 0xC0, 0x40, 0x00, 0x00, 0x4D, 0x25, 0x34,
                        0x21, 0xD8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x81, 0xFE, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x80, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x81, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08,
                        0x20, 0x66, 0x08, 0x08, 0x26, 0xAA, 0x22, 0x00, 0xA6, 0x3F};
    const auto frame = findObjectFrame(stored, 0);
    ASSERT_TRUE(frame && frame->isIntact());

    InArchive in(FileVersion::AC1015, BitReader(frame->body));
    Entity line = makeEntity(EntityKind::Line);
    EntityLinks links;
    // The type code comes before the fields and describeEntity does not handle it, so it is read
    // here and written separately below.
    in.bs(links.code);
    describeEntity(in, line, links, {});
    EXPECT_EQ(line.header.handle, Handle(0x34));
    EXPECT_EQ(line.header.layer, Handle(0x10));
    EXPECT_EQ(links.next, Handle(0x35));
    EXPECT_EQ(links.placement, Placement::ModelSpace);
    EXPECT_THAT(line.as<LineBody>()->start, IsAt(1, 2, 0));
    EXPECT_THAT(line.as<LineBody>()->end, IsAt(3, 4, 0));

    OutArchive out(FileVersion::AC1015);
    out.bs(links.code);
    describeEntity(out, line, links, {});
    EXPECT_THAT(written([&](auto& file) { writeObjectFrame(file, out.data.data()); }),
                ElementsAreArray(stored));
}

/// A text that says that it is right-justified, and that its alignment point is left out.
TEST(DwgBitCodes, AJustifiedTextWithoutItsSecondPointIsJustifiedAboutItsFirst) {
    OutArchive out(FileVersion::AC1015);
    // A set bit marks a field as left out. BF therefore omits every optional field except the
    // horizontal justification, which is why that value follows the text.
    std::uint8_t absent = 0xFF & ~0x40;
    double x = 3, y = 4, thickness = 0, height = 2.5;
    Point3d extrusion = Z_AXIS;
    std::string text = "HH";
    std::int16_t horizontal = 2;
    out.rc(absent);
    out.rd(x, y);
    out.be(extrusion);
    out.bt(thickness);
    out.rd(height);
    out.t(text);
    out.bs(horizontal);

    InArchive in(FileVersion::AC1015, BitReader(out.data.data()));
    TextBody body;
    EntityHeader header;
    describeCompactText(in, body, header);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(body.text, "HH");
    EXPECT_EQ(body.params.horizontal, HorizontalJustification::Right);
    // The alignment point must take the insertion point (3, 4) and not stay at its default.
    EXPECT_THAT(body.params.alignmentPoint, IsAt(3, 4));
}

TEST(DwgFitSpline, FollowsItsTangentsAndIsStraightWithoutThem) {
    // The repeated first point must not produce a span of length zero. One span remains, whose
    // knots run from 0 to the distance 3, with the inner control points at its thirds.
    SplineBody spline{.fitPoints = {{0, 0, 0}, {0, 0, 0}, {3, 0, 0}}};
    interpolateFitPoints(spline);
    EXPECT_THAT(spline.knots, ElementsAre(0, 0, 0, 0, 3, 3, 3, 3));
    EXPECT_THAT(spline.controlPoints,
                ElementsAre(IsAt(0, 0, 0), IsAt(1, 0, 0), IsAt(2, 0, 0), IsAt(3, 0, 0)));

    spline.startTangent = Y_AXIS;
    spline.endTangent = -Y_AXIS;
    // The control points still belong to the straight curve, so they no longer match the new
    // tangents until interpolation runs again. Each inner point then lies a third of the span, 1,
    // from its end: up along Y at the start, and against -Y at the finish.
    EXPECT_FALSE(followsFromFitPoints(spline));
    interpolateFitPoints(spline);
    EXPECT_THAT(spline.controlPoints,
                ElementsAre(IsAt(0, 0, 0), IsAt(0, 1, 0), IsAt(3, 1, 0), IsAt(3, 0, 0)));
    EXPECT_TRUE(followsFromFitPoints(spline));
}

}  // namespace
}  // namespace vexal::test
