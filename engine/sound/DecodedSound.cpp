#include "sound/DecodedSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

DecodedSound& DecodedSound::operator=(DecodedSound&& other) noexcept {
    if (this != &other) {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = other.chunk;
        other.chunk = nullptr;
    }
    return *this;
}

DecodedSound::~DecodedSound() {
    if (chunk) Mix_FreeChunk(chunk);
}

bool DecodedSound::LoadFile(const std::string& file) {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (source) chunk = Mix_LoadWAV_RW(source, 1);
    return chunk != nullptr;
}

Mix_Chunk* DecodedSound::Release() {
    Mix_Chunk* taken = chunk;
    chunk = nullptr;
    return taken;
}

void WorkerThreadEnd<DecodedSound>::Run() { SDL_TLSCleanup(); }
