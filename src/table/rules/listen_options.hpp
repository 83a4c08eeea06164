#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace hk {

// The ready options of one analysis, held in place: the analysis runs after every draw and claim
// and most hands it sees are not ready, so its answer never touches the heap. An option is the
// tile id to discard followed by the face indexes the hand then waits on.
class ReadyOptions {
  public:
    // One option per tile of a hand; at most all 34 faces as waits.
    static constexpr size_t kMostOptions = 14;
    static constexpr size_t kMostWaits = 34;

    class Iterator {
      public:
        Iterator(const ReadyOptions& options, size_t at) : options_(&options), at_(at) {}
        std::span<const int> operator*() const { return (*options_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

      private:
        const ReadyOptions* options_;
        size_t at_;
    };

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Option `i`: element 0 the discard, then the waits.
    std::span<const int> operator[](size_t i) const { return {lists_[i].data(), sizes_[i]}; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, count_}; }

    // Starts an option for discarding `discard`. The analysis makes at most one per tile of a
    // hand of at most 14.
    void add(int discard) {
        lists_[count_][0] = discard;
        sizes_[count_++] = 1;
    }
    // Appends a wait to the last option started; waits past the last face are dropped.
    void addWait(int face) {
        uint8_t& size = sizes_[count_ - 1];
        if (size <= kMostWaits) lists_[count_ - 1][size++] = face;
    }
    // Starts an option for discarding `discard` with the waits of the last option: another copy
    // of its tile.
    void addCopyOfLast(int discard) {
        lists_[count_] = lists_[count_ - 1];
        lists_[count_][0] = discard;
        sizes_[count_] = sizes_[count_ - 1];
        ++count_;
    }
    // Takes back the last option started.
    void dropLast() { --count_; }
    // The last option started, for a merge that looks up what it already holds.
    std::span<const int> last() const { return (*this)[count_ - 1]; }

    // The options as the table's list `forlisten` holds them: the single option (-1) when the
    // hand is not ready.
    std::vector<std::vector<int>> lists() const;

  private:
    // Left uninitialised on purpose: only the first `sizes_[i]` entries of the first `count_`
    // options are ever read.
    std::array<std::array<int, kMostWaits + 1>, kMostOptions> lists_;
    std::array<uint8_t, kMostOptions> sizes_;
    size_t count_ = 0;
};

}  // namespace hk
