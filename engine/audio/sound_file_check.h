#pragma once
// A sound file cut short (an interrupted copy or download) still decodes: SDL_mixer
// plays what is there and says nothing. The file's own header tells how long it should
// be: a WAV's data chunk, an MP3's Xing/Info tag (what LAME writes).
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// "<have> of <want> bytes" when the file is shorter than its header says; "" when it
// is whole or its form carries no length.
std::string soundCutShort(const std::string& path);

// A WAV's channels, sample rate and bits a sample, from its "fmt " chunk; false for a
// file that is not a WAV or has no such chunk.
struct WavFormat {
    int channels = 0;
    int rate = 0;
    int bits = 0;
};
bool wavFormat(const std::string& path, WavFormat& format);
// The same of a WAV held in memory.
bool wavFormat(const std::uint8_t* data, std::size_t bytes, WavFormat& format);

}  // namespace engine
