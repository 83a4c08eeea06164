/*
 * Plays sound clips through SDL_mixer functions looked up at run time. open() loads the library
 * and opens the device, either in the caller's thread or on opening_; settle() joins that thread
 * and is the gate to what open() wrote, so mix_ and open_ are read after it. A clip then passes
 * through start(), which works out its level, wakes a resting device, fetches the chunk from the
 * cache and picks a channel. idle() must be called regularly: it finishes a background opening and
 * sends a quiet device to rest.
 */
#include "app/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>

namespace hk::app {

// The functions of SDL_mixer the game calls, found in the library once it is loaded.
struct MixerLibrary {
    // decltype takes the signatures from the header without using the functions, so the program
    // needs no link to the library.
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_GetChunk) getChunk;
    decltype(&Mix_GroupAvailable) groupAvailable;
    decltype(&Mix_GroupOldest) groupOldest;
    decltype(&Mix_Volume) volume;
};

namespace {

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own complaints to stderr when the machine has no sound card; the single
// warning of MixerAudio says it instead. SDL opens the same library later and keeps the handler.
void silenceAlsa() {
    // The handle is never closed, so the library stays loaded and with it the handler set here.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(ignoreAlsaMessage);
}

// Asks for 44100 Hz, 16-bit stereo in buffers of 1024 frames, about 23 ms each. wake() uses it
// too, so a reopened device is asked for the same format.
bool openMixer(const MixerLibrary& mix) { return mix.openAudio(44100, AUDIO_S16SYS, 2, 1024) == 0; }

bool openDevice(const MixerLibrary& mix) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (openMixer(mix)) return true;
    // SDL chooses its driver when the subsystem starts, so it is shut down again here; otherwise
    // the second attempt in open() would not take up the "dummy" hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

template <typename Function>
bool find(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

MixerLibrary loadFunctions(void* so, std::string& error) {
    MixerLibrary mix{};
    // The chain stops at the first missing name, so dlerror() below still speaks of that one; a
    // later lookup would replace its message.
    bool all = find(so, "Mix_OpenAudio", mix.openAudio) &&
               find(so, "Mix_CloseAudio", mix.closeAudio) &&
               find(so, "Mix_AllocateChannels", mix.allocateChannels) &&
               find(so, "Mix_LoadWAV", mix.loadWav) && find(so, "Mix_FreeChunk", mix.freeChunk) &&
               find(so, "Mix_PlayChannel", mix.playChannel) &&
               find(so, "Mix_HaltChannel", mix.haltChannel) &&
               find(so, "Mix_Playing", mix.playing) && find(so, "Mix_GetChunk", mix.getChunk) &&
               find(so, "Mix_GroupAvailable", mix.groupAvailable) &&
               find(so, "Mix_GroupOldest", mix.groupOldest) && find(so, "Mix_Volume", mix.volume);
    if (!all) error = std::string(kMixerLibrary) + " lacks a function: " + dlerror();
    return mix;
}

// Loaded once for the program; nothing (and `error` says why) when it cannot be.
const MixerLibrary* loadMixer(std::string& error) {
    static std::string loadError;
    // The static initialiser runs once even if threads meet here, and a failure is remembered as
    // well: later calls return nullptr with the same error and do not try again.
    static const MixerLibrary* loaded = []() -> const MixerLibrary* {
        void* so = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!so) {
            loadError = dlerror();
            return nullptr;
        }
        static const MixerLibrary mix = loadFunctions(so, loadError);
        return loadError.empty() ? &mix : nullptr;
    }();
    error = loadError;
    return loaded;
}

}  // namespace

MixerAudio::MixerAudio(std::string assetDir, const std::function<void(const std::string&)>& warn,
                       Opening opening)
    : assetDir_(std::move(assetDir)), warn_(warn) {
    if (opening == Opening::Now) {
        open();
        settled_ = true;
    }
}

void MixerAudio::openMeanwhile() {
    // A thread stays joinable after its function has ended, until settle() joins it, so a second
    // call starts nothing.
    if (settled_ || opening_.joinable()) return;
    opening_ = std::thread([this] {
        open();
        // Set last, so that settle(false) joins only a thread with nothing left to do and hardly
        // blocks.
        openingEnded_ = true;
    });
}

// May run on the opening thread, so warn_ may be called from there too.
void MixerAudio::open() {
    std::string why;
    mix_ = loadMixer(why);
    if (!mix_) {
        warn_("no sound library (" + why + "); playing silently");
        return;
    }
    // A sound driver may start and still have no device to open (ALSA without a sound card):
    // then SDL's silent driver keeps the mixer working.
    silenceAlsa();
    open_ = openDevice(*mix_);
    if (!open_) {
        // Copied before the second attempt, which may overwrite SDL's error text.
        std::string reason = SDL_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = openDevice(*mix_);
        warn_("no sound device (" + reason + "); playing silently");
    }
    if (open_) mix_->allocateChannels(16);
}

bool MixerAudio::settle(bool wait) {
    // From here on settled_ is false. Without waiting, the answer is false both while the thread
    // runs and when no opening has begun.
    if (settled_) return true;
    if (!wait && !(opening_.joinable() && openingEnded_)) return false;
    // Asked before the opening began, it is done here.
    if (opening_.joinable())
        opening_.join();
    else
        open();
    settled_ = true;
    // The clips start in the order they were asked for, at the volumes set by now rather than
    // those at the time of the request.
    std::vector<std::pair<std::string, float>> waiting;
    waiting.swap(waiting_);
    for (const auto& [clip, volume] : waiting) start(clip, volume);
    return true;
}

MixerAudio::~MixerAudio() {
    // Destroying a joinable std::thread would end the program, so even an unfinished opening is
    // waited for.
    if (opening_.joinable()) opening_.join();
    if (!open_) return;
    if (!resting_) rest();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::idle(double now) {
    if (!settle(false) || !open_ || resting_) return;
    if (mix_->playing(-1) > 0) {
        quietSince_.reset();
        return;
    }
    // The quiet counts from the first call that finds nothing playing: seen at 10.0, the device
    // rests at the first call from 12.0 on.
    if (!quietSince_)
        quietSince_ = now;
    else if (now - *quietSince_ >= kRestSeconds)
        rest();
}

// The clips are made for the device as opened: they go with it, and come back as asked for.
void MixerAudio::rest() {
    // Channels stop before the chunks they play are freed. SDL's audio subsystem stays up, so
    // wake() has just the mixer to reopen.
    mix_->haltChannel(-1);
    for (auto& [clip, loaded] : chunks_)
        if (loaded.chunk) {
            mix_->freeChunk(loaded.chunk);
            loaded.chunk = nullptr;
        }
    loadedBytes_ = 0;
    mix_->closeAudio();
    resting_ = true;
    quietSince_.reset();
}

bool MixerAudio::wake() {
    if (!resting_) return true;
    if (!openMixer(*mix_)) {
        // The device went away meanwhile: the game plays on silently.
        warn_(std::string("the sound device cannot be opened again (") + SDL_GetError() +
              "); playing silently");
        // Final: nothing opens the device after this, and start() returns at once from now on.
        open_ = false;
        return false;
    }
    // Closing the mixer dropped its channels, so they are allocated anew.
    mix_->allocateChannels(16);
    resting_ = false;
    return true;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    Loaded& loaded = chunks_[clip];
    // A running count instead of a time: the smallest lastUse marks the clip asked for longest
    // ago.
    loaded.lastUse = ++uses_;
    if (loaded.chunk || loaded.unreadable) return loaded.chunk;
    std::string file = assetDir_ + "/" + clip + ".wav";
    loaded.chunk = mix_->loadWav(file.c_str());
    if (!loaded.chunk) {
        // Keeps later requests from reading the file and warning again.
        loaded.unreadable = true;
        warn_("cannot read sound " + file + ": " + SDL_GetError());
        return nullptr;
    }
    loadedBytes_ += loaded.chunk->alen;
    // The new chunk already counts in loadedBytes_ but plays on no channel yet, so it is passed as
    // the one to keep.
    letGoOfOldClips(loaded.chunk);
    return loaded.chunk;
}

void MixerAudio::letGoOfOldClips(const Mix_Chunk* keep) {
    auto playing = [this](const Mix_Chunk* c) {
        // allocateChannels(-1) only asks for the number of channels. A channel can still name its
        // last chunk after the clip has ended, hence the check that it is playing.
        for (int channel = 0; channel < mix_->allocateChannels(-1); ++channel)
            if (mix_->playing(channel) && mix_->getChunk(channel) == c) return true;
        return false;
    };
    while (loadedBytes_ > kKeptBytes) {
        Loaded* oldest = nullptr;
        for (auto& [clip, loaded] : chunks_)
            if (loaded.chunk && loaded.chunk != keep && !playing(loaded.chunk) &&
                (!oldest || loaded.lastUse < oldest->lastUse))
                oldest = &loaded;
        // The limit is soft: when the other loaded clips are all playing, the total stays above
        // kKeptBytes until a later load.
        if (!oldest) return;
        // alen is read from the chunk, so this comes before the chunk is freed.
        loadedBytes_ -= oldest->chunk->alen;
        mix_->freeChunk(oldest->chunk);
        oldest->chunk = nullptr;
    }
}

void MixerAudio::setVolumes(int voicePercent, int effectsPercent) {
    voice_ = float(std::clamp(voicePercent, 0, 100)) / 100;
    effects_ = float(std::clamp(effectsPercent, 0, 100)) / 100;
}

void MixerAudio::playOneShot(const std::string& clip, float volume) {
    // The base class is called first, so a clip is passed on to it even if it waits or stays
    // silent.
    Audio::playOneShot(clip, volume);
    if (settle(false))
        start(clip, volume);
    else
        waiting_.emplace_back(clip, volume);
}

void MixerAudio::start(const std::string& clip, float volume) {
    if (!open_) return;
    // A voice clip needs a seat digit 0 to 3 and a name after the second slash: "Sound/2/x" is
    // one, "Sound/4/x" and "Sound/2/" are not.
    bool voice = clip.size() > 8 && clip.compare(0, 6, "Sound/") == 0 && clip[6] >= '0' &&
                 clip[6] <= '3' && clip[7] == '/';
    int& last = voice ? lastVoiceLevel_ : lastEffectsLevel_;
    int level =
        int(std::clamp(volume, 0.0f, 1.0f) * (voice ? voice_ : effects_) * MIX_MAX_VOLUME + 0.5f);
    // A level that rounds to 0 neither wakes the device nor loads the file.
    if (level <= 0) {
        last = 0;
        return;
    }
    if (!wake()) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    // The volume belongs to the channel, so it is set before the clip starts on it.
    int channel = mix_->groupAvailable(-1);
    // With every channel busy, the one that has played longest is taken over and its clip cut
    // short.
    if (channel < 0) channel = mix_->groupOldest(-1);
    if (channel < 0) return;
    mix_->volume(channel, level);
    // A volume of -1 asks without setting, so the level kept is the one the mixer took.
    last = mix_->volume(channel, -1);
    mix_->playChannel(channel, c, 0);
}

}  // namespace hk::app
