#pragma once
// Sound files for the sound tests, made with sox and lame in a temporary
// folder that is removed again. Tests that need them skip when the tools are
// missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline bool HaveSoundTools() {
    return std::system("command -v sox >/dev/null 2>&1 && command -v lame >/dev/null 2>&1") == 0;
}

class SoundFiles {
public:
    // tone.wav 250 ms stereo 44.1 kHz, mono.wav 400 ms mono 22.05 kHz,
    // music.mp3 and other.mp3 about 1 s, from sox tones encoded by lame;
    // mono.mp3 is mono.wav encoded at 44.1 kHz, mono as the game's music is.
    bool Make() {
        char pattern[] = "/tmp/tarnwick-sound-XXXXXX";
        if (!mkdtemp(pattern)) return false;
        dir = pattern;
        return Run("sox -q -n -r 44100 -c 2 -b 16 '" + Path("tone.wav") + "' synth 0.25 sine 440") &&
               Run("sox -q -n -r 22050 -c 1 -b 16 '" + Path("mono.wav") + "' synth 0.4 sine 300") &&
               Run("sox -q -n -r 44100 -c 2 -b 16 '" + Path("m1.wav") + "' synth 1.0 sine 220") &&
               Run("sox -q -n -r 44100 -c 2 -b 16 '" + Path("m2.wav") + "' synth 1.0 square 330") &&
               Run("lame --quiet '" + Path("m1.wav") + "' '" + Path("music.mp3") + "'") &&
               Run("lame --quiet '" + Path("m2.wav") + "' '" + Path("other.mp3") + "'") &&
               Run("lame --quiet --resample 44.1 '" + Path("mono.wav") + "' '" + Path("mono.mp3") + "'");
    }
    ~SoundFiles() {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir;

private:
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name.c_str(), m_old.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};

// A fixture with the files made; skips when sox or lame is missing.
class SoundFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveSoundTools()) GTEST_SKIP() << "sox and lame are needed to make test sounds";
        ASSERT_TRUE(files.Make());
    }
    SoundFiles files;
};
