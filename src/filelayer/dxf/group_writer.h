// Puts groups into the bytes of an ASCII or binary DXF file.
#pragma once

#include "filelayer/database/drawing_files.h"

namespace vexal::dxf {

/// A value is written as the type of its code demands, so that no value can derail a reader.
class GroupWriter {
public:
    GroupWriter(const SaveOptions& options, VmBlob& out);

    bool isBinary() const { return options_.format == FileFormat::BinaryDxf; }
    const SaveOptions& options() const { return options_; }

    /// `value` holds no line end and no NUL.
    void text(int code, std::string_view value);
    void real(int code, double value);
    void integer(int code, std::int64_t value);
    void handle(int code, Handle value);

    /// In as many groups as it takes.
    void bytes(int code, ByteSpan value);

private:
    void writeCode(int code);
    void writeLine(std::string_view line, std::size_t width = 0);
    void writeReal(double value);
    void writeInteger(int code, std::int64_t value);

    SaveOptions options_;
    VmBlob& out_;
};

}  // namespace vexal::dxf
