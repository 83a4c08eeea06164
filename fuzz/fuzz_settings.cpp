// The settings file on any bytes: loaded as defaults with a note, or as its values within their
// ranges; saving over it keeps whatever else it held.
#include <cstdint>
#include <string>

#include "fuzz_files.hpp"
#include "platform/settings_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = hk::fuzz::scratch() / "settings.json";
    hk::fuzz::writeBytes(file, data, size);
    const hk::SettingsFile settings(file.string());
    std::string note;
    const hk::PlayerSettings loaded = settings.load(note);
    if (loaded.voiceVolume < 0 || loaded.voiceVolume > 100 || loaded.effectsVolume < 0 ||
        loaded.effectsVolume > 100)
        __builtin_trap();
    (void)settings.save(loaded, note);
    hk::fuzz::emptyScratch();
    return 0;
}
