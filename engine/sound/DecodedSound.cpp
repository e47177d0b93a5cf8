/*
 * Reads a sound file whole and prepares it either as MP3 bytes, accepted only after an Mp3Stream
 * opens and measures them, or as a chunk SDL_mixer decodes into the mixer's format, recording its
 * length in milliseconds. Moves hand the chunk and bytes to the target and leave the source empty,
 * so only one object frees a chunk.
 */
#include "sound/DecodedSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>
#include <vector>

#include "platform/Files.h"

DecodedSound::DecodedSound(DecodedSound&& other) noexcept
    : chunk(other.chunk), mp3(std::move(other.mp3)), lengthMs(other.lengthMs), fileRead(other.fileRead) {
    other.chunk = nullptr;
    other.lengthMs = 0.0;
}

DecodedSound& DecodedSound::operator=(DecodedSound&& other) noexcept {
    if (this != &other) {
        Clear();
        chunk = other.chunk;
        mp3 = std::move(other.mp3);
        lengthMs = other.lengthMs;
        fileRead = other.fileRead;
        other.chunk = nullptr;
        other.lengthMs = 0.0;
    }
    return *this;
}

DecodedSound::~DecodedSound() { Clear(); }

void DecodedSound::Clear() {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
    mp3.reset();
    lengthMs = 0.0;
}

bool DecodedSound::MixerFormat(Mp3Stream::Format* format) {
    int frequency = 0, channels = 0;
    Uint16 sampleFormat = 0;
    if (Mix_QuerySpec(&frequency, &sampleFormat, &channels) == 0 || frequency <= 0 || channels <= 0) return false;
    *format = Mp3Stream::Format{frequency, sampleFormat, channels};
    return true;
}

bool DecodedSound::LoadFile(const std::string& file) {
    Clear();
    fileRead = false;
    Mp3Stream::Format format;
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    // A closed mixer fails before the file is read, so FileWasRead stays false then as well.
    if (!MixerFormat(&format) || !Platform::ReadWholeFile(file, bytes.get())) return false;
    fileRead = true;

    if (Mp3Stream::LooksLikeMp3(*bytes)) {
        // Opening the stream checks that the file decodes and measures it.
        Mp3Stream stream;
        if (!stream.Open(bytes, format) || !stream.Measure()) return false;
        mp3 = std::move(bytes);
        lengthMs = stream.LengthMs();
        return true;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // Freesrc 1 makes the mixer close the memory stream; the chunk holds its own decoded samples,
    // so the bytes may go when this returns.
    if (source) chunk = Mix_LoadWAV_RW(source, 1);
    if (!chunk || chunk->alen == 0) {
        Clear();
        return false;
    }
    const double bytesPerSecond =
        static_cast<double>(format.frequency) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
    lengthMs = chunk->alen / bytesPerSecond * 1000.0;
    return true;
}

Mix_Chunk* DecodedSound::ReleaseChunk() {
    Mix_Chunk* taken = chunk;
    chunk = nullptr;
    return taken;
}

SoundBytes DecodedSound::ReleaseMp3() { return std::move(mp3); }

void WorkerThreadEnd<DecodedSound>::Run() { SDL_TLSCleanup(); }
