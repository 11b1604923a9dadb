#pragma once
// The files the page is still downloading (loader.js). The page writes the name of
// every file, with its size and the size of every picture, to kFileList before main(),
// and each file into the asset folder as it arrives, then calls web_assetArrived(name).
// Until then a picture is a pending texture of its real size and a sound is not
// reported missing.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace shell {

class WebAssets : public engine::PictureSource {
public:
    static constexpr const char* kFileList = "/web/files.txt";

    // Reads "name width height [bytes]" lines (0 0 for a file that is not a picture), and
    // which files the asset folder holds already; false if the list is missing.
    bool load(const std::string& root, const std::string& listFile = kFileList);
    bool pendingSize(const std::string& file, int& width, int& height) override;
    // The picture's size from the page's list (false for other files and unknown names).
    bool pictureSize(const std::string& file, int& width, int& height) const;
    // The file's size in bytes from the page's list; -1 for a name it does not give one.
    [[nodiscard]] int fileBytes(const std::string& file) const;
    // Known to the page and not in the asset folder yet (neither listed at load() nor
    // reported since).
    [[nodiscard]] bool isPending(const std::string& file) const;
    // The page has written the file (web_assetArrived).
    void arrived(const std::string& file) { arrived_.insert(file); }
    [[nodiscard]] std::size_t fileCount() const { return files_.size(); }
    // Every listed file named as a sound (.wav, .mp3, .ogg), in the list's order: the
    // order the page's packs bring them in, the title's first.
    [[nodiscard]] const std::vector<std::string>& sounds() const { return sounds_; }
    [[nodiscard]] const std::string& root() const { return root_; }

private:
    void parseLine(std::string_view line);

    struct Listed {
        int width = 0, height = 0;
        int bytes = -1;  // -1: the list gives none
    };

    std::string root_;
    // Names the asset folder can hold (a name it would refuse is not listed).
    std::unordered_map<std::string, Listed> files_;
    std::vector<std::string> sounds_;
    // Files in the asset folder: listed at load(), then reported one by one.
    std::unordered_set<std::string> arrived_;
};

}  // namespace shell
