// The words, numbers and counted strings that SAT text is made of.
#pragma once

#include <optional>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

namespace vexal::solids {

/// A read that fails stalls the reader: from then on every read consumes nothing and gives its
/// fallback. A run of fields can thus be read without a test after each, and a loop on a count from
/// the text ends by asking `good`.
class SatTokenReader {
public:
    /// `$7` or `-7`, with the sign in `mark`; or else a plain word, with `mark` 0.
    struct Reference {
        char mark = 0;
        int number = -1;
        std::string word;
    };

    explicit SatTokenReader(std::streambuf* text);

    bool good() const { return state_ == State::Good; }
    bool hasEnded() const { return state_ == State::Ended; }

    int readInt(int fallback = 0);
    double readDouble(double fallback = 0);
    /// Those that cannot be read keep their values.
    void readDoubles(std::span<double> values);
    void skipDoubles(long long count);

    /// The next word; or, given a length, so many characters from the next that is not blank.
    std::string readToken(int length = 0);
    void skipTokens(int count);
    std::string readCountedString();
    Reference readReference();

    /// Reads a count and calls `readItem` that often, or until the text gives out.
    template <typename ReadItem>
    int readCounted(ReadItem readItem) {
        const int count = readInt();
        for (int i = 0; i < count && good(); ++i)
            readItem();
        return count;
    }

protected:
    /// The next character that is not blank, left in place.
    std::optional<char> peekCharacter();
    std::optional<char> readCharacter();

    void stall();
    /// Reads on after a stall, unless the text has ended.
    void resume();
    /// Treats the text as ended.
    void abandon() { state_ = State::Ended; }

private:
    enum class State { Good, Stalled, Ended };

    template <typename Accepts>
    std::string readWhile(Accepts accepts);
    template <typename Number>
    Number readNumber(std::string_view alphabet, Number fallback);

    std::streambuf* text_;
    State state_;
};

}  // namespace vexal::solids
