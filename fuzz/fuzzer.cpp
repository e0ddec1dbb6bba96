// What libFuzzer calls. One program serves all targets: vexal-fuzz --target=NAME OPTION...
// FOLDER... Paths must be absolute, because a target works in a folder of its own.
#include "mutations.h"

#include <cstdlib>

namespace {

// Set once by LLVMFuzzerInitialize, which libFuzzer calls first. The functions below use it
// unchecked, which holds because the process exits when there is no target.
const vexal::fuzz::Target* target = nullptr;

}  // namespace

// Looks at the first argument alone, so the target must come before libFuzzer's own options.
// Without it the name is empty, which no target has.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    constexpr std::string_view OPTION = "--target=";
    const std::string_view first = *argc > 1 ? (*argv)[1] : "";
    target = vexal::fuzz::startTarget(first.starts_with(OPTION) ? first.substr(OPTION.size()) : "");
    if (!target)
        std::exit(EXIT_FAILURE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->run({data, size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    // The work is done in a string of its own, since a mutation may outgrow the buffer.
    const std::string mutated =
        vexal::fuzz::mutate(std::string(vexal::asText({data, size})), target->encoding, seed);
    // copy stops at maxSize and returns how many bytes it wrote, which is the new size libFuzzer
    // wants. A longer result loses its tail.
    return mutated.copy(reinterpret_cast<char*>(data), maxSize);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* first, std::size_t firstSize,
                                                 const std::uint8_t* second, std::size_t secondSize,
                                                 std::uint8_t* out, std::size_t maxSize,
                                                 unsigned seed) {
    const std::string crossed =
        vexal::fuzz::crossOver(std::string(vexal::asText({first, firstSize})),
                               vexal::asText({second, secondSize}), target->encoding, seed);
    return crossed.copy(reinterpret_cast<char*>(out), maxSize);
}
