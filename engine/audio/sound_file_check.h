#pragma once
// A sound file cut short (an interrupted copy or download) still decodes: SDL_mixer
// plays what is there and says nothing. The file's own header tells how long it should
// be: a WAV's data chunk, an MP3's Xing/Info tag (what LAME writes).
#include <string>

namespace engine {

// "<have> of <want> bytes" when the file is shorter than its header says; "" when it
// is whole or its form carries no length.
std::string soundCutShort(const std::string& path);

}  // namespace engine
