/*
 * Loads a small square drawing into a view and follows the draw context that the view hangs on the
 * drawing record. Loading creates the context, and closing or destroying the view removes it.
 * Drawing goes to a memory context, whose pixels are not looked at.
 */
#include "fixture.h"

#include "filelayer/database/drawing_files.h"
#include "interface/callbacks.h"
#include "interface/drawing_view.h"

namespace vexal::test {
namespace {

class DrawingView : public LibraryTest {
protected:
    RenderReferences references;
    // Declared after the references, so they are taken before the drawing is opened and given back
    // after it is destroyed.
    std::unique_ptr<DrawingRecord> square =
        openDrawing(write("square.dxf", dxfOf(dxfLine(0, 0, 10, 10))));
    std::unique_ptr<platform::DeviceContext> nowhere = platform::createMemoryContext();
};

TEST_F(DrawingView, DrawsOnlyBetweenLoadingAndClosing) {
    {
        CDrawingView view;
        EXPECT_FALSE(view.Draw(*nowhere) || view.GetExtentsBox());
        ASSERT_TRUE(view.Load(*square));
        view.FitToSize(200, 100);
        EXPECT_TRUE(view.Draw(*nowhere));
        view.Close();
        EXPECT_FALSE(view.Draw(*nowhere) || square->drawContext);
        // Left open on purpose: the check after the scope shows that the destructor closes too.
        ASSERT_TRUE(view.Load(*square));
    }
    EXPECT_FALSE(square->drawContext);
}

TEST_F(DrawingView, WidensTheExtentsToEachOutputItIsFittedTo) {
    CDrawingView view;
    ASSERT_TRUE(view.Load(*square));
    for (const int width : {200, 400}) {
        view.FitToSize(width, 100);
        ASSERT_TRUE(view.Draw(*nowhere));
        // The square is 10 units high, and a zoom of 0.95 widens that to 10.53. At 200 by 100 the
        // width is twice the height, 20 / 0.95; at 400 it is 40 / 0.95, so the second fit must not
        // build on the first.
        EXPECT_NEAR(square->drawContext->appliedView.height, 10 / 0.95, 1e-6);
        EXPECT_NEAR(square->drawContext->appliedView.width, width / 10 / 0.95, 1e-6);
    }
}

TEST_F(DrawingView, RefusesADrawingOfWhichNothingShows) {
    // A negative colour turns a layer off, and the only line lies on this one.
    square->layers[0].color = -7;
    CDrawingView view;
    EXPECT_FALSE(view.Load(*square) || square->drawContext);
}

}  // namespace
}  // namespace vexal::test
