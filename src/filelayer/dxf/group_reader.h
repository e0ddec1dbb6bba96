// Cuts an ASCII or binary DXF file into records as it streams by.
#pragma once

#include "filelayer/database/buffered_file.h"
#include "filelayer/dxf/groups.h"

namespace vexal::dxf {

/// Whether a file that begins with `head` can be a DXF file.
bool looksLikeDxf(ByteSpan head);

class GroupReader {
public:
    explicit GroupReader(BufferedFile& file);

    bool isBinary() const { return binary_; }

    /// False at the record "EOF", beyond which nothing is looked at, and where the file ends
    /// first. A record is whole only once the code that begins the next one has been read, so the
    /// one that the end of the file cuts is never given. One that holds a value that cannot be read
    /// is given, with its damage marked.
    bool readRecord(Record& record);

    /// Whether the file ended before its record "EOF".
    bool endedEarly() const { return ended_; }

private:
    // These run millions of times, and hand back their results where that costs least.
    bool readAsciiCode(int& code);
    bool readBinaryCode(int& code);
    bool readValue(int code, Record& record);
    bool readAsciiValue(int code, GroupValue& value, std::string& texts);
    bool readBinaryValue(int code, GroupValue& value, std::string& texts);
    bool readNextType(Record& record);
    bool resynchronise(Record& record, bool afterZero);

    bool readText(std::string_view& text);
    template <typename Number, typename Value>
    bool readBinaryNumber(Value& value);

    bool end();
    bool unreadable();

    BufferedFile& file_;
    bool binary_ = false, wideCodes_ = false;
    std::string nextType_;      ///< a record ends only where the next one has begun
    Record* record_ = nullptr;  ///< the one being read
    bool ended_ = false;
    bool codeLost_ = false;  ///< a code line was not a number
};

}  // namespace vexal::dxf
