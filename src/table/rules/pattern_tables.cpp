/*
 * Builds two tables of the ways to split tiles of one kind into groups, each indexed by the number
 * of tiles. The ready table is parsed from the text rows below, and their order carries through as
 * row numbers, by which the ready-part reader picks the reading that sets a part's type. The
 * complete table is generated instead, by stepping through the code sequences of the right length
 * and keeping those with the right number of pairs. Each builder makes a new table per call, while
 * the two accessors keep one built on their first call.
 */
#include "table/rules/pattern_tables.hpp"

#include <algorithm>
#include <sstream>
#include <string>

namespace hk {

namespace {

// The rows of `precomplete`, entry by entry; each word is one row, one digit per group.
constexpr const char* kReadyRows[] = {
    // 0 tiles
    "0",
    // 1 tile
    "1",
    // 2 tiles
    "2 3",
    // 3 tiles
    "4 5",
    // 4 tiles
    "33 32 23 41 14 51 15",
    // 5 tiles
    "53 35 43 34 52 25 42 24",
    // 6 tiles
    "55 54 45 44",
    // 7 tiles
    "551 515 155 441 414 144 541 514 154 451 415 145 533 353 335 433 343 334 532 352 325 "
    "523 253 235 432 342 324 423 243 234",
    // 8 tiles
    "553 535 355 443 434 344 543 534 354 453 435 345 525 255 442 424 244 542 524 254 452 "
    "425 245 552",
    // 9 tiles
    "555 554 545 544 455 454 445 444",
    // 10 tiles
    "5551 5541 5515 5514 5451 5441 5415 5414 5155 5154 5145 5144 4551 4541 4515 4514 4451 "
    "4441 4415 4414 4155 4154 4145 4144 1555 1554 1545 1544 1455 1454 1445 1444 5533 5532 "
    "5523 5433 5432 5423 5353 5352 5343 5342 5335 5334 5325 5324 5253 5243 5235 5234 4533 "
    "4532 4523 4433 4432 4423 4353 4352 4343 4342 4335 4334 4325 4324 4253 4243 4235 4234 "
    "3553 3552 3543 3542 3535 3534 3525 3524 3453 3452 3443 3442 3435 3434 3425 3424 3355 "
    "3354 3345 3344 3255 3254 3245 3244 2553 2543 2535 2534 2453 2443 2435 2434 2355 2354 "
    "2345 2344",
    // 11 tiles
    "5553 5543 5535 5534 5453 5443 5435 5434 5355 5354 5345 5344 4553 4543 4535 4534 4453 "
    "4443 4435 4434 4355 4354 4345 4344 3555 3554 3545 3544 3455 3454 3445 3444 5552 5542 "
    "5525 5524 5452 5442 5425 5424 5255 5254 5245 5244 4552 4542 4525 4524 4452 4442 4425 "
    "4424 4255 4254 4245 4244 2555 2554 2545 2544 2455 2454 2445 2444",
    // 12 tiles
    "4444 4445 4454 4544 5444 4455 4545 4554 5445 5454 5544 4555 5455 5545 5554 5555",
    // 13 tiles
    "14444 41444 44144 44414 44441 14445 14454 14544 15444 41445 41454 41544 44145 44154 "
    "44415 44451 44514 44541 45144 45414 45441 51444 54144 54414 54441 14455 14545 14554 "
    "15445 15454 15544 41455 41545 41554 44155 44515 44551 45145 45154 45415 45451 45514 "
    "45541 51445 51454 51544 54145 54154 54415 54451 54514 54541 55144 55414 55441 14555 "
    "15455 15545 15554 41555 45155 45515 45551 51455 51545 51554 54155 54515 54551 55145 "
    "55154 55415 55451 55514 55541 15555 51555 55155 55515 55551 33444 34344 34434 34443 "
    "43344 43434 43443 44334 44343 44433 33445 33454 33544 34345 34354 34435 34453 34534 "
    "34543 35344 35434 35443 43345 43354 43435 43453 43534 43543 44335 44353 44533 45334 "
    "45343 45433 53344 53434 53443 54334 54343 54433 33455 33545 33554 34355 34535 34553 "
    "35345 35354 35435 35453 35534 35543 43355 43535 43553 45335 45353 45533 53345 53354 "
    "53435 53453 53534 53543 54335 54353 54533 55334 55343 55433 33555 35355 35535 35553 "
    "53355 53535 53553 55335 55353 55533 32444 34244 34424 34442 23444 24344 24434 24443 "
    "43244 43424 43442 42344 42434 42443 44324 44342 44234 44243 44432 44423 32445 32454 "
    "32544 34245 34254 34425 34452 34524 34542 35244 35424 35442 23445 23454 23544 24345 "
    "24354 24435 24453 24534 24543 25344 25434 25443 43245 43254 43425 43452 43524 43542 "
    "42345 42354 42435 42453 42534 42543 44325 44352 44235 44253 44532 44523 45324 45342 "
    "45234 45243 45432 45423 53244 53424 53442 52344 52434 52443 54324 54342 54234 54243 "
    "54432 54423 32455 32545 32554 34255 34525 34552 35245 35254 35425 35452 35524 35542 "
    "23455 23545 23554 24355 24535 24553 25345 25354 25435 25453 25534 25543 43255 43525 "
    "43552 42355 42535 42553 45325 45352 45235 45253 45532 45523 53245 53254 53425 53452 "
    "53524 53542 52345 52354 52435 52453 52534 52543 54325 54352 54235 54253 54532 54523 "
    "55324 55342 55234 55243 55432 55423 32555 35255 35525 35552 23555 25355 25535 25553 "
    "53255 53525 53552 52355 52535 52553 55325 55352 55235 55253 55532 55523",
};

// Splits at blanks. Adjacent literals join with nothing between them, so a piece that another
// follows must end in a space: without it "325" and "523" would become one row of six groups.
PatternGrid parseRows(const std::string& words) {
    PatternGrid grid;
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        std::vector<int> row;
        // The codes must stay within 0 to 5, because the row trees use them unchecked as indexes
        // into six children.
        for (char digit : word) row.push_back(digit - '0');
        grid.push_back(std::move(row));
    }
    return grid;
}

int countOf(const std::vector<int>& row, int code) {
    return static_cast<int>(std::count(row.begin(), row.end(), code));
}

}  // namespace

std::vector<PatternGrid> buildPrecomplete() {
    std::vector<PatternGrid> table;
    // The position in the list is the tile count, so entries can't be reordered or left out. The
    // part reader collects fits in a list of 320, which bounds the rows of an entry.
    for (const char* words : kReadyRows) table.push_back(parseRows(words));
    return table;
}

std::vector<PatternGrid> buildCheckArray() {
    std::vector<PatternGrid> table;
    for (int n = 0; n <= 14; ++n) {
        if (n < 2 || n % 3 == 1) {
            table.push_back({{-1}});
            continue;
        }
        // For n = 14 this gives 5 groups with one pair (4 * 3 + 2), for n = 12 it gives 4 groups
        // and no pair.
        const int groups = (n + 1) / 3;
        const int pairs = n % 3 == 2 ? 1 : 0;
        PatternGrid grid;
        // Odometer over {1, 2, 3}^groups, which runs in ascending lexicographic order.
        std::vector<int> row(groups, kSetPair);
        while (true) {
            // With n = 5, nine sequences are visited and four kept: 12, 13, 21 and 31.
            if (countOf(row, kSetPair) == pairs) grid.push_back(row);
            // Trailing 3s roll over to 1 and the digit before them goes up: 13 becomes 21. When
            // every digit was 3, the index falls to -1 and the count is finished.
            int digit = groups - 1;
            while (digit >= 0 && row[digit] == kSetChow) row[digit--] = kSetPair;
            if (digit < 0) break;
            ++row[digit];
        }
        if (n == 14) {
            // The sort must be stable so that rows with equally many chows stay in ascending
            // order: 12222 comes first, and 12223 follows the five rows without a chow.
            std::stable_sort(grid.begin(), grid.end(), [](const auto& a, const auto& b) {
                return countOf(a, kSetChow) < countOf(b, kSetChow);
            });
        }
        table.push_back(std::move(grid));
    }
    return table;
}

const std::vector<PatternGrid>& precompleteTable() {
    // Initialised once even if several threads call first; the reference stays valid until the
    // program's static objects are destroyed.
    static const std::vector<PatternGrid> table = buildPrecomplete();
    return table;
}

const std::vector<PatternGrid>& checkArrayTable() {
    static const std::vector<PatternGrid> table = buildCheckArray();
    return table;
}

}  // namespace hk
