/*
 * Formats plotter commands as text lines and sends them to an output file, turning a failed write
 * into an exception. Every command ends up in `WriteString`, which adds the line end. A separate
 * global pointer tells callbacks, which receive no file of their own, where to write.
 */
#include "interface/writers/kvt_file.h"

#include <charconv>
#include <limits>

namespace vexal {

namespace {
constinit KvtFile* kvtOutputFile = nullptr;
}

void KvtFile::WriteScale(double drawingUnitsPerDeviceUnit) {
    constexpr int DECIMALS = 7;
    // Room for the longest double: 309 digits, a sign, a point and 7 decimals make 318 characters,
    // so the conversion cannot run out of space.
    constexpr int LONGEST = std::numeric_limits<double>::max_exponent10 + DECIMALS + 3;
    std::string number(LONGEST, ' ');
    char* const end = std::to_chars(number.data(), number.data() + number.size(),
                                    drawingUnitsPerDeviceUnit, std::chars_format::fixed, DECIMALS)
                          .ptr;
    WriteString("S," + std::string(number.data(), end));
}

void KvtFile::WriteColor(int color) {
    WriteString("C," + std::to_string(color));
}

void KvtFile::WritePolygon(std::span<const DevicePoint> vertices) {
    // Needs at least one vertex. The first is written twice, as the move and as the first `P`, so
    // a triangle takes four lines.
    WriteMove(vertices.front());
    for (const DevicePoint& vertex : vertices)
        WritePoint("P,", vertex);
}

void KvtFile::WritePoint(std::string_view command, DevicePoint point) {
    WriteString(std::string(command) + std::to_string(point.x) + ',' + std::to_string(point.y));
}

void KvtFile::WriteString(std::string line) {
    if (!file_.write(line += "\r\n"))
        throw CException("The plotter file cannot be written");
}

void KvtFile::Close() {
    if (!file_.close())
        throw CException("The plotter file cannot be finished");
}

void KvtFile::Abandon() {
    // The result is dropped on purpose: this runs after a failure, and there is nothing further to
    // report.
    static_cast<void>(file_.closeWhereNoFileIs());
}

void setKvtOutputFile(KvtFile* file) {
    // Ownership stays with the caller, who must set null again before the file is destroyed.
    kvtOutputFile = file;
}

KvtFile* getKvtOutputFile() {
    return kvtOutputFile;
}

}  // namespace vexal
