#pragma once

#include <string>
#include <vector>

#include "platform/device.hpp"
#include "records/hand_record.hpp"

namespace hk {
class Runtime;
}

namespace hk::records {

struct ReplayResult {
    bool matches = false;
    // When it does not match: the first event (or tap) that differs, in words.
    std::string difference;
    int firstDifferentEvent = -1;   // index into the events, -1 when they all match
    std::vector<HandEvent> events;  // as the replay played them
};

// Sets a fresh runtime up as the record's hand found the table: the progress, the table state,
// the game clock and the generator's place. The table scene is loaded; the record's taps are
// still to come. `generator` is where the generator was last put: a replay of a later hand of
// the same seed moves it forward instead of starting again from the seed.
void setUpHand(Runtime& runtime, const HandRecord& record, Random& generator);

// Plays the record's taps at their times on the virtual clock and checks that the hand goes
// exactly as recorded.
class Replayer {
  public:
    // `sceneDir`: the folder of the scene definitions.
    explicit Replayer(std::string sceneDir) : sceneDir_(std::move(sceneDir)) {}
    ReplayResult replay(const HandRecord& record);

  private:
    std::string sceneDir_;
    Random generator_;
};

// Taps the record's inputs from `next` on, each at its time, and runs the hand to its end (or to
// where it waits for a tap that is not there). Returns false when a tap found nothing to tap;
// `problem` then says which.
bool playInputs(Runtime& runtime, const HandRecord& record, size_t next, std::string& problem);

}  // namespace hk::records
