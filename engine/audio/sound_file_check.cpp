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

// RIFF chunks up to "data": its size against the bytes after it.
std::string wavCutShort(std::ifstream& in, std::uint64_t fileSize)
{
    std::uint64_t at = 12;
    unsigned char head[8];
    while (at + 8 <= fileSize) {
        in.seekg(std::streamoff(at));
        if (!in.read(reinterpret_cast<char*>(head), 8)) return {};
        const std::uint32_t size = le32(head + 4);
        if (std::memcmp(head, "data", 4) == 0) return cut(fileSize - at - 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

// The first frame's Xing/Info tag, when it counts the stream's bytes.
std::string mp3CutShort(std::ifstream& in, std::uint64_t fileSize)
{
    std::uint64_t start = 0;
    unsigned char id3[10];
    in.seekg(0);
    if (in.read(reinterpret_cast<char*>(id3), 10) && std::memcmp(id3, "ID3", 3) == 0)
        start = 10 + (std::uint64_t(id3[6] & 0x7F) << 21 | (id3[7] & 0x7F) << 14 | (id3[8] & 0x7F) << 7 | (id3[9] & 0x7F));
    in.clear();
    in.seekg(std::streamoff(start));
    std::vector<unsigned char> frame(200);
    in.read(reinterpret_cast<char*>(frame.data()), std::streamsize(frame.size()));
    frame.resize(std::size_t(in.gcount()));
    if (frame.size() < 4 || frame[0] != 0xFF || (frame[1] & 0xE0) != 0xE0) return {};
    for (std::size_t i = 4; i + 16 <= frame.size(); ++i) {
        if (std::memcmp(&frame[i], "Xing", 4) != 0 && std::memcmp(&frame[i], "Info", 4) != 0) continue;
        const std::uint32_t flags = be32(&frame[i + 4]);
        if (!(flags & 2)) return {};
        const std::size_t bytesAt = i + 8 + ((flags & 1) ? 4 : 0);
        if (bytesAt + 4 > frame.size()) return {};
        return cut(fileSize - start, be32(&frame[bytesAt]));
    }
    return {};
}

}  // namespace

std::string soundCutShort(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const auto size = static_cast<std::uint64_t>(std::streamoff(in.tellg()));
    in.seekg(0);
    unsigned char magic[12] = {};
    if (!in.read(reinterpret_cast<char*>(magic), 12)) return {};
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) return wavCutShort(in, size);
    return mp3CutShort(in, size);
}

}  // namespace engine
