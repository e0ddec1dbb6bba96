// What the descriptions of entities, table records and objects have in common.
#pragma once

#include "filelayer/database/properties.h"
#include "filelayer/database/view_parameters.h"
#include "filelayer/dwg/bitcoded/tagged_values.h"
#include "filelayer/dwg/bitcoded/type_codes.h"

namespace vexal::dwg::bitcoded {

/// Files hold a lineweight as five bits.
std::uint8_t lineweightToIndex(Lineweight lineweight);
Lineweight lineweightFromIndex(unsigned index);

/// Entities refer to these without a handle.
struct StandardLinetypes {
    Handle byLayer, byBlock, continuous;
};

/// Describes the number of bits before an object's references. It precedes most of what it counts,
/// so writing leaves room for it until the rest is known.
class DataSize {
public:
    void describe(InArchive& ar) { ar.references = ar.data.splitAt(ar.data.rl()); }
    void describe(OutArchive& ar) {
        position_ = ar.data.position();
        ar.data.rl(0);
    }

    /// Puts the references behind the data, when there is no more to write.
    void close(InArchive&) const {}
    void close(OutArchive& ar) const {
        ar.data.patchRl(position_, static_cast<std::uint32_t>(ar.data.position()));
        ar.data.append(ar.references);
    }

private:
    std::uint64_t position_ = 0;
};

/// What follows the type code in every object.
void describeIdentity(auto& ar, Identity& identity, DataSize& size) {
    if (ar.r2000())
        size.describe(ar);
    ar.handle(identity.handle);
    ar.own = identity.handle;
    describeXdata(ar, identity);
}

void describeReactorsAndDictionary(auto& ar, Identity& identity) {
    if (const std::size_t count = ar.blCount(identity.reactors().size()))
        ar.referenceList(Link::SoftPointer, identity.editReactors(), count);
    ar.hardOwner(identity.extensionDictionary);
}

/// The frame of everything that is not an entity, around what `describeBody` describes.
void describeNonEntity(auto& ar, Identity& identity, Handle& owner, auto describeBody) {
    DataSize size;
    describeIdentity(ar, identity, size);
    if (!ar.r2000())
        size.describe(ar);
    ar.softPointer(owner);
    describeReactorsAndDictionary(ar, identity);
    describeBody();
    size.close(ar);
}

void describeUcs(auto& ar, UcsParameters& ucs) {
    ar.bd(ucs.origin, ucs.xAxis, ucs.yAxis, ucs.elevation);
    ar.bs(ucs.orthoView);
}

/// Late AC1012 files hold some records as AC1014 does, and only their length tells.
void describeEitherRelease(OutArchive&, auto& body, auto describe) {
    describe(body);
}

void describeEitherRelease(InArchive& ar, auto& body, auto describe) {
    if (ar.version != FileVersion::AC1012)
        return describe(body);
    const InArchive start = ar;
    const auto fitsExactly = [&](FileVersion version) {
        ar = start;
        ar.version = version;
        body = {};
        describe(body);
        return !ar.failed() && ar.data.bitsLeft() == 0;
    };
    // When neither does, the file's own version is believed.
    if (!fitsExactly(FileVersion::AC1012) && !fitsExactly(FileVersion::AC1014))
        fitsExactly(FileVersion::AC1012);
}

}  // namespace vexal::dwg::bitcoded
