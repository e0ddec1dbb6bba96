/*
 * Reads the records that tie a solid together, and answers where a point lies on an edge and which
 * way edges and faces point. readData fills the pointer fields in stored order, with version tests
 * for fields that came or went; gatherChains then turns a first element into a list such as loops
 * or coedges, so those lists are empty until it has run. Directions are relative at each level: a
 * coedge to its edge, an edge to its curve, a face to its surface. A query therefore has to
 * combine the senses on its way.
 */
#include "solids/model/topology.h"

#include "solids/sat/parser.h"

#include <algorithm>

namespace vexal::solids {
namespace {

Sense readSenseOrReport(satParser& parser, std::string_view complaint) {
    const std::string token = parser.readToken();
    const Sense sense = parseSense(token);
    // After a parser failure the token means nothing, so no complaint is made about it.
    if (sense == Sense::Invalid && parser.good())
        reportError(std::string(complaint) + token);
    return sense;
}

}  // namespace

void acis_Point::readData(satParser& parser) {
    position = readPoint(parser);
    // The position goes into the box as read, without the body's transform.
    parser.extendModelBoundingBox(position);
}

void acis_Vertex::readData(satParser& parser) {
    readPointerFields(parser, {&edge, &point});
}

void acis_Edge::readData(satParser& parser) {
    const bool extended = parser.version() >= 500;
    // The vertices are read one at a time because from version 500 a parameter stands behind each
    // of them.
    for (const PointerField* vertex : {&start, &end}) {
        readPointerFields(parser, {vertex});
        if (extended)
            parser.skipDoubles(1);  // its parameter
    }
    readPointerFields(parser, {&coedge, &curve});
    sense = parseSense(parser.readToken());
    if (extended)
        parser.readCountedString();  // convexity
}

bool acis_Edge::hasTwoVertices() const {
    return start && end && start.get() != end.get();
}

EdgeClass acis_Edge::classifyPoint(const aPoint& p) const {
    // The ends are tested before the curve, so a point at a vertex is never reported as Inside.
    // Where both vertices coincide with the point, the answer is AtBothEnds.
    const bool atStart = start && p.isCoincident(start->getPoint());
    const bool atEnd = end && p.isCoincident(end->getPoint());
    if (atStart)
        return atEnd ? EdgeClass::AtBothEnds : EdgeClass::AtStart;
    if (atEnd)
        return EdgeClass::AtEnd;
    if (!curve || !curve->contains(p))
        return EdgeClass::Off;
    // Without two different vertices there is nothing to cut the curve short, so any point on it
    // belongs to the edge.
    if (!hasTwoVertices())
        return EdgeClass::Inside;
    const bool between =
        curve->paramInInterval(curve->getParameterOf(p), curve->getParameterOf(start->getPoint()),
                               curve->getParameterOf(end->getPoint()), sense == Sense::Forward);
    return between ? EdgeClass::Inside : EdgeClass::Off;
}

aPoint acis_Edge::interiorPoint() const {
    if (!curve)
        return originPoint;
    double from = curve->minParam();
    double to = curve->maxParam();
    if (hasTwoVertices()) {
        double first = curve->getParameterOf(start->getPoint());
        double last = curve->getParameterOf(end->getPoint());
        // After the exchange the edge runs from first to last in the direction of the curve.
        if (sense == Sense::Reversed)
            std::swap(first, last);
        // An edge over the seam of a closed curve falls into two pieces, and the midpoint of the
        // longer one is taken. On a range of 0 to 10, an edge from 6 to 1 has pieces 6 to 10 and 0
        // to 1: from becomes 6, to stays 10, and the result is at 8. Plainly averaging 6 and 1
        // would give 3.5, which is off the edge.
        const bool overSeam = curve->isClosed() && first > last;
        const bool longerAfterSeam = last - from > to - first;
        if (!overSeam || longerAfterSeam)
            to = last;
        if (!overSeam || !longerAfterSeam)
            from = first;
    }
    return curve->getPointAt((from + to) / 2).value_or(originPoint);
}

void acis_CoEdge::readData(satParser& parser) {
    readPointerFields(parser, {&next, &previous, &partner, &edge});
    sense = readSenseOrReport(parser, "Bad edge direction enum: ");
    readPointerFields(parser, {&owner, &pcurve});
}

EdgeClass acis_CoEdge::classifyPoint(const aPoint& p) const {
    const EdgeClass onEdge = edge ? edge->classifyPoint(p) : EdgeClass::Off;
    // Only AtStart and AtEnd depend on direction; the other answers hold for both.
    if (sense == Sense::Forward || (onEdge != EdgeClass::AtStart && onEdge != EdgeClass::AtEnd))
        return onEdge;
    return onEdge == EdgeClass::AtStart ? EdgeClass::AtEnd : EdgeClass::AtStart;
}

aVector acis_CoEdge::tangentAt(const aPoint& p) const {
    if (!getCurve())
        return zeroVector;
    const aVector tangent = getCurve()->tangentAt(p);
    // Two reversals cancel out: a coedge against its edge, whose edge runs against its curve,
    // follows the curve's own tangent. The edge can be dereferenced because getCurve is null
    // without one.
    return (sense == Sense::Forward) == (edge->sense == Sense::Forward) ? tangent : -tangent;
}

const acis_Face* acis_CoEdge::getFace() const {
    // The owner may be something other than a loop, in which case the cast gives null.
    const auto* loop = dynamic_cast<const acis_Loop*>(owner.get());
    return loop ? loop->face.get() : nullptr;
}

void acis_Loop::readData(satParser& parser) {
    readPointerFields(parser, {&next, &firstCoEdge, &face});
}

void acis_Loop::gatherChains() {
    acis_Entity::gatherChains();
    coedges = takeChain(firstCoEdge);
}

void acis_Wire::readData(satParser& parser) {
    readPointerFields(parser, {&next, &firstCoEdge, &owner});
    // Older text ends here, and side keeps its initial value of Out.
    if (parser.version() < 107)
        return;
    readPointerFields(parser, {&subshell});
    side = parser.readToken() == "out" ? Side::Out : Side::In;
}

void acis_Wire::gatherChains() {
    acis_Entity::gatherChains();
    coedges = takeChain(firstCoEdge);
}

void acis_Face::readData(satParser& parser) {
    readPointerFields(parser, {&next, &firstLoop, &shell, &subshell, &surface});
    const bool hasWords = parser.version() > 104;
    sense = readSenseOrReport(parser, hasWords ? "Bad face orientation string: "
                                               : "Bad face orientation int: ");
    // These values hold for text without the words, and also give readSides its starting point.
    sides = Sides::Single;
    containment = Containment::OneSided;
    if (hasWords)
        readSides(parser);
}

void acis_Face::readSides(satParser& parser) {
    const std::optional<bool> doubleSided = parseLogical(parser.readToken(), "single", "double");
    // True both for "single" and for a word that is not recognised. Neither is followed by a
    // containment word here, so containment stays OneSided.
    if (doubleSided != true) {
        sides = doubleSided ? Sides::Single : Sides::Invalid;
        return;
    }
    sides = Sides::Double;
    if (const std::optional<bool> inside = parseLogical(parser.readToken(), "out", "in"))
        containment = *inside ? Containment::In : Containment::Out;
    else
        containment = Containment::Invalid;
}

void acis_Face::gatherChains() {
    acis_Entity::gatherChains();
    loops = takeChain(firstLoop);
}

aVector acis_Face::faceNormal(const aPoint& p) const {
    const aVector normal = surface ? surface->normalAt(p) : zeroVector;
    return sense == Sense::Reversed ? -normal : normal;
}

const c_Surface* acis_Face::getGeomSurface() const {
    return surface ? surface->getGeomSurface() : nullptr;
}

bool acis_Face::allLoopsCurveless() const {
    // A face without loops gives true here but false in anyLoopCurveless, as is usual for an empty
    // range.
    return std::ranges::all_of(loops, &acis_Loop::isCurveless);
}

bool acis_Face::anyLoopCurveless() const {
    return std::ranges::any_of(loops, &acis_Loop::isCurveless);
}

void acis_Subshell::readData(satParser& parser) {
    readPointerFields(parser, {&parent, &sibling, &child, &face});
    parser.skipTokens(1);  // wire
}

void acis_Shell::readData(satParser& parser) {
    readPointerFields(parser, {&next, &subshell, &firstFace});
    // The wire stands between the face and the lump, so the fields cannot be read in one call for
    // all versions. In older text firstWire stays null.
    if (parser.version() >= 107)
        readPointerFields(parser, {&firstWire});
    readPointerFields(parser, {&lump});
}

void acis_Shell::gatherChains() {
    acis_Entity::gatherChains();
    faces = takeChain(firstFace);
    wires = takeChain(firstWire);
}

void acis_Lump::readData(satParser& parser) {
    readPointerFields(parser, {&next, &firstShell, &body});
}

void acis_Lump::gatherChains() {
    acis_Entity::gatherChains();
    shells = takeChain(firstShell);
}

void acis_Body::readData(satParser& parser) {
    readPointerFields(parser, {&firstLump, &firstWire, &transform});
}

void acis_Body::gatherChains() {
    acis_Entity::gatherChains();
    // Only the lumps are gathered into a list; firstWire remains a plain pointer field.
    lumps = takeChain(firstLump);
}

}  // namespace vexal::solids
