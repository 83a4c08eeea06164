#include "table/rules/player.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace hk {

namespace {

// A seat's discards lie in rows: each row starts one row step further from the first row's start,
// and its slots follow each other by the column step.
struct DiscardRows {
    Vec3 firstSlot;
    Vec3 columnStep;
    Vec3 rowStep;
    std::vector<int> rowLengths;
};

DiscardRows discardRowsOf(int p) {
    switch (p) {
        case 1:
            return {{24, 3, 15}, {-4, 0, 0}, {0, 0, -5}, {13, 13}};
        case 2:
            return {{-41, 3, 14}, {0, 0, -4}, {5, 0, 0}, {8, 8, 10}};
        case 3:
            return {{-24, 3, -15}, {4, 0, 0}, {0, 0, 5}, {13, 13}};
        case 4:
            return {{41, 3, -14}, {0, 0, 4}, {-5, 0, 0}, {8, 8, 8}};
        default:
            return {};
    }
}

Vec3 discardSlot(const DiscardRows& rows, int row, int column) {
    return rows.firstSlot + rows.rowStep * static_cast<float>(row) +
           rows.columnStep * static_cast<float>(column);
}

std::vector<Vec3> line(Vec3 first, Vec3 step, int count) {
    std::vector<Vec3> slots;
    for (int k = 0; k < count; ++k) slots.push_back(first + step * static_cast<float>(k));
    return slots;
}

// A tile's kind and face in one number (kind * 9 + face), so that the claim and kong checks,
// asked of every seat at every discard, compare two tiles' faces with one look-up each.
constexpr std::array<uint8_t, kTileCount> kFaceKeys = [] {
    std::array<uint8_t, kTileCount> keys{};
    for (size_t id = 0; id < keys.size(); ++id)
        keys[id] =
            static_cast<uint8_t>(player::allcardarray[id][1] * 9 + player::allcardarray[id][2]);
    return keys;
}();

bool sameFace(int a, int b) { return kFaceKeys[size_t(a)] == kFaceKeys[size_t(b)]; }

// A suited tile's kind and face as kind * 16 + face, so that tiles of two suits always lie more
// than two apart, and every other tile far from any suited one: the chow check, asked at every
// discard a seat may chow, reads one number per tile and passes over the many that cannot join.
constexpr uint8_t kNoChowKey = 255;
constexpr std::array<uint8_t, kTileCount> kChowKeys = [] {
    std::array<uint8_t, kTileCount> keys{};
    for (size_t id = 0; id < keys.size(); ++id) {
        const int kind = player::allcardarray[id][1];
        keys[id] =
            kind <= 2 ? static_cast<uint8_t>(kind * 16 + player::allcardarray[id][2]) : kNoChowKey;
    }
    return keys;
}();

}  // namespace

player::player(Seat number) : seat(number.number()) {
    switch (seat) {
        case 1:
            handlistp = line({46, 4, 30}, {-8, 0, 0}, 13);
            handlistp.push_back({-59, 4, 30});
            flowerlistp = {{61, 3, 28}, {57, 3, 28}, {53, 3, 28}, {61, 3, 33},
                           {57, 3, 33}, {53, 3, 33}, {59, 6, 31}, {55, 6, 31}};
            openlistp = {{46, 3, 30}, {32, 3, 30}, {18, 3, 30}, {4, 3, 30}};
            handlistangle = {-90, 0, 0};
            openupangle = {-90, 0, 0};
            opendownangle = {90, 0, 0};
            break;
        case 2:
            handlistp = line({-60, 3, 20}, {0, 0, -4}, 14);
            flowerlistp = line({-54, 3, 20}, {0, 0, -4}, 8);
            openlistp = {{-54, 3, -13}, {-54, 3, -26}, {-60, 3, 20}, {-60, 3, 6}};
            handlistangle = {0, -90, 0};
            openupangle = {-90, -90, 0};
            opendownangle = {90, -90, 0};
            break;
        case 3:
            handlistp = line({-30, 3, -34}, {4, 0, 0}, 14);
            flowerlistp = line({-30, 3, -28}, {4, 0, 0}, 8);
            openlistp = {{3, 3, -28}, {17, 3, -28}, {-30, 3, -34}, {-16, 3, -34}};
            handlistangle = {0, 180, 0};
            openupangle = {-90, 180, 0};
            opendownangle = {90, 180, 0};
            break;
        case 4:
            handlistp = line({60, 3, -33}, {0, 0, 4}, 14);
            flowerlistp = line({54, 3, -33}, {0, 0, 4}, 8);
            openlistp = {{54, 3, 2}, {54, 3, 15}, {60, 3, -33}, {60, 3, -19}};
            handlistangle = {0, 90, 0};
            openupangle = {-90, 90, 0};
            opendownangle = {90, 90, 0};
            break;
        default:
            return;
    }
    const DiscardRows rows = discardRowsOf(seat);
    for (int row = 0; row < static_cast<int>(rows.rowLengths.size()); ++row) {
        for (int column = 0; column < rows.rowLengths[row]; ++column) {
            throwlistp.push_back(discardSlot(rows, row, column));
        }
    }
}

Vec3 player::slotPastRows(size_t k) const {
    const DiscardRows rows = discardRowsOf(seat);
    if (rows.rowLengths.empty()) return {};
    // A long hand outgrows the laid-out slots: carry on with further rows of the first row's
    // length.
    const size_t extra = k - throwlistp.size();
    const size_t rowLength = static_cast<size_t>(rows.rowLengths.front());
    const int row = static_cast<int>(rows.rowLengths.size() + extra / rowLength);
    return discardSlot(rows, row, static_cast<int>(extra % rowLength));
}

int player::checkflower() const {
    for (int id : handlist) {
        if (isFlower(id)) return 1;
    }
    return 0;
}

int player::checkdrawflower() const {
    return !handlist.empty() && isFlower(handlist.back()) ? 1 : 0;
}

std::array<int, 9> player::checkdasteel() const {
    std::array<int, 9> found{0, -1, -1, -1, -1, -1, -1, -1, -1};
    const int size = static_cast<int>(handlist.size());
    for (int j = 0; j <= size - 4; ++j) {
        if (!sameFace(handlist[j], handlist[j + 1]) || !sameFace(handlist[j], handlist[j + 2])) {
            continue;
        }
        int form = -1;
        if (sameFace(handlist[j], handlist[j + 3])) {
            form = 0;
        } else if (sameFace(handlist[j], handlist.back())) {
            form = 1;
        }
        // Three options fill the array; a legal hand has no room for a fourth.
        if (form < 0 || found[0] == 3) continue;
        found[2 * found[0] + 1] = form;
        found[2 * found[0] + 2] = j;
        ++found[0];
    }
    const size_t melds = std::min(openlist.size(), winarray.size());
    for (size_t m = 0; m < melds; ++m) {
        if (winarray[m][0] != 4) continue;
        for (int i = 0; i < size; ++i) {
            if (allcardarray[handlist[i]][1] == winarray[m][1] &&
                allcardarray[handlist[i]][2] == winarray[m][3]) {
                found[7] = static_cast<int>(m);
                found[8] = i;
                break;
            }
        }
    }
    return found;
}

int player::checksteel(Tile tile) const {
    const int acard = tile.id();
    const int size = static_cast<int>(handlist.size());
    if (size <= 2) return -1;
    for (int i = 0; i < size - 2; ++i) {
        if (sameFace(handlist[i], acard) && sameFace(handlist[i + 1], acard) &&
            sameFace(handlist[i + 2], acard)) {
            return i;
        }
    }
    return -1;
}

int player::checkcol(Tile tile) const {
    const int acard = tile.id();
    const int size = static_cast<int>(handlist.size());
    if (size <= 2) return -1;
    for (int i = 0; i < size - 1; ++i) {
        if (sameFace(handlist[i], acard) && sameFace(handlist[i + 1], acard)) return i;
    }
    return -1;
}

std::array<int, 7> player::checkup(Tile tile) const {
    const int acard = tile.id();
    std::array<int, 7> options{0, -1, -1, -1, -1, -1, -1};
    const int kind = allcardarray[acard][1];
    if (kind > 2) return options;
    const int key = kChowKeys[size_t(acard)];
    // The last position holding face - 2, face - 1, face + 1 and face + 2 of the discard's suit.
    int d = -1, c = -1, b = -1, a = -1;
    for (int i = 0; i < static_cast<int>(handlist.size()); ++i) {
        const int offset = kChowKeys[size_t(handlist[i])] - key;
        if (offset < -2 || offset > 2) continue;
        if (offset == -2) d = i;
        if (offset == -1) c = i;
        if (offset == 1) b = i;
        if (offset == 2) a = i;
    }
    auto add = [&options](int slot, int first, int second) {
        options[2 * slot + 1] = first;
        options[2 * slot + 2] = second;
        ++options[0];
    };
    if (c >= 0 && d >= 0) add(0, d, c);
    if (c >= 0 && b >= 0) add(1, c, b);
    if (b >= 0 && a >= 0) add(2, b, a);
    return options;
}

}  // namespace hk
