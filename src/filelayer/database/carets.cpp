/*
 * Turns caret escapes into the characters that they stand for and back, and adds or drops the
 * blank after the carets in stacks. The four functions share `rewriteText`, which walks the text
 * once and tracks whether it is inside a stack. Each hands it a lambda that writes a replacement
 * and returns the number of bytes used up, or returns 0 to have the character copied.
 */
#include "filelayer/database/carets.h"

namespace vexal {
namespace {

constexpr char CONTROL_SHIFT = '@';

/// Copies `text`, offering each single-byte character to `rewrite(rest, inStack, out)`. That says
/// how many bytes of `rest` it has dealt with, or 0 to have the character copied.
template <typename Rewrite>
std::string rewriteText(std::string_view text, CodePage codePage, Stacks stacks, Rewrite rewrite) {
    std::string out;
    out.reserve(text.size());
    bool inStack = false, escaped = false;
    while (!text.empty()) {
        const char c = text.front();
        // The second byte of a double-byte character can have the value of a caret or a backslash,
        // so a pair is copied whole and not offered. A lead byte at the end of the text, or before
        // a control character, counts as a single byte.
        const bool isPair = isLeadByte(static_cast<std::uint8_t>(c), codePage) && text.size() > 1 &&
                            static_cast<std::uint8_t>(text[1]) >= ' ';
        std::size_t used = isPair ? 0 : rewrite(text, inStack, out);
        if (used == 0) {
            used = isPair ? 2 : 1;
            out += text.substr(0, used);
        }
        // `\S` opens a stack and a semicolon closes it, but not an escaped one: in `\S1\;2;` the
        // stack lasts to the second semicolon.
        if (stacks == Stacks::Present)
            inStack = escaped ? inStack || c == 'S' : inStack && c != ';';
        // A backslash that is itself escaped escapes nothing, so `\\S` opens no stack.
        escaped = !escaped && c == '\\';
        text.remove_prefix(used);
    }
    return out;
}

}  // namespace

std::string decodeCarets(std::string_view text, CodePage codePage, Stacks stacks) {
    if (text.find('^') == std::string_view::npos)
        return std::string(text);
    return rewriteText(text, codePage, stacks,
                       [](std::string_view rest, bool inStack, std::string& out) {
                           if (inStack || rest.size() < 2 || rest[0] != '^')
                               return 0U;
                           // `^J` gives 'J' - '@' = 10, a line feed. The characters from `A` to
                           // `_` give 1 to 31; `^@` and `^a` are copied as they stand.
                           if (rest[1] == ' ')
                               out += '^';
                           else if (rest[1] > CONTROL_SHIFT && rest[1] < CONTROL_SHIFT + ' ')
                               out += static_cast<char>(rest[1] - CONTROL_SHIFT);
                           else
                               return 0U;
                           return 2U;
                       });
}

std::string encodeCarets(std::string_view text, CodePage codePage, Stacks stacks) {
    return rewriteText(text, codePage, stacks,
                       [](std::string_view rest, bool inStack, std::string& out) {
                           if (static_cast<std::uint8_t>(rest[0]) < ' ')
                               out += {'^', static_cast<char>(rest[0] + CONTROL_SHIFT)};
                           else if (rest[0] == '^' && !inStack)
                               out += "^ ";
                           else
                               return 0U;
                           return 1U;
                       });
}

std::string addBlanksToStacks(std::string_view text, CodePage codePage) {
    return rewriteText(text, codePage, Stacks::Present,
                       [](std::string_view rest, bool inStack, std::string& out) {
                           if (!inStack || rest[0] != '^')
                               return 0U;
                           // A caret gets a blank even if one follows already, so that
                           // `removeBlanksFromStacks`, which drops just one, restores the text.
                           out += "^ ";
                           return 1U;
                       });
}

std::string removeBlanksFromStacks(std::string_view text, CodePage codePage) {
    return rewriteText(text, codePage, Stacks::Present,
                       [](std::string_view rest, bool inStack, std::string& out) {
                           if (!inStack || !rest.starts_with("^ "))
                               return 0U;
                           out += '^';
                           return 2U;
                       });
}

}  // namespace vexal
