// Each allocation of each drawer fails in turn. No exception may leave a drawer, and the host is
// told, with the number that stands for what the memory was for.

#include "entities/hatch/hatch.h"
#include "entities/image/image.h"
#include "entities/leader/leader.h"
#include "entities/leader/tolerance.h"
#include "entities/multiline.h"
#include "entities/polyline/polyline.h"
#include "entities/proxy/proxy_graphics.h"
#include "entities/text/font_file.h"
#include "entities/text/mtext.h"
#include "entities/text/shapes.h"
#include "entities/text/text.h"
#include "entities/text/text_fixture.h"

#include <cstdlib>
#include <set>

namespace {

/// The allocation that counts this down to 0 fails.
int countdown = 0;

// At least one byte is asked for, since malloc(0) may return null, which would pass for a failure.
void* allocate(std::size_t size) {
    return std::malloc(std::max<std::size_t>(size, 1));
}

}  // namespace

// A countdown of 0 means that no allocation is due to fail. With 3, two calls succeed, the third
// throws and leaves 0 behind, and those after it succeed again, so setting it once causes at most
// one failure.
void* operator new(std::size_t size) {
    void* memory = countdown > 0 && --countdown == 0 ? nullptr : allocate(size);
    return memory ? memory : throw std::bad_alloc();
}

// clang-format off
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
// clang-format on

namespace vexal::test {
namespace {

using testing::ElementsAre;
using P = Point3d;

/// On a sheet with a window, where every plane of a drawer's own takes memory. The host takes none.
class OutOfMemory : public TextTest {
protected:
    // The second viewport is a copy of the first. The polygon callback and the hook capture
    // nothing, so they leave what they learn in static members. The last code reported decides
    // what told holds.
    OutOfMemory() {
        DrawContext& context = canvas.context();
        context.viewports.push_back(context.viewports.front());
        context.layoutMode = context.paperSpacePass = true;
        setLineToCallback([](int, int, void*) {});
        setPolygonCallback([](IndexRange, const DevicePoint*, void*) { ++faces; });
        kit().errorHook = [](FailureCode code) { told = code == FailureCode::Memory; };
    }

    // A test that ends early may leave the countdown set. This body runs before the members and
    // the base are destroyed, so their teardown can allocate.
    ~OutOfMemory() override { countdown = 0; }

    /// The numbers that the host hears of, in ascending order; 0 is a failure without one.
    template <typename Work>
    static std::set<int> errorsOf(const Work& work) {
        work();  // for what is loaded only once
        std::set<int> errors;
        // Each round lets one more allocation through before the failure. If the work allocates
        // three times, rounds 1 to 3 bring the countdown to 0, and round 4 leaves it at 1, which
        // ends the loop.
        for (int failing = 1;; ++failing) {
            setErrorNumber(Error::None);
            told = false;
            countdown = failing;
            work();
            // The countdown goes back to 0 first, because the expectation and the set below
            // allocate memory themselves.
            if (std::exchange(countdown, 0) != 0)
                return errors;
            EXPECT_TRUE(told) << "allocation " << failing;
            errors.insert(static_cast<int>(getErrorNumber()));
        }
    }

    template <typename Body>
    std::set<int> errorsOf(bool (*draw)(const EntityContext&, const Body&), const Body& body) {
        return errorsOf([&] { draw(canvas.entity(), body); });
    }

    static inline bool told = false;
    static inline int faces = 0;
};

TEST_F(OutOfMemory, InTextsAndFonts) {
    const TextBody text{.params = {.height = 10}};
    EXPECT_THAT(errorsOf([&] { drawText(canvas.entity(), text, "A"); }), ElementsAre(258));
    EXPECT_THAT(errorsOf(drawMtext, MtextBody{.text = "A \\SB/C;"}), ElementsAre(259, 260));

    const auto indexError = [](const std::string& file) {
        // The blob is made before the countdown is set, so that the first allocation of the reader
        // is the one that fails. A font that is read all the same gives 0, which matches neither
        // expected number.
        VmBlob bytes = createVmBlob(file);
        countdown = 1;
        return readFontFile(std::move(bytes)) ? 0 : static_cast<int>(getErrorNumber());
    };
    EXPECT_EQ(indexError(shapeFont(plainShapes())), 267);
    EXPECT_EQ(indexError(bigFont(bigShapes())), 270);

    countdown = 1;
    EXPECT_EQ(loadFont(drawing(), "a font not yet loaded", MAIN_FONTS, nullptr), nullptr);
    EXPECT_EQ(getErrorNumber(), Error::AllocShapeFile);
}

TEST_F(OutOfMemory, InShapes) {
    ShapeBody shape;
    LinetypeDash dash;
    shape.style = dash.style = style().handle;
    EXPECT_THAT(errorsOf(drawShape, shape), ElementsAre(239));
    EXPECT_THAT(errorsOf([&] { drawLinetypeElement(canvas.line(), {dash}); }), ElementsAre(276));
}

TEST_F(OutOfMemory, InAnnotations) {
    LeaderBody leader{.vertices = {{0, 0}, {20, 0}, {30, 10}, {40, 30}}};
    leader.pathType = LeaderPath::Spline;
    EXPECT_THAT(errorsOf(drawLeader, leader), ElementsAre(28, 29));
    // The 0 comes from allocations whose failure is reported without a number.
    EXPECT_THAT(errorsOf(drawTolerance, ToleranceBody{.text = "A%%vB"}), ElementsAre(0, 259));

    ImageBody image{.size = {4, 2}};
    image.imageDef = addObject(drawing(), ImageDefBody{});
    EXPECT_THAT(errorsOf(drawImage, image), ElementsAre(0));
}

TEST_F(OutOfMemory, InPolylinesMeshesAndMultilines) {
    LwpolylineBody light;
    light.vertices = {{{0, 0}}, {{9, 0}}};
    EXPECT_THAT(errorsOf(drawLwpolyline, light), ElementsAre(241));

    const EntityList vertices(4, makeEntity(EntityKind::Vertex, VertexBody{}));
    PolylineBody mesh;
    mesh.flags = PolylineFlag::PolygonMesh;
    mesh.mCount = mesh.nCount = 2;
    EXPECT_THAT(errorsOf([&] {
                    // The drawer moves the cursor on, so each run of the work needs a new one at
                    // the first vertex.
                    EntityCursor cursor{&vertices, 0};
                    drawPolyline(canvas.entity(), mesh, cursor);
                }),
                ElementsAre(264));

    MlineBody multiline{.vertices = {{{0, 0}, X_AXIS, Y_AXIS}, {{20, 0}, X_AXIS, Y_AXIS}}};
    for (MlineVertex& vertex : multiline.vertices)
        vertex.elements = {{{1, 0}}, {{-1, 0}}};
    multiline.style = addObject(
        drawing(), MlineStyleRecord{.flags = {MlineStyleFlag::Fill, MlineStyleFlag::EndOuterArc}});
    EXPECT_THAT(errorsOf(drawMline, multiline), ElementsAre(247, 248, 257));
}

TEST_F(OutOfMemory, InProxyGraphics) {
    const auto errorsOfCommand = [&](std::int32_t type, const auto&... fields) {
        VmBlob stream(8);
        // The size counts its own four bytes, the four of the type and the fields. The stream is
        // built outside the work, so that its allocations are not among those that fail.
        writeBlobValue(stream, std::array{static_cast<int>((8 + ... + sizeof fields)), type});
        (writeBlobValue(stream, fields), ...);
        return errorsOf([&] { drawProxyGraphics(canvas.entity(), stream); });
    };
    EXPECT_THAT(errorsOfCommand(8, 1, 2, P{}, P{1, 0}, 0x40, 1), ElementsAre(250, 251, 255));
    EXPECT_THAT(errorsOfCommand(9, 2, P{}, P{1, 0}, 3, 2, 0, 1, 0x40, 1, 1),
                ElementsAre(252, 253, 254, 255));
}

// The two squares are nested, with half sides of 10 and 5. With memory enough, only the outer one
// is filled, as a single face. When the sorting fails, both loops stay, and the fill is the ring
// between them, in four faces.
TEST_F(OutOfMemory, AHatchWhoseIslandsCannotBeSortedOutKeepsThemAll) {
    HatchBody hatch{.solidFill = true, .style = HatchStyle::Ignore};
    for (const double size : {10, 5}) {
        HatchLoop& loop = hatch.loops.emplace_back();
        for (const Point2d corner : Box2d{{-size, -size}, {size, size}}.corners())
            loop.vertices.push_back({corner});
    }
    // Other allocations fail as well without giving a ring, so one round that draws it is enough.
    bool drewRing = false;
    const auto draw = [&] {
        faces = 0;
        if (drawHatch(canvas.entity(), hatch) && faces == 4)
            drewRing = true;
    };
    draw();
    EXPECT_EQ(faces, 1);
    EXPECT_THAT(errorsOf(draw), ElementsAre(0));
    EXPECT_TRUE(drewRing);
}

}  // namespace
}  // namespace vexal::test
