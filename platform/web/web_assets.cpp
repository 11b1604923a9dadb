#include "platform/web/web_assets.h"

#include <dirent.h>

#include <charconv>
#include <cstdio>
#include <string_view>

namespace shell {

namespace {

// The next space-separated word of `line`, from `at` on.
std::string_view nextWord(std::string_view line, std::size_t& at)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    const std::size_t from = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
    return line.substr(from, at - from);
}

bool readCount(std::string_view word, int& out)
{
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && out >= 0;
}

}  // namespace

void WebAssets::parseLine(std::string_view line)
{
    std::size_t at = 0;
    const std::string_view name = nextWord(line, at);
    int width = 0;
    int height = 0;
    if (name.empty() || !readCount(nextWord(line, at), width) || !readCount(nextWord(line, at), height)) return;
    std::string file(name);
    if (engine::resolveAssetPath(root_, file).empty()) return;
    int bytes = -1;
    if (!readCount(nextWord(line, at), bytes)) bytes = -1;
    const auto dot = file.rfind('.');
    const std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(file).substr(dot);
    if ((ext == ".wav" || ext == ".mp3" || ext == ".ogg") && !files_.count(file)) sounds_.push_back(file);
    files_[std::move(file)] = {width, height, bytes};
}

bool WebAssets::load(const std::string& root, const std::string& listFile)
{
    root_ = root;
    files_.clear();
    sounds_.clear();
    arrived_.clear();
    // One read and a hand parse: iostreams cost a few milliseconds of a phone's
    // start-up for a list of a few hundred lines.
    std::FILE* in = std::fopen(listFile.c_str(), "rb");
    if (!in) return false;
    std::string text;
    char chunk[16384];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, n);
    std::fclose(in);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        parseLine(std::string_view(text).substr(at, end - at));
        at = end + 1;
    }
    // What the page wrote before the program started: one listing, not a lookup a file.
    if (DIR* dir = ::opendir(root_.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_type == DT_REG && files_.count(entry->d_name)) arrived_.insert(entry->d_name);
        }
        ::closedir(dir);
    }
    return true;
}

bool WebAssets::isPending(const std::string& file) const
{
    // Every file the page writes after main() has begun is reported (arrived()), and
    // load() listed the folder for those before: no file system lookup, which here
    // walks the whole path, and for a pending file would on every call.
    return files_.count(file) != 0 && arrived_.count(file) == 0;
}

bool WebAssets::pictureSize(const std::string& file, int& width, int& height) const
{
    const auto it = files_.find(file);
    if (it == files_.end() || it->second.width == 0 || it->second.height == 0) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

int WebAssets::fileBytes(const std::string& file) const
{
    const auto it = files_.find(file);
    return it == files_.end() ? -1 : it->second.bytes;
}

bool WebAssets::pendingSize(const std::string& file, int& width, int& height)
{
    return isPending(file) && pictureSize(file, width, height);
}

}  // namespace shell
