/*
 * Rewrites the names of blocks and other table records in place, so that the target version can
 * store them and no two in a table clash. NameRules says what is legal for one version and code
 * page; a NameGiver, made anew for each table, remembers the names in use and hands out free ones.
 * Blocks have their own routine because spaces and anonymous blocks follow special patterns, while
 * the other tables share nameRecords. Both collect pointers to the names first, so a table must
 * not grow or shrink until its names are set, and is reindexed afterwards.
 */
#include "filelayer/database/legal_names.h"

#include "filelayer/database/standard_records.h"

#include <unordered_set>

namespace vexal {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Up to AC1014 names are short and in capitals; AC1015 only forbids a few characters.
class NameRules {
public:
    NameRules(FileVersion version, CodePage codePage)
        : extended_(version >= FileVersion::AC1015), codePage_(codePage) {}

    std::string inOwnCase(std::string_view name) const {
        return extended_ ? std::string(name) : upperCaseAscii(name);
    }

    // The form in which names are compared, never one that is stored: two names clash when their
    // keys are equal.
    std::string key(std::string_view name) const { return upperCaseName(name, codePage_); }

    /// The nearest legal name that leaves room for `suffix`, with that at its end.
    std::string legal(std::string_view name, std::string_view suffix = {}) const {
        // Counted in bytes. With the suffix "_12" an old version has 31 - 3 = 28 left for the name
        // itself.
        const std::size_t room = (extended_ ? 255 : 31) - suffix.size();
        std::string result;
        while (!name.empty()) {
            // A two-byte character is taken whole, so that the limit never cuts it in half. A lead
            // byte at the very end has no partner and counts as a single one.
            const bool isPair =
                name.size() > 1 && isLeadByte(static_cast<std::uint8_t>(name[0]), codePage_);
            if (result.size() + (isPair ? 2 : 1) > room)
                break;
            // The second byte may have the value of a forbidden character such as a backslash, so
            // a pair is not put through isAllowed.
            if (isPair)
                result += extended_ ? name.substr(0, 2) : "_";
            else
                result += isAllowed(name[0]) ? name[0] : '_';
            name.remove_prefix(isPair ? 2 : 1);
        }
        // An empty name becomes "_". In an old version "My Layer" ends as "MY_LAYER".
        return inOwnCase(result.empty() ? "_" : result).append(suffix);
    }

private:
    bool isAllowed(char c) const {
        const auto isAmong = [c](std::string_view set) { return set.find(c) != set.npos; };
        // Unsigned, or bytes above 127 could count as negative and be refused as control
        // characters.
        if (extended_)
            return static_cast<std::uint8_t>(c) >= ' ' && !isAmong("<>/\\\":;?*,=`");
        // Small letters pass here because legal() turns them into capitals at the end.
        const char capital = upperCaseAscii(c);
        return (capital >= 'A' && capital <= 'Z') || isDigit(c) || isAmong("$-_|");
    }

    bool extended_;
    CodePage codePage_;
};

/// Hands out the names of one table.
class NameGiver {
public:
    explicit NameGiver(const NameRules& rules) : rules_(rules) {}

    // False when the name is taken already in any letter case; otherwise it is taken from now on.
    bool claim(const std::string& name) { return taken_.insert(rules_.key(name)).second; }

    // Counts up from 0 for each stem and skips what is claimed: with *D0 and *D2 in use, the stem
    // *D gives *D1, then *D3.
    std::string numbered(const std::string& stem) {
        std::size_t& number = nextNumber_[stem];
        std::string name;
        do
            name = stem + std::to_string(number++);
        while (!claim(name));
        return name;
    }

    /// Those that are legal as they are come first, so that no changed name displaces them.
    void nameAll(const std::vector<std::string*>& names) {
        std::vector<std::string*> rest;
        for (std::string* name : names) {
            std::string legal = rules_.legal(*name);
            // A difference in case alone still counts as legal. Of several equal names the first
            // gets the claim, and the others wait for the second round.
            if (equalNamesNoCase(legal, *name) && claim(legal))
                *name = std::move(legal);
            else
                rest.push_back(name);
        }
        for (std::string* name : rest) {
            std::string legal = rules_.legal(*name);
            // In an old version "A B" becomes "A_B", and if that is taken, "A_B_1". The count goes
            // on through the whole table, so each try has a new suffix.
            while (!claim(legal))
                legal = rules_.legal(*name, '_' + std::to_string(++suffixCount_));
            *name = std::move(legal);
        }
    }

private:
    const NameRules& rules_;
    std::unordered_set<std::string> taken_;
    std::unordered_map<std::string, std::size_t> nextNumber_;
    std::size_t suffixCount_ = 0;
};

/// Shape files have no names, and all the tiles of the screen have the same.
bool isExempt(const TableRecord&) {
    // Chosen for every record type that has no closer overload below.
    return false;
}

// A shape file that does have a name is treated like any other style.
bool isExempt(const TextStyleRecord& style) {
    return style.name.empty() && style.flags.has(TextStyleFlag::ShapeFile);
}

bool isExempt(const VportRecord& vport) {
    return equalNamesNoCase(vport.name, ACTIVE_VPORT_NAME);
}

template <typename Record>
void nameRecords(Table<Record>& table, const NameRules& rules) {
    std::vector<std::string*> names;
    for (Record& record : table) {
        if (isExempt(record))
            record.name = rules.inOwnCase(record.name);
        else
            names.push_back(&record.name);
    }
    NameGiver(rules).nameAll(names);
    // The names changed without the table's knowledge, so lookups by name need a new index.
    table.reindex();
}

/// An asterisk and the letter that says what the block is for: D a dimension, X a hatch...
std::string anonymousStem(std::string_view name) {
    // "*d5" gives "*D"; "*" and "*1" have no letter and give "*U".
    const char letter = name.size() > 1 ? upperCaseAscii(name[1]) : 'U';
    return {'*', letter >= 'A' && letter <= 'Z' ? letter : 'U'};
}

// For the stem "*D", "*D12" passes, while "*D" and "*Dx" do not, nor does one with ten digits.
bool isNumbered(std::string_view name, std::string_view stem) {
    constexpr std::size_t MAX_DIGITS = 9;
    return name.size() > stem.size() && name.size() <= stem.size() + MAX_DIGITS &&
           startsWithNoCase(name, stem) && std::ranges::all_of(name.substr(stem.size()), isDigit);
}

void nameBlocks(DrawingRecord& drawing, const NameRules& rules) {
    // Claimed first, whatever the version, so that an ordinary block of that name has to yield and
    // becomes "$MODEL_SPACE_1".
    NameGiver giver(rules);
    // AC1009 files call the two spaces so.
    giver.claim("$MODEL_SPACE");
    giver.claim("$PAPER_SPACE");
    std::vector<std::string*> ordinary;
    // Numbers are given out only after the loop, when all blocks that can keep theirs have claimed
    // them.
    std::vector<std::pair<std::string*, std::string>> toNumber;
    for (BlockHeader& block : drawing.blocks) {
        const bool isLayout = isSpace(drawing, block);
        // Worked out from the old name, before it changes; the spaces are not anonymous despite
        // their asterisk.
        block.flags.set(BlockFlag::Anonymous, !isLayout && block.name.starts_with('*'));
        if (block.handle == drawing.modelSpaceBlock) {
            block.name = rules.inOwnCase(MODEL_SPACE_NAME);
        } else if (block.handle == drawing.paperSpaceBlock) {
            block.name = rules.inOwnCase(PAPER_SPACE_NAME);
        } else if (isLayout || block.flags.has(BlockFlag::Anonymous)) {
            // A layout that is not the active one gets the name of the paper space with a number
            // behind it.
            std::string stem =
                isLayout ? rules.inOwnCase(PAPER_SPACE_NAME) : anonymousStem(block.name);
            // The first block with a number keeps it, with the stem in its proper case: "*d7"
            // becomes "*D7". A second "*D7" gets a new number.
            if (isNumbered(block.name, stem) && giver.claim(block.name))
                block.name.replace(0, stem.size(), stem);
            else
                toNumber.emplace_back(&block.name, std::move(stem));
        } else {
            ordinary.push_back(&block.name);
        }
    }
    for (const auto& [name, stem] : toNumber)
        *name = giver.numbered(stem);
    giver.nameAll(ordinary);

    drawing.blocks.reindex();
    // The BLOCK entity repeats the name of its block and must follow it. Each block has to begin
    // with that entity.
    for (BlockHeader& block : drawing.blocks)
        block.entities.front().as<BlockBody>()->name = block.name;
}

}  // namespace

void makeNamesLegal(DrawingRecord& drawing, FileVersion version) {
    const NameRules rules(version, drawing.header.dwgcodepage);
    nameBlocks(drawing, rules);
    nameRecords(drawing.layers, rules);
    nameRecords(drawing.linetypes, rules);
    nameRecords(drawing.textStyles, rules);
    nameRecords(drawing.dimStyles, rules);
    nameRecords(drawing.appIds, rules);
    nameRecords(drawing.vports, rules);
    nameRecords(drawing.views, rules);
    nameRecords(drawing.ucss, rules);
    // These two stand outside the linetype table, so nameRecords does not reach them.
    drawing.byLayerLinetype.name = rules.inOwnCase(BY_LAYER_NAME);
    drawing.byBlockLinetype.name = rules.inOwnCase(BY_BLOCK_NAME);
}

}  // namespace vexal
