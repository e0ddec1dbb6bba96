// The root solvers, on worked examples and on polynomials built from known roots.
#include "geometry/random_shapes.h"
#include "geometry/roots.h"

namespace vexal::test {
namespace {

using Coefficients = std::vector<double>;

// FieldsAre unpacks a root into its two fields, so both must match: the value to within 1e-7 and
// the multiplicity exactly. A double root reported as a single one fails even when its value is
// right.
auto IsRoot(double value, int multiplicity = 1) {
    return ::testing::FieldsAre(DoubleNear(value, 1e-7), multiplicity);
}

// Coefficients run from the constant term upwards, so p[i] belongs to x to the power i. Each root
// multiplies the polynomial by (x - root): the inserted 0 shifts all powers up by one, then root
// times the old polynomial is subtracted. The loop must run upwards so that p[i + 1] is still
// unchanged when read. Roots 2 and 3 take {1} to {-2, 1} and then to {6, -5, 1}. The last entry
// stays equal to leading.
Coefficients withRoots(const std::vector<double>& roots, double leading = 1) {
    Coefficients p{leading};
    for (const double root : roots) {
        p.insert(p.begin(), 0);
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            p[i] -= root * p[i + 1];
    }
    return p;
}

// Arguments start at the square term, the reverse of solvePolynomial. A zero square term leaves a
// linear equation, here 2x - 4 = 0. With both upper terms zero there is nothing to solve for,
// whatever the constant is, NaN included.
TEST(Roots, OfQuadratics) {
    EXPECT_THAT(solveQuadratic(1, -3, 2).roots, ElementsAre(IsRoot(1), IsRoot(2)));
    EXPECT_THAT(solveQuadratic(1, 2, 1).roots, ElementsAre(IsRoot(-1, 2)));
    EXPECT_THAT(solveQuadratic(0, 2, -4).roots, ElementsAre(IsRoot(2)));
    EXPECT_EQ(solveQuadratic(1, 0, 1).failure, Solution::NO_REAL_ROOT);
    for (const double c : {5.0, 0.0, std::nan("")})
        EXPECT_EQ(solveQuadratic(0, 0, c).failure, Solution::DEGENERATE);
}

// Small coefficients alone must not count as zero. In the second case the discriminant is 1e-10 -
// 4e-7, tiny as a number but clearly negative beside its own terms.
TEST(Roots, OfQuadraticsDoNotDependOnScale) {
    EXPECT_EQ(solveQuadratic(1e-9, 0, 1e-9).failure, Solution::NO_REAL_ROOT);
    EXPECT_EQ(solveQuadratic(1e-7, 1e-5, 1).failure, Solution::NO_REAL_ROOT);
    EXPECT_THAT(solveQuadratic(1, 0, -1e8).roots, ElementsAre(IsRoot(-1e4), IsRoot(1e4)));
}

// Roots come back in ascending order, a repeated one as a single entry, and complex pairs are left
// out: x + x^2 + x^4 has four roots but only two real ones. For x^3 - 2x + 2, a Newton step from 0
// leads to 1 and the next one back to 0.
TEST(Roots, OfPolynomialsWithTheirMultiplicities) {
    EXPECT_THAT(solvePolynomial(Coefficients{0, -1, 0, 1}).roots,
                ElementsAre(IsRoot(-1), IsRoot(0), IsRoot(1)));
    EXPECT_THAT(solvePolynomial(Coefficients{0, 1, 1, 0, 1}).roots,
                ElementsAre(IsRoot(-0.6823278038), IsRoot(0)));
    EXPECT_THAT(solvePolynomial(withRoots({1, 1, -2})).roots,
                ElementsAre(IsRoot(-2), IsRoot(1, 2)));
    EXPECT_THAT(solvePolynomial(withRoots({0, 0, 3, 3, 3})).roots,
                ElementsAre(IsRoot(0, 2), IsRoot(3, 3)));
    // Newton's method alone goes round in circles on this one.
    EXPECT_THAT(solvePolynomial(Coefficients{2, -2, 0, 1}).roots,
                ElementsAre(IsRoot(-1.769292354)));

    // The parentheses matter: they make 22 coefficients equal to 1, hence degree 21, where braces
    // would make the two coefficients 22 and 1.
    EXPECT_EQ(solvePolynomial(Coefficients(22, 1)).failure, Solution::DEGREE_TOO_HIGH);
    for (const Coefficients& p : {Coefficients{}, {1e-9, 1e-9}, {1, 1e-9}, {1, HUGE_VAL, 1}})
        EXPECT_EQ(solvePolynomial(p).failure, Solution::DEGENERATE);
}

// Dropping 1e-9 also drops the second root, which lies near -1e9. Each take() empties the buffer,
// so the last check sees the output of the second solve alone.
TEST(Roots, ASmallLeadingCoefficientIsReportedAndATinyOneDropped) {
    Overheard output(std::cout);
    EXPECT_THAT(solvePolynomial(Coefficients{-1, 1, 1e-9}).roots, ElementsAre(IsRoot(1)));
    EXPECT_EQ(output.take(), "");
    EXPECT_THAT(solvePolynomial(Coefficients{-1, 0.0005}).roots, ElementsAre(IsRoot(2000)));
    EXPECT_EQ(output.take(), "c[0] = -1.000000\nc[1] = 0.000500\n");
}

// Up to eight roots are built in ascending order, at least 0.3 apart, so they are all simple and
// can be compared by index. The size is asserted first because the loop indexes the solution by
// the number of expected roots.
TEST(Roots, AllRootsOfRandomPolynomialsAreFoundInOrder) {
    Dice dice;
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<double> roots{dice.between(-10, 0)};
        for (int more = dice.upTo(0, 7); more > 0; --more)
            roots.push_back(roots.back() + dice.between(0.3, 3));
        const Solution solution = solvePolynomial(withRoots(roots, dice.between(0.1, 10)));
        ASSERT_THAT(solution.roots, SizeIs(roots.size())) << trial;
        for (std::size_t i = 0; i < roots.size(); ++i)
            ASSERT_NEAR(solution.roots[i].value, roots[i], 1e-5) << trial;
    }
}

// The unknown is the tangent of half the angle: t^2 - 1 = 0 gives t = 1 and -1, hence plus and
// minus a quarter turn. When the square term is zero, Pi joins the roots, as the angle whose half
// tangent is infinite.
TEST(Roots, AsAngles) {
    EXPECT_THAT(solveAngleQuadratic(1, 0, -1).roots,
                ElementsAre(IsRoot(-PiOver2), IsRoot(PiOver2)));
    EXPECT_THAT(solveAngleQuadratic(0, 1, 0).roots, ElementsAre(IsRoot(0), IsRoot(Pi)));
    EXPECT_THAT(solveAngleQuadratic(1, 0, 1).roots, IsEmpty());
    EXPECT_EQ(solveAngleQuadratic(0, 0, 1).failure, -4);
    EXPECT_EQ(solveAngleQuadratic(1, 0, 0).failure, -8);
    EXPECT_EQ(solveAngleQuadratic(0, 0, 0).failure, -3);
}

// The angles start at -3 or later and end at 2.9 or earlier, since three steps add at most 3.9 to
// -1. They stay inside (-Pi, Pi), where the tangent of the half angle is finite. The leading 1e3
// scales the coefficients without moving the roots.
TEST(Roots, AllAnglesOfRandomQuarticsAreFound) {
    Dice dice;
    for (int trial = 0; trial < 1000; ++trial) {
        std::vector<double> angles{dice.between(-3, -1)};
        while (angles.size() < 4)
            angles.push_back(angles.back() + dice.between(0.2, 1.3));
        std::vector<double> tangents;
        for (const double angle : angles)
            tangents.push_back(std::tan(angle / 2));
        const Coefficients c = withRoots(tangents, 1e3);
        ASSERT_THAT(solveAngleQuartic({c[0], c[1], c[2], c[3], c[4]}).roots,
                    UnorderedElementsAre(IsRoot(angles[0]), IsRoot(angles[1]), IsRoot(angles[2]),
                                         IsRoot(angles[3])));
    }
}

}  // namespace
}  // namespace vexal::test
