#include "platform/web/web_assets.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace shell {

bool WebAssets::load(const std::string& root, const std::string& listFile)
{
    root_ = root;
    sizes_.clear();
    arrived_.clear();
    std::ifstream in(listFile);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        int width = 0;
        int height = 0;
        if (words >> name >> width >> height && width >= 0 && height >= 0) sizes_[name] = {width, height};
    }
    // What the page wrote before the program started: one listing, not a lookup a file.
    if (DIR* dir = ::opendir(root_.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_type == DT_REG && sizes_.count(entry->d_name)) arrived_.insert(entry->d_name);
        }
        ::closedir(dir);
    }
    return true;
}

bool WebAssets::isPending(const std::string& file) const
{
    if (!sizes_.count(file) || arrived_.count(file)) return false;
    const std::string path = engine::resolveAssetPath(root_, file);
    struct stat st {};
    if (path.empty()) return false;
    if (::stat(path.c_str(), &st) != 0) return true;
    arrived_.insert(file);
    return false;
}

std::vector<std::string> WebAssets::sounds() const
{
    std::vector<std::string> out;
    for (const auto& [name, size] : sizes_) {
        const auto dot = name.rfind('.');
        if (dot == std::string::npos) continue;
        const std::string ext = name.substr(dot);
        if (ext == ".wav" || ext == ".mp3" || ext == ".ogg") out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool WebAssets::pictureSize(const std::string& file, int& width, int& height) const
{
    const auto it = sizes_.find(file);
    if (it == sizes_.end() || it->second.first == 0 || it->second.second == 0) return false;
    width = it->second.first;
    height = it->second.second;
    return true;
}

bool WebAssets::pendingSize(const std::string& file, int& width, int& height)
{
    return isPending(file) && pictureSize(file, width, height);
}

}  // namespace shell
