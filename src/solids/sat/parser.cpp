/*
 * Reads a SAT text into entities in one pass and links them afterwards. `parse` checks the header,
 * then reads record after record; each is built by a factory, kept in `entities_` and entered in
 * `table_` under its number. References to other records wait in a list until all records are in.
 * Damage stays within its record: the parser skips to the closing '#', and `terminatorRead_` tells
 * the levels still at work that the record is over. Reading stalls from then on until `resume` is
 * called.
 */
#include "solids/sat/parser.h"

#include "solids/model/topology.h"
#include "solids/sat/factories.h"
#include "solids/sat/law.h"

#include <algorithm>
#include <sstream>

namespace vexal::solids {
namespace {

constexpr int OLDEST_VERSION = 103;
constexpr int NEWEST_VERSION = 600;
constexpr double READING_COINC_TOL = 0.007;

/// Blends of blends nest a dozen deep. Laws nest only by way of subtypes, so this bounds them too.
constexpr int MAX_SUBTYPE_DEPTH = 64;

}  // namespace

satParser::satParser(std::streambuf* text) : SatTokenReader(text) {}

satParser::~satParser() = default;

ParseResult satParser::parse() {
    const ParseResult header = readHeader();
    aPoint::setCoincTol(READING_COINC_TOL);
    if (header != ParseResult::Success)
        return header;

    while (readEntity()) {
    }
    // This waits for the last record because a reference may point forward, and comes before
    // `gatherChains` so that the pointers are set by then.
    resolvePendingReferences();
    // Backwards, so that a record has its members rather than one that it replaced.
    for (auto entity = entities_.rbegin(); entity != entities_.rend(); ++entity)
        (*entity)->gatherChains();
    // The last body of the text comes first from here on.
    std::ranges::reverse(bodies_);
    if (diagnostics.dumpTable)
        dumpTables();
    return bodies_.empty() ? ParseResult::NoBody : ParseResult::Success;
}

ParseResult satParser::readHeader() {
    if (!good())
        return ParseResult::BadStream;
    version_ = readInt();
    if (version_ < OLDEST_VERSION || version_ > NEWEST_VERSION)
        return ParseResult::UnsupportedVersion;

    recordCount_ = readInt();
    readInt();  // the count of entities
    historyFlag_ = readInt();
    // Older headers lack these fields, and reading them there would eat into the first record.
    if (version_ >= 200) {
        for (int i = 0; i < 3; ++i)
            readCountedString();  // product, its version, date
        skipDoubles(3);           // unit scale and two resolutions
    }
    return good() ? ParseResult::Success : ParseResult::BadHeader;
}

bool satParser::readEntity() {
    terminatorRead_ = false;
    resume();
    Reference tag = readReference();
    // The number before a record is optional. A record marked 7 gets that number, and an unmarked
    // one after it gets 8.
    if (tag.mark == '-') {
        recordNumber_ = tag.number;
        tag = readReference();
    }
    if (hasEnded() || tag.word == "End-of-ACIS-data" || tag.word == "Begin-of-ACIS-History-Data")
        return false;
    if (tag.mark != 0) {
        syntaxError("Bad tag");
        // A bad record does not end the reading: true means that the next one is to be tried.
        return true;
    }

    readRecord(tag.word);
    ++recordNumber_;
    return true;
}

void satParser::readRecord(std::string_view typeWord) {
    for (const auto factory : {readTopologyEntity, readGeometricEntity, readAttribute}) {
        if (std::unique_ptr<acis_Entity> entity = factory(*this, typeWord)) {
            acis_Entity* stored = entities_.emplace_back(std::move(entity)).get();
            // When a number occurs twice the later record takes its place in the table, while the
            // earlier one stays alive in `entities_`. The raw pointer stays valid as the list
            // grows, since the list holds owning pointers and not the entities themselves.
            table_[recordNumber_] = stored;
            if (auto* body = dynamic_cast<acis_Body*>(stored))
                bodies_.push_back(body);
            readTerminator();
            return;
        }
    }
    reportWarning({"Passing over the unknown record ", typeWord});
    skipToEndOfEntity();
}

void satParser::readTerminator() {
    // Skipping may already have consumed the '#', and a second search would report an error in the
    // next record.
    if (terminatorRead_)
        return;
    resume();
    if (peekCharacter() == '#')
        readCharacter();
    else
        syntaxError("Expected '#'");
}

void satParser::dumpTables() const {
    std::ostringstream subtypes;
    subtypes_.print(subtypes);
    diagnostics.dumpTable("RefMgr.txt", subtypes.str());

    std::ostringstream records;
    for (const int number : {version_, recordCount_, historyFlag_})
        records << std::to_string(number) << ' ';
    for (const auto& entry : table_)
        entry.second->print(records << '\n');
    diagnostics.dumpTable("Tables.txt", records.str() + '\n');
}

acis_Entity* satParser::getEntity(std::int64_t recordNumber) const {
    const auto found = table_.find(recordNumber);
    return found == table_.end() ? nullptr : found->second;
}

void satParser::extendModelBoundingBox(const aPoint& p) {
    // The first point makes the box, so that it does not start from the origin.
    modelBox_ = modelBox_.value_or(aBoundingBox(p)).extend(p);
}

void satParser::addPendingReference(int recordNumber, acis_Entity& entity, int fieldId) {
    // A negative number refers to no record, and the field is left as it is.
    if (recordNumber >= 0)
        pending_.push_back({recordNumber, &entity, fieldId});
}

void satParser::resolvePendingReferences() {
    // A number without a record hands null to `setPointerField`.
    for (const PendingReference& reference : pending_)
        reference.entity->setPointerField(reference.fieldId, getEntity(reference.recordNumber));
    pending_.clear();
}

void satParser::syntaxError(std::string_view message) {
    reportError("Syntax error at sequence number " + std::to_string(recordNumber_) + ": " +
                std::string(message));
    skipToEndOfEntity();
}

const acis_SubtypeData* satParser::readSubtype() {
    if (!good())
        return nullptr;
    if (peekCharacter() != '{') {
        syntaxError("Expected '{'");
        return nullptr;
    }
    readCharacter();
    return parseSubtype();
}

const acis_SubtypeData* satParser::parseSubtype() {
    // Nested subtypes recurse through their readers and through both skipping methods, so this
    // bounds the call stack. Returning before the increment keeps the depth balanced.
    if (subtypeDepth_ == MAX_SUBTYPE_DEPTH) {
        abandon();
        return nullptr;
    }
    ++subtypeDepth_;
    const acis_SubtypeData* subtype = nullptr;
    if (const std::string name = readToken(); name == "ref") {
        subtype = subtypes_.get(readInt(-1));
    } else {
        // The number is reserved before the contents are read, so that subtypes are numbered in
        // the order of their opening braces: the outer one comes before those nested in it.
        const std::size_t number = subtypes_.reserve();
        subtype = subtypes_.set(number, newSubtype(*this, name));
    }
    // Takes whatever the reader left over, together with the closing brace, after a "ref" as well.
    skipToSubtypeEnd();
    --subtypeDepth_;
    return subtype;
}

// Both ways of skipping still parse the subtypes that they pass: a later "ref" counts them.

void satParser::skipToSubtypeEnd() {
    while (!terminatorRead_ && !hasEnded()) {
        resume();
        const std::string word = readToken();
        if (word == "}")
            return;
        if (word == "{")
            parseSubtype();
        else if (word == "#")
            endRecord();
    }
}

void satParser::skipToEndOfEntity() {
    while (!terminatorRead_) {
        resume();
        const std::optional<char> c = readCharacter();
        // The end of the text also counts as the end of the record, as the loop would not stop
        // otherwise.
        if (!c)
            reportError("Unexpected EOF in satParser::skipToEndOfEntity");
        if (!c || c == '#')
            endRecord();
        else if (c == '{')
            parseSubtype();
    }
}

/// Whatever is still reading this record's fields must not eat into the next.
void satParser::endRecord() {
    terminatorRead_ = true;
    stall();
}

std::unique_ptr<acis_Curve> satParser::restoreCurve() {
    // An unknown kind gives null with nothing but its word consumed.
    std::unique_ptr<acis_Curve> curve = newCurve(readToken());
    if (curve)
        curve->readData(*this);
    return curve;
}

void satParser::skipCurve() {
    // The length of a curve depends on its kind, so it is built in full and then dropped.
    restoreCurve();
}

void satParser::skipSurface() {
    if (const std::unique_ptr<acis_Surface> surface = newSurface(readToken()))
        surface->readData(*this);
}

void satParser::skipPCurve() {
    acis_PCurve().readData(*this);
}

void satParser::skipLaw() {
    acis_Law::readData(*this);
}

void satParser::skipPointList() {
    // Three numbers for each point, multiplied in 64 bits so that a large count cannot overflow.
    skipDoubles(3LL * readInt());
}

}  // namespace vexal::solids
