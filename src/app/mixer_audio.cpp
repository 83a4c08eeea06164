#include "app/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>

namespace hk::app {

namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own complaints to stderr when the machine has no sound card; the single
// warning of MixerAudio says it instead. SDL opens the same library later and keeps the handler.
void silenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(ignoreAlsaMessage);
}

bool openMixer() { return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0; }

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (openMixer()) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

MixerAudio::MixerAudio(std::string assetDir, const std::function<void(const std::string&)>& warn)
    : assetDir_(std::move(assetDir)), warn_(warn) {
    // A sound driver may start and still have no device to open (ALSA without a sound card):
    // then SDL's silent driver keeps the mixer working.
    silenceAlsa();
    open_ = openDevice();
    if (!open_) {
        std::string reason = SDL_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = openDevice();
        warn_("no sound device (" + reason + "); playing silently");
    }
    if (open_) Mix_AllocateChannels(16);
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    if (!resting_) rest();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::idle(double now) {
    if (!open_ || resting_) return;
    if (Mix_Playing(-1) > 0) {
        quietSince_.reset();
        return;
    }
    if (!quietSince_)
        quietSince_ = now;
    else if (now - *quietSince_ >= kRestSeconds)
        rest();
}

// The clips are made for the device as opened: they go with it, and come back as asked for.
void MixerAudio::rest() {
    Mix_HaltChannel(-1);
    for (auto& [clip, loaded] : chunks_)
        if (loaded.chunk) {
            Mix_FreeChunk(loaded.chunk);
            loaded.chunk = nullptr;
        }
    loadedBytes_ = 0;
    Mix_CloseAudio();
    resting_ = true;
    quietSince_.reset();
}

bool MixerAudio::wake() {
    if (!resting_) return true;
    if (!openMixer()) {
        // The device went away meanwhile: the game plays on silently.
        warn_(std::string("the sound device cannot be opened again (") + SDL_GetError() +
              "); playing silently");
        open_ = false;
        return false;
    }
    Mix_AllocateChannels(16);
    resting_ = false;
    return true;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    Loaded& loaded = chunks_[clip];
    loaded.lastUse = ++uses_;
    if (loaded.chunk || loaded.unreadable) return loaded.chunk;
    std::string file = assetDir_ + "/" + clip + ".wav";
    loaded.chunk = Mix_LoadWAV(file.c_str());
    if (!loaded.chunk) {
        loaded.unreadable = true;
        warn_("cannot read sound " + file + ": " + Mix_GetError());
        return nullptr;
    }
    loadedBytes_ += loaded.chunk->alen;
    letGoOfOldClips(loaded.chunk);
    return loaded.chunk;
}

void MixerAudio::letGoOfOldClips(const Mix_Chunk* keep) {
    auto playing = [](const Mix_Chunk* c) {
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == c) return true;
        return false;
    };
    while (loadedBytes_ > kKeptBytes) {
        Loaded* oldest = nullptr;
        for (auto& [clip, loaded] : chunks_)
            if (loaded.chunk && loaded.chunk != keep && !playing(loaded.chunk) &&
                (!oldest || loaded.lastUse < oldest->lastUse))
                oldest = &loaded;
        if (!oldest) return;
        loadedBytes_ -= oldest->chunk->alen;
        Mix_FreeChunk(oldest->chunk);
        oldest->chunk = nullptr;
    }
}

void MixerAudio::setVolumes(int voicePercent, int effectsPercent) {
    voice_ = float(std::clamp(voicePercent, 0, 100)) / 100;
    effects_ = float(std::clamp(effectsPercent, 0, 100)) / 100;
}

void MixerAudio::playOneShot(const std::string& clip, float volume) {
    Audio::playOneShot(clip, volume);
    if (!open_) return;
    bool voice = clip.size() > 8 && clip.compare(0, 6, "Sound/") == 0 && clip[6] >= '0' &&
                 clip[6] <= '3' && clip[7] == '/';
    int& last = voice ? lastVoiceLevel_ : lastEffectsLevel_;
    int level =
        int(std::clamp(volume, 0.0f, 1.0f) * (voice ? voice_ : effects_) * MIX_MAX_VOLUME + 0.5f);
    if (level <= 0) {
        last = 0;
        return;
    }
    if (!wake()) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    // The volume belongs to the channel, so it is set before the clip starts on it.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_Volume(channel, level);
    last = Mix_Volume(channel, -1);
    Mix_PlayChannel(channel, c, 0);
}

}  // namespace hk::app
