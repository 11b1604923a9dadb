/*
 * Compares the length a sound's header declares with the bytes the file really holds, and reads a
 * WAV's channels, rate and bits. openWav goes first: it opens and measures the stream, and its
 * answer sends soundCutShort down the WAV or the MP3 path. The WAV readers share findChunk, which
 * takes its reads through a callback so that one chunk walk serves both streams and memory.
 * Nothing is decoded; a form not recognised gives an empty string or false.
 */
#include "engine/audio/sound_file_check.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint32_t be32(const unsigned char* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

std::string cut(std::uint64_t have, std::uint64_t want)
{
    return have < want ? std::to_string(have) + " of " + std::to_string(want) + " bytes" : std::string();
}

// Walks a RIFF file's chunks to the one named `name`; true with its declared size and
// where its body starts. `read(at, out, n)` reads n bytes at `at`, false past the end;
// a file's reader is then left at the body.
template <class Read>
bool findChunk(Read&& read, std::uint64_t fileSize, const char* name, std::uint32_t& size, std::uint64_t& body)
{
    std::uint64_t at = 12;
    unsigned char head[8];
    while (at + 8 <= fileSize) {
        if (!read(at, head, 8)) return false;
        size = le32(head + 4);
        if (std::memcmp(head, name, 4) == 0) {
            body = at + 8;
            return true;
        }
        // The size leaves out the 8-byte header and the pad byte after an odd body: a 5-byte body
        // moves `at` on by 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

auto fileReader(std::ifstream& in)
{
    return [&in](std::uint64_t at, unsigned char* out, std::size_t n) {
        in.seekg(std::streamoff(at));
        return bool(in.read(reinterpret_cast<char*>(out), std::streamsize(n)));
    };
}

// A "fmt " chunk's first 16 bytes.
void readFormat(const unsigned char* fmt, WavFormat& format)
{
    format.channels = fmt[2] | fmt[3] << 8;
    format.rate = int(le32(fmt + 4));
    format.bits = fmt[14] | fmt[15] << 8;
}

// A file's first 12 bytes: a RIFF WAVE's.
bool isWave(const unsigned char* head)
{
    return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

// Opens a RIFF WAVE file; false for any other.
bool openWav(const std::string& path, std::ifstream& in, std::uint64_t& fileSize)
{
    // Opening at the end makes tellg the file's size, which soundCutShort still needs when the
    // answer here is false.
    in.open(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    fileSize = static_cast<std::uint64_t>(std::streamoff(in.tellg()));
    in.seekg(0);
    unsigned char magic[12] = {};
    return in.read(reinterpret_cast<char*>(magic), 12) && isWave(magic);
}

// The "data" chunk's size against the bytes after it.
std::string wavCutShort(std::ifstream& in, std::uint64_t fileSize)
{
    std::uint32_t size = 0;
    std::uint64_t body = 0;
    // findChunk only matches when the 8-byte header fits, so body never exceeds fileSize and the
    // subtraction cannot wrap. Body at 44, file of 1044, declared 4000: "1000 of 4000 bytes".
    return findChunk(fileReader(in), fileSize, "data", size, body) ? cut(fileSize - body, size) : std::string();
}

// The first frame's Xing/Info tag, when it counts the stream's bytes.
std::string mp3CutShort(std::ifstream& in, std::uint64_t fileSize)
{
    std::uint64_t start = 0;
    unsigned char id3[10];
    in.seekg(0);
    // An ID3 size has 7 bits a byte and leaves out its own 10-byte header: 00 00 02 01 is 257, so
    // the audio starts at 267.
    if (in.read(reinterpret_cast<char*>(id3), 10) && std::memcmp(id3, "ID3", 3) == 0)
        start = 10 + (std::uint64_t(id3[6] & 0x7F) << 21 | (id3[7] & 0x7F) << 14 | (id3[8] & 0x7F) << 7 | (id3[9] & 0x7F));
    in.clear();
    in.seekg(std::streamoff(start));
    std::vector<unsigned char> frame(200);
    in.read(reinterpret_cast<char*>(frame.data()), std::streamsize(frame.size()));
    frame.resize(std::size_t(in.gcount()));
    // A start past the end of the file reads nothing and leaves here, so fileSize - start below
    // cannot wrap.
    if (frame.size() < 4 || frame[0] != 0xFF || (frame[1] & 0xE0) != 0xE0) return {};
    for (std::size_t i = 4; i + 16 <= frame.size(); ++i) {
        if (std::memcmp(&frame[i], "Xing", 4) != 0 && std::memcmp(&frame[i], "Info", 4) != 0) continue;
        const std::uint32_t flags = be32(&frame[i + 4]);
        if (!(flags & 2)) return {};
        // The frame count, present when bit 0 is set, comes before the byte count: for a tag at
        // 36, flags 3 put the bytes at 48, flags 2 at 44.
        const std::size_t bytesAt = i + 8 + ((flags & 1) ? 4 : 0);
        if (bytesAt + 4 > frame.size()) return {};
        return cut(fileSize - start, be32(&frame[bytesAt]));
    }
    return {};
}

}  // namespace

std::string soundCutShort(const std::string& path)
{
    std::ifstream in;
    std::uint64_t size = 0;
    if (openWav(path, in, size)) return wavCutShort(in, size);
    // A file that cannot be opened also gives "", so an empty answer does not prove the file
    // exists.
    if (!in.is_open() || size < 12) return {};
    in.clear();
    return mp3CutShort(in, size);
}

bool wavFormat(const std::string& path, WavFormat& format)
{
    std::ifstream in;
    std::uint64_t fileSize = 0;
    std::uint32_t size = 0;
    std::uint64_t body = 0;
    unsigned char fmt[16];
    if (!openWav(path, in, fileSize) || !findChunk(fileReader(in), fileSize, "fmt ", size, body) || size < 16)
        return false;
    // No seek is needed: findChunk last read the chunk's header, so the stream stands at its body.
    if (!in.read(reinterpret_cast<char*>(fmt), 16)) return false;
    readFormat(fmt, format);
    return true;
}

bool wavFormat(const std::uint8_t* data, std::size_t bytes, WavFormat& format)
{
    if (!data || bytes < 12 || !isWave(data)) return false;
    auto read = [&](std::uint64_t at, unsigned char* out, std::size_t n) {
        // Testing `at` first keeps bytes - at from wrapping.
        if (at > bytes || n > bytes - at) return false;
        std::memcpy(out, data + at, n);
        return true;
    };
    std::uint32_t size = 0;
    std::uint64_t body = 0;
    unsigned char fmt[16];
    if (!findChunk(read, bytes, "fmt ", size, body) || size < 16 || !read(body, fmt, 16)) return false;
    readFormat(fmt, format);
    return true;
}

}  // namespace engine
