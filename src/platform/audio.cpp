/*
 * Records each clip with its volume and clock time, without sound.
 */
#include "platform/audio.hpp"

namespace hk {

void Audio::playOneShot(const std::string& clip, float volume) {
    played_.push_back(Played{clip, volume, clock});
}

}  // namespace hk
