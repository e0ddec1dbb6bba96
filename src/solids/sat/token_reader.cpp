/*
 * Turns a character stream into words, numbers, counted strings and references. Each read begins
 * at peekCharacter, which skips blanks and gives nothing once the state has left Good. A malformed
 * number only stalls the reader, which resume can undo; running out of text ends it for good.
 */
#include "solids/sat/token_reader.h"

#include <charconv>

namespace vexal::solids {
namespace {

constexpr int END_OF_TEXT = std::streambuf::traits_type::eof();

bool isBlank(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

// A null stream starts as ended, so text_ is never dereferenced then.
SatTokenReader::SatTokenReader(std::streambuf* text)
    : text_(text), state_(text ? State::Good : State::Ended) {}

template <typename Accepts>
std::string SatTokenReader::readWhile(Accepts accepts) {
    std::string token;
    if (!peekCharacter())
        return token;
    for (int c = text_->sgetc(); c != END_OF_TEXT && accepts(static_cast<char>(c));
         c = text_->snextc())
        token += static_cast<char>(c);
    return token;
}

template <typename Number>
Number SatTokenReader::readNumber(std::string_view alphabet, Number fallback) {
    // The token is consumed even when it turns out not to be a number. 12.5 read as an int takes
    // 12 and leaves .5 for the next read, while 1-2 is taken whole, fails and gives the fallback.
    const std::string token = readWhile([&](char c) { return alphabet.find(c) != alphabet.npos; });
    // from_chars accepts a minus but no leading plus.
    const char* const first = token.data() + (token.starts_with('+') ? 1 : 0);
    const char* const last = token.data() + token.size();
    Number value{};
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error == std::errc() && stop == last)
        return value;
    stall();
    return fallback;
}

int SatTokenReader::readInt(int fallback) {
    return readNumber("0123456789-+", fallback);
}

double SatTokenReader::readDouble(double fallback) {
    return readNumber("0123456789.-+eE", fallback);
}

void SatTokenReader::readDoubles(std::span<double> values) {
    for (double& value : values)
        value = readDouble(value);
}

void SatTokenReader::skipDoubles(long long count) {
    for (; count > 0 && good(); --count)
        readDouble();
}

std::string SatTokenReader::readToken(int length) {
    if (length < 1)
        return readWhile([](char c) { return !isBlank(c); });
    // Blanks inside count as characters here. With length 5 and only abc left, 2 remain afterwards
    // and the text is taken as ended.
    std::string token = readWhile([&](char) { return length-- > 0; });
    if (good() && length > 0)
        abandon();
    return token;
}

void SatTokenReader::skipTokens(int count) {
    for (; count > 0; --count)
        readToken();
}

std::string SatTokenReader::readCountedString() {
    const int length = readInt();
    // Zero needs its own case because readToken(0) would take the next word.
    return length == 0 ? std::string() : readToken(length);
}

SatTokenReader::Reference SatTokenReader::readReference() {
    const char mark = peekCharacter().value_or(0);
    if (mark != '$' && mark != '-')
        return {.word = readToken()};
    readCharacter();
    return {.mark = mark, .number = readInt(-1)};
}

std::optional<char> SatTokenReader::peekCharacter() {
    if (!good())
        return std::nullopt;
    int c = text_->sgetc();
    while (isBlank(c))
        c = text_->snextc();
    if (c != END_OF_TEXT)
        return static_cast<char>(c);
    abandon();
    return std::nullopt;
}

std::optional<char> SatTokenReader::readCharacter() {
    const std::optional<char> c = peekCharacter();
    if (c)
        text_->sbumpc();
    return c;
}

void SatTokenReader::stall() {
    // An ended reader must stay ended, or resume would bring it back.
    if (state_ == State::Good)
        state_ = State::Stalled;
}

void SatTokenReader::resume() {
    if (state_ == State::Stalled)
        state_ = State::Good;
}

}  // namespace vexal::solids
