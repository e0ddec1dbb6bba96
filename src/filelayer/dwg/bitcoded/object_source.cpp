/*
 * Hands out stored objects by position or by handle, and keeps track of whether any of them turned
 * out missing or damaged. `at` locates the frame and reads the type code but does not check the
 * contents; that is left to `verify`, which also charges the length to a byte budget. Both
 * failures set `incomplete_`, which is not reset here.
 */
#include "filelayer/dwg/bitcoded/object_source.h"

namespace vexal::dwg::bitcoded {
namespace {

/// A sound file is read at most twice over. Only objects that overlap can add up to more, and they
/// could otherwise make a small file stand for a huge one.
constexpr std::uint64_t MAX_PASSES = 4;

}  // namespace

// The budget is a multiple of the object section's size: a section of 1,000,000 bytes allows
// 4,000,000 bytes to be verified.
ObjectSource::ObjectSource(const Sections& sections, FileVersion version)
    : sections_(sections), version_(version), taken_(sections.places.size()),
      bytesAllowed_(MAX_PASSES * sections.objects.size()) {}

std::optional<StoredObject> ObjectSource::at(std::size_t position) {
    const ObjectPlace& place = sections_.places[position];
    // A place already taken or without a handle gives nothing and does not count as damage, unlike
    // a frame that cannot be found.
    if (taken_[position] || !place.handle)
        return std::nullopt;
    const auto frame = findObjectFrame(sections_.objects, place.address);
    if (!frame) {
        incomplete_ = true;
        return std::nullopt;
    }
    const auto code = static_cast<TypeCode>(BitReader(frame->body).bs());
    return StoredObject{position, place.handle, code, *frame};
}

std::optional<StoredObject> ObjectSource::find(Handle handle) {
    const std::vector<ObjectPlace>& places = sections_.places;
    std::size_t position = likelyNext_;
    // Objects asked for in handle order are found at once. Otherwise a binary search follows,
    // which needs the places sorted by handle.
    if (position >= size() || places[position].handle != handle) {
        const auto found = std::ranges::lower_bound(places, handle, {}, &ObjectPlace::handle);
        if (found == places.end() || found->handle != handle)
            return std::nullopt;
        position = static_cast<std::size_t>(found - places.begin());
    }
    likelyNext_ = position + 1;
    return at(position);
}

// Stops at the first damage, and at once if some is already known. Each object checked uses up
// budget.
bool ObjectSource::findDamage() {
    for (std::size_t position = 0; position < size() && !incomplete_; ++position)
        if (const auto object = at(position))
            verify(*object);
    return incomplete_;
}

bool ObjectSource::verify(const StoredObject& object) {
    const std::size_t length = object.frame.bytes.size();
    const bool allowed = length <= bytesAllowed_;
    if (allowed)
        bytesAllowed_ -= length;
    // An object beyond the budget is treated as damaged without its contents being checked. Either
    // way its place is marked as taken, so `at` does not offer it again.
    if (allowed && object.frame.isIntact())
        return true;
    taken_[object.position] = incomplete_ = true;
    return false;
}

}  // namespace vexal::dwg::bitcoded
