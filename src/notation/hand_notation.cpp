/*
 * Reads a hand written as text into tile ids, and turns tiles and faces back into the same short
 * names. A reader moves one cursor through the text: loose runs go to the concealed tiles or the
 * flowers, a bracket starts a meld and a plus sign marks the drawn or won tile. All three take
 * their tiles through the same run and copy counting, so the limit of four copies holds over the
 * whole hand. The first thing it cannot accept ends the reading with a NotationError that carries
 * a position counted from 1.
 */
#include "notation/hand_notation.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "table/rules/listen.hpp"
#include "table/rules/tiles.hpp"

namespace hk {

namespace {

constexpr int kHonourBase = 27;  // face index of 1z is 28
constexpr size_t kMaxMelds = 4;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isKindLetter(char c) { return c == 'p' || c == 's' || c == 'm' || c == 'z' || c == 'f'; }

std::string quoted(char c) { return std::string("'") + c + "'"; }

std::string inQuotes(std::string_view text) { return std::string("'").append(text).append("'"); }

// A character the notation has no use for; bytes of other scripts are not printed on their own.
std::string unexpected(char c) {
    // The cast is needed because isprint is undefined for negative values, which a plain char
    // outside ASCII can have.
    if (std::isprint(static_cast<unsigned char>(c))) return "unexpected " + quoted(c);
    return "a character outside the notation";
}

struct WrittenTile {
    int id = 0;
    size_t position = 0;  // 1-based, of its digit
};

// Good for one reading: the cursor, the copy counts and the flower marks are not set back.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    WrittenHand read() {
        // Each branch moves the cursor on or throws, so the loop ends.
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (isSpace(c)) {
                ++at_;
            } else if (isDigit(c)) {
                for (const WrittenTile& t : run())
                    (isFlower(t.id) ? hand_.flowers : hand_.concealed).push_back(t.id);
            } else if (c == '[' || c == '(') {
                meld();
            } else if (c == '+') {
                marked();
            } else if (c == ']' || c == ')') {
                fail(quoted(c) + " closes no meld", at_);
            } else if (isKindLetter(c)) {
                fail("kind letter " + quoted(c) + " has no digits before it", at_);
            } else {
                fail(unexpected(c), at_);
            }
        }
        return hand_;
    }

  private:
    // Takes an index counted from 0 and reports it counted from 1.
    [[noreturn]] static void fail(const std::string& what, size_t index) {
        throw NotationError(what, index + 1);
    }

    // Digits and their kind letter, from a digit at the cursor.
    std::vector<WrittenTile> run() {
        const size_t first = at_;
        while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
        if (at_ == text_.size() || !isKindLetter(text_[at_])) {
            // A wrong letter is reported where it stands, anything else at the first digit: "12x"
            // fails at position 3, "12 p" at position 1.
            if (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_])))
                fail("unknown kind letter " + quoted(text_[at_]) + " (p, s, m, z or f)", at_);
            fail("digits without a kind letter (p, s, m, z or f)", first);
        }
        const char letter = text_[at_++];
        std::vector<WrittenTile> tiles;
        // The cursor is already past the kind letter, so the bound stops at the last digit: for
        // "123p" at the start of the text it is 4 and j runs from 0 to 2.
        for (size_t j = first; j + 1 < at_; ++j)
            tiles.push_back({tile(text_[j] - '0', letter, j), j + 1});
        return tiles;
    }

    // The next copy of digit `d` of kind `letter`, written at index `index`.
    int tile(int d, char letter, size_t index) {
        const std::string name = std::to_string(d) + letter;
        if (letter == 'f') {
            if (d < 1 || d > 8) fail(name + " is not a flower (1f to 8f)", index);
            const int id = kFirstFlower + d - 1;
            // A flower exists once, so a flag does where the other faces need a count.
            if (flowerUsed_[static_cast<size_t>(d - 1)])
                fail("flower " + name + " written twice", index);
            flowerUsed_[static_cast<size_t>(d - 1)] = true;
            return id;
        }
        int face = 0;
        if (letter == 'z') {
            if (d < 1 || d > 7) fail(name + " is not an honour (1z to 7z)", index);
            face = kHonourBase + d;
        } else {
            if (d < 1) fail(name + " is not a tile (suits run 1 to 9)", index);
            // Faces run 1 to 9 for p, 10 to 18 for s and 19 to 27 for m, so 5s is 9 + 5 = 14. The
            // digit is a single character and cannot exceed 9.
            face = (letter == 'p' ? 0 : letter == 's' ? 9 : 18) + d;
        }
        int& copies = used_[static_cast<size_t>(face)];
        if (copies == 4) fail("a fifth " + name + " (a face has four copies)", index);
        // Four ids in a row belong to each face: the first 5s gets (14 - 1) * 4 = 52, the second
        // 53. The check above keeps a fifth copy from running into the ids of the next face.
        return (face - 1) * 4 + copies++;
    }

    // A meld may hold spaces and several runs, so [3m 4m 5m] reads as [345m]. Only the partner of
    // the opening bracket ends it; the other closing bracket fails as an unexpected character.
    void meld() {
        const size_t open = at_;
        const bool concealed = text_[at_++] == '(';
        const char close = concealed ? ')' : ']';
        WrittenMeld m;
        while (true) {
            if (at_ == text_.size()) fail(quoted(text_[open]) + " is not closed", open);
            const char c = text_[at_];
            if (c == close) break;
            if (isSpace(c)) {
                ++at_;
            } else if (isDigit(c)) {
                for (const WrittenTile& t : run()) {
                    // The position counts from 1 and fail adds 1 again, hence the subtraction.
                    if (isFlower(t.id)) fail("a flower cannot stand in a meld", t.position - 1);
                    m.tiles.push_back(t.id);
                }
            } else {
                fail(unexpected(c) + " inside a meld", at_);
            }
        }
        ++at_;
        if (hand_.melds.size() == kMaxMelds) fail("more than four melds", open);
        // An empty meld is refused here too, since classify accepts only three or four tiles.
        if (!classify(m, concealed)) {
            fail(concealed ? "a concealed kong is four of one tile, as in (1111s)"
                           : "a claimed meld is a pong, chow or kong, as in [555m], [345m] or "
                             "[5555m]",
                 open);
        }
        hand_.melds.push_back(m);
    }

    // Sets the kind only when it returns true. sameFace reads the first tile, so the size is
    // tested before each call.
    static bool classify(WrittenMeld& m, bool concealed) {
        const std::vector<int>& t = m.tiles;
        const auto sameFace = [&t] {
            return std::all_of(t.begin(), t.end(), [&t](int id) { return id / 4 == t[0] / 4; });
        };
        if (t.size() == 4 && sameFace()) {
            m.kind = concealed ? MeldKind::concealedkong : MeldKind::kong;
            return true;
        }
        // Parentheses allow nothing but the kong tested above.
        if (concealed || t.size() != 3) return false;
        if (sameFace()) {
            m.kind = MeldKind::pong;
            return true;
        }
        // A sorted copy lets [534m] pass as a chow while the meld keeps its tiles in the order
        // written.
        std::array<int, 3> faces{};
        for (size_t k = 0; k < 3; ++k) faces[k] = tileFace(t[k]);
        std::sort(faces.begin(), faces.end());
        const bool onesuit = tileKind(t[0]) <= 2 && tileKind(t[1]) == tileKind(t[0]) &&
                             tileKind(t[2]) == tileKind(t[0]);
        if (!onesuit || faces[1] != faces[0] + 1 || faces[2] != faces[0] + 2) return false;
        m.kind = MeldKind::chow;
        return true;
    }

    // The digit must follow the plus sign directly, so "+ 4p" fails. The tile is counted like the
    // others: "4444p +4p" fails as a fifth copy.
    void marked() {
        const size_t plus = at_++;
        if (hand_.marked) fail("a second '+' (one tile is drawn or won)", plus);
        if (at_ == text_.size() || !isDigit(text_[at_]))
            fail("'+' marks one tile and stands before it, as in +4p", plus);
        const std::vector<WrittenTile> tiles = run();
        if (tiles.size() != 1) fail("'+' marks one tile, as in +4p", plus);
        if (isFlower(tiles[0].id))
            fail("'+' cannot mark a flower: a flower is set aside at once", plus);
        hand_.marked = tiles[0].id;
    }

    std::string_view text_;
    size_t at_ = 0;
    WrittenHand hand_;
    // Copies written so far, indexed by face from 1 to 34; slot 0 stays unused.
    std::array<int, 35> used_{};
    std::array<bool, 8> flowerUsed_{};
};

}  // namespace

NotationError::NotationError(const std::string& what, size_t position)
    : std::runtime_error(what), position_(position) {}

// The marked tile is added after the sort so that it stays last: "9p 1p +4p" gives 1p, 9p, 4p.
// Melds and flowers are left out.
std::vector<int> WrittenHand::handlist() const {
    std::vector<int> tiles = concealed;
    std::sort(tiles.begin(), tiles.end());
    if (marked) tiles.push_back(*marked);
    return tiles;
}

// Compares faces, as copies of one face differ in id. Tiles in melds count, flowers do not.
int WrittenHand::copiesOf(Face face) const {
    const auto count = [face](const std::vector<int>& tiles) {
        return static_cast<int>(std::count_if(tiles.begin(), tiles.end(),
                                              [face](int t) { return faceOf(Tile(t)) == face; }));
    };
    int n = count(concealed) + (marked && faceOf(Tile(*marked)) == face ? 1 : 0);
    for (const WrittenMeld& m : melds) n += count(m.tiles);
    return n;
}

WrittenHand parseHand(std::string_view text) { return Reader(text).read(); }

int faceIndexOf(std::string_view face) {
    const std::vector<int> tiles = tileIds(face);
    // No text, or more than one tile such as "55p", ends here; text that cannot be read has
    // already thrown with its own position.
    if (tiles.size() != 1) throw NotationError(inQuotes(face) + " is not one face", 1);
    return faceIndex(tiles[0]);
}

// Keeps the order written. Each call counts copies afresh, so "1p" gives id 0 every time and lists
// from two calls can share ids. Empty text gives an empty list.
std::vector<int> tileIds(std::string_view text) {
    const WrittenHand hand = parseHand(text);
    if (hand.marked || !hand.melds.empty() || !hand.flowers.empty())
        throw NotationError(inQuotes(text) + " is not a run of tiles, as in 111p 23p", 1);
    return hand.concealed;
}

// Undoes the numbering of Reader::tile for indexes 1 to 34: 30 gives 3z, and 14 gives 13 % 9 + 1 =
// 5 with suit 13 / 9 = 1, so 5s.
std::string faceName(Face shown) {
    const int face = shown.index();
    if (face >= 28) return std::to_string(face - kHonourBase) + "z";
    const char suit[] = {'p', 's', 'm'};
    return std::to_string((face - 1) % 9 + 1) + suit[(face - 1) / 9];
}

std::string tileName(Tile tile) {
    // Flowers are named here first, because faceName knows only suits and honours.
    if (tile.isFlower()) return std::to_string(tile.id() - kFirstFlower + 1) + "f";
    return faceName(faceOf(tile));
}

std::string faceNames(const std::vector<int>& faces) {
    std::string out;
    // The space goes before each name but the first: 1 and 30 give "1p 3z", and an empty list
    // gives an empty string.
    for (int face : faces) out += (out.empty() ? "" : " ") + faceName(Face(face));
    return out;
}

// Any value without a case of its own reads as ordinary. The texts are literals, so the caller
// frees nothing.
const char* handKindName(int splisten) {
    switch (splisten) {
        case kThirteenOrphans:
            return "thirteen orphans";
        case kSevenPairs:
            return "seven pairs";
        case kUnrelatedTiles:
            return "unrelated tiles";
        default:
            return "ordinary";
    }
}

}  // namespace hk
