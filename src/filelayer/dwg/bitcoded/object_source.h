// The objects of a file that is being read. Each is handed out once, which is what ends every
// cycle among the references that lead from one to the next.
#pragma once

#include "filelayer/dwg/bitcoded/archive.h"
#include "filelayer/dwg/bitcoded/container.h"
#include "filelayer/dwg/bitcoded/type_codes.h"

namespace vexal::dwg::bitcoded {

struct StoredObject {
    std::size_t position = 0;  ///< in the map
    Handle handle;
    TypeCode code{};
    ObjectFrame frame;
};

class ObjectSource {
public:
    ObjectSource(const Sections& sections, FileVersion version);

    std::size_t size() const { return sections_.places.size(); }

    /// Nothing when there is no such object, or no longer. Its code has not been verified yet.
    std::optional<StoredObject> at(std::size_t position);
    std::optional<StoredObject> find(Handle handle);

    /// Passes what follows the object's code to `describe`, and leaves it to be found again. False
    /// when it is damaged.
    template <typename Describe>
    bool inspect(const StoredObject& object, Describe describe) {
        if (!verify(object))
            return false;
        InArchive ar(version_, BitReader(object.frame.body));
        ar.data.bs();
        describe(ar);
        const bool sound = !ar.failed() && ar.own == object.handle;
        incomplete_ |= !sound || ar.incomplete;
        return sound;
    }

    /// The same, for good.
    template <typename Describe>
    bool take(const StoredObject& object, Describe describe) {
        taken_[object.position] = true;
        return inspect(object, describe);
    }

    /// Whether any object was damaged, be it one that nobody has asked for.
    bool findDamage();

private:
    bool verify(const StoredObject& object);

    const Sections& sections_;
    FileVersion version_;
    std::vector<bool> taken_;
    std::size_t likelyNext_ = 0;
    std::uint64_t bytesAllowed_;
    bool incomplete_ = false;
};

}  // namespace vexal::dwg::bitcoded
