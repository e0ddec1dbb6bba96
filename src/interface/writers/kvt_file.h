// Plotter text: one pen command a line, a capital letter and its numbers, in the engine's own
// device coordinates.
#pragma once

#include "engine/device.h"
#include "platform/files.h"

#include <stdexcept>

namespace vexal {

/// A write has failed. It passes through the engine, to end the pass at once.
class CException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

class KvtFile {
public:
    explicit KvtFile(platform::OutputFile file) : file_(std::move(file)) {}

    // These throw `CException`.
    void WriteScale(double drawingUnitsPerDeviceUnit);
    void WriteColor(int color);
    void WriteMove(DevicePoint point) { WritePoint("M,", point); }
    void WriteLine(DevicePoint point) { WritePoint("L,", point); }
    void WritePolygon(std::span<const DevicePoint> vertices);
    void Close();
    /// After a call that failed: what was written is left only where no file stood, and never
    /// takes the place of one.
    void Abandon();

private:
    void WritePoint(std::string_view command, DevicePoint point);
    void WriteString(std::string line);

    platform::OutputFile file_;
};

/// Where the plotter-text callbacks write; null for nowhere.
void setKvtOutputFile(KvtFile* file);
KvtFile* getKvtOutputFile();

}  // namespace vexal
