// When two quantities count as equal. The tolerances are process-wide, and the wireframe renderer
// scales them to each model, so every test that reads them is relative to the model being drawn.
#pragma once

namespace vexal::geometry {

/// All five tolerances as one value. A default one holds the values at load.
struct Tolerances {
    double angle = 0.001;
    double distance = 1e-6;
    double distanceSquared = 0.0002;
    double unit = 1e-6;
    double coincidence = 1e-6;

    static Tolerances current();
    void apply() const;
};

/// For angles, parameters and knots.
inline double BasicAngleTol = Tolerances{}.angle;
inline double BasicDistanceTol = Tolerances{}.distance;
inline double BasicDistanceSquaredTol = Tolerances{}.distanceSquared;
/// For quantities of order one: cosines, normalised parameters.
inline double BasicUnitTol = Tolerances{}.unit;
/// The distance below which two points coincide.
inline double coincTol = Tolerances{}.coincidence;

/// `BasicDistanceTol` for directions and weights. These do not grow with the model, so neither may
/// their tolerance: in a large model it would pass 1, and every unit vector would count as zero.
inline double directionTol() {
    constexpr double LIMIT = Tolerances{}.distance;
    return BasicDistanceTol < LIMIT ? BasicDistanceTol : LIMIT;
}

/// The length itself, or its stand-in when it is too short to build a shape on.
inline double usableLength(double length, double standIn = 1) {
    return length >= BasicDistanceTol ? length : standIn;
}

/// Puts the tolerances back when it goes.
class [[nodiscard]] ScopedTolerances {
public:
    explicit ScopedTolerances(const Tolerances& meanwhile = Tolerances::current()) {
        meanwhile.apply();
    }
    ~ScopedTolerances() { saved_.apply(); }
    ScopedTolerances(const ScopedTolerances&) = delete;
    ScopedTolerances& operator=(const ScopedTolerances&) = delete;

    const Tolerances& saved() const { return saved_; }

private:
    Tolerances saved_ = Tolerances::current();
};

/// Multiplies the three tolerances of distance for as long as the guard lives. A negative factor
/// changes nothing.
ScopedTolerances widenTolerances(double factor);

}  // namespace vexal::geometry
