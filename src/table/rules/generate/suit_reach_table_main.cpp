// Writes the source of the suits' reach table (table/rules/suit_reach_table.hpp) to the file named
// by its one argument: every suit of at most 14 tiles worked out by `kindReach`, by its number.
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "table/rules/kind_reach.hpp"

namespace {

using hk::FaceCounts;
using hk::reach::SuitNumbering;

// The values as the initialiser of a std::array, sixteen to a line.
template <typename List>
void writeList(std::FILE* out, const List& values) {
    // The outer braces are those of std::array, the inner ones those of the array it holds.
    std::fprintf(out, "{{");
    for (size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s%u", i == 0 ? "" : (i % 16 == 0 ? ",\n" : ","),
                     static_cast<unsigned>(values[i]));
    std::fprintf(out, "}}");
}

// Works out the whole table and checks the numbering before printing anything, so a numbering
// error leaves the output empty. Returns false on such an error or on a failed write.
bool writeTable(std::FILE* out) {
    const SuitNumbering numbering = hk::reach::makeSuitNumbering();
    // Two suits share a byte, so the size is rounded up to leave room for an odd last one.
    std::vector<uint8_t> packed((SuitNumbering::kSuits + 1) / 2, 0);
    std::vector<bool> seen(SuitNumbering::kSuits, false);
    int suits = 0;
    // Every count vector of at most 4 a face, as digits of base 5.
    for (int digits = 0; digits < 1953125; ++digits) {
        FaceCounts counts{};
        int tiles = 0;
        for (int face = 0, rest = digits; face < hk::reach::kSuitFaces; ++face, rest /= 5) {
            // The lowest digit is the first face: 7 is 2 + 1 * 5, two tiles of face 0 and one of
            // face 1.
            counts[static_cast<size_t>(face)] = static_cast<uint8_t>(rest % 5);
            tiles += rest % 5;
        }
        if (tiles > hk::reach::kMostSuitTiles) continue;
        const int number = numbering.of(counts);
        // The range test comes first because it guards the index into seen. No number may come
        // twice, since the packing below ORs into its half byte and would mix two results.
        if (number < 0 || number >= SuitNumbering::kSuits || seen[static_cast<size_t>(number)]) {
            std::fprintf(stderr, "suit numbering: %d given twice or out of range\n", number);
            return false;
        }
        seen[static_cast<size_t>(number)] = true;
        ++suits;
        const uint8_t reach = hk::reach::kindReach(counts, hk::reach::kSuitFaces, false);
        // Even numbers take the low four bits and odd ones the high four: suit 7 goes to byte 3,
        // shifted by 4. A reach must therefore fit in four bits.
        packed[static_cast<size_t>(number) / 2] |=
            static_cast<uint8_t>(reach << (4 * (number & 1)));
    }
    // With repeats and strays already refused, a matching total proves that every number was given
    // exactly once and no slot is left at its initial 0.
    if (suits != SuitNumbering::kSuits) {
        std::fprintf(stderr, "suit numbering: %d suits, not %d\n", suits, SuitNumbering::kSuits);
        return false;
    }
    std::fprintf(out,
                 "// Written by generate/suit_reach_table_main.cpp at build time.\n"
                 "#include \"table/rules/suit_reach_table.hpp\"\n\n"
                 "namespace hk::reach {\n\n"
                 "const SuitNumbering kSuitNumbering = {\n");
    // The members are initialised by position, so low has to be written before high.
    writeList(out, numbering.low);
    std::fprintf(out, ",\n{{");
    for (size_t row = 0; row < numbering.high.size(); ++row) {
        std::fprintf(out, row == 0 ? "\n" : ",\n");
        writeList(out, numbering.high[row]);
    }
    std::fprintf(out,
                 "}}};\n\nconst std::array<uint8_t, (SuitNumbering::kSuits + 1) / 2> kSuitReach ="
                 " ");
    writeList(out, packed);
    std::fprintf(out, ";\n\n}  // namespace hk::reach\n");
    // The stream's error flag stays set once raised, so this one test covers all the prints above.
    return std::ferror(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = writeTable(out);
    // Closing flushes what is still buffered and can fail by itself, so it is tested first and
    // happens even when writeTable failed. The partial file is then removed so that no build can
    // pick it up.
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "%s: not written\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
