// Reads SAT text into a boundary-representation model: the header, then record after record, and
// at last the pointers that named records still to come. It owns all that it reads.
#pragma once

#include "geometry/bounding_box.h"
#include "solids/sat/diagnostics.h"
#include "solids/sat/fields.h"
#include "solids/sat/ref_manager.h"
#include "solids/sat/token_reader.h"

#include <cstdint>
#include <map>

namespace vexal::solids {

class acis_Body;
class acis_Curve;
class acis_Entity;

enum class ParseResult {
    BadStream = 0,
    UnsupportedVersion = 1,
    BadHeader = 2,
    NoBody = 3,
    Success = 4,
};

class satParser : public SatTokenReader {
public:
    explicit satParser(std::streambuf* text);
    ~satParser();

    ParseResult parse();

    int version() const { return version_; }
    /// The one read last comes first.
    const std::vector<acis_Body*>& bodies() const { return bodies_; }
    acis_Entity* getEntity(std::int64_t recordNumber) const;
    /// The box of the model's vertices; [-1, 1] on every axis when it has none.
    aBoundingBox getModelBoundingBox() const { return modelBox_.value_or(aBoundingBox()); }

    // For entities and subtypes, while they read their fields.

    std::int64_t currentRecordNumber() const { return recordNumber_; }
    void extendModelBoundingBox(const aPoint& p);
    void addPendingReference(int recordNumber, acis_Entity& entity, int fieldId);
    /// Reports the error and gives up the rest of the record.
    void syntaxError(std::string_view message);

    /// Reads from an opening brace to its closing one. Null for a kind that we do not know.
    const acis_SubtypeData* readSubtype();
    /// Reads a kind word and the curve's fields. Null for "null_curve" and for unknown kinds.
    std::unique_ptr<acis_Curve> restoreCurve();

    void skipToEndOfEntity();
    void skipCurve();
    void skipSurface();
    void skipPCurve();
    void skipLaw();
    void skipPointList();

private:
    struct PendingReference {
        int recordNumber;
        acis_Entity* entity;
        int fieldId;
    };

    ParseResult readHeader();
    bool readEntity();
    void readRecord(std::string_view typeWord);
    void readTerminator();
    void dumpTables() const;
    void resolvePendingReferences();
    const acis_SubtypeData* parseSubtype();
    void skipToSubtypeEnd();
    void endRecord();

    int version_ = 0;
    // As the header states them. Nothing relies on either.
    int recordCount_ = 0;
    int historyFlag_ = 0;
    std::int64_t recordNumber_ = 0;
    bool terminatorRead_ = false;
    int subtypeDepth_ = 0;
    RefMgr subtypes_;
    /// A record that another has replaced in the table lives on here, for what points to it.
    std::vector<std::unique_ptr<acis_Entity>> entities_;
    std::map<std::int64_t, acis_Entity*> table_;
    std::vector<PendingReference> pending_;
    std::vector<acis_Body*> bodies_;
    std::optional<aBoundingBox> modelBox_;
};

}  // namespace vexal::solids
