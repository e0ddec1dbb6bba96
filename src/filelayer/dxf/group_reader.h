// Cuts an ASCII or binary DXF file into records as it streams by.
#pragma once

#include "filelayer/database/buffered_file.h"
#include "filelayer/database/errors.h"
#include "filelayer/dxf/groups.h"

namespace vexal::dxf {

/// Whether a file that begins with `head` can be a DXF file.
bool looksLikeDxf(ByteSpan head);

class GroupReader {
public:
    explicit GroupReader(BufferedFile& file);

    bool isBinary() const { return binary_; }

    /// False at the record "EOF", beyond which nothing is looked at, and after an error.
    bool readRecord(Record& record);

    Error error() const { return error_; }

private:
    // These run millions of times, and hand back their results where that costs least.
    bool readAsciiCode(int& code);
    bool readBinaryCode(int& code);
    bool readValue(int code, Record& record);
    bool readAsciiValue(int code, GroupValue& value, std::string& texts);
    bool readBinaryValue(int code, GroupValue& value, std::string& texts);
    bool readNextType();

    bool readText(std::string_view& text);
    template <typename Number, typename Value>
    bool readBinaryNumber(Value& value);

    bool fail(Error error);

    BufferedFile& file_;
    bool binary_ = false, wideCodes_ = false;
    std::string nextType_;  ///< a record ends only where the next one has begun
    Error error_ = Error::None;
};

}  // namespace vexal::dxf
