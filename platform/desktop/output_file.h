#pragma once
// A file the program writes (trace, frame times, dumps, screenshots, the record), with
// every write checked to the close. Writes go straight to the file, whole pieces at a
// time: when one fails (a full disk), the part of it that got through is cut off again,
// so a file of lines ends with a whole line and a recorded script stays a script.
#include <string>
#include <string_view>

namespace shell {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or empties `path` ("-": standard output). False with the reason kept.
    bool open(const std::string& path);
    // All of `text` or nothing of it; after a failure every later write fails too.
    bool write(std::string_view text);
    // Closes and checks that everything reached the file (standard output stays open).
    bool close();

    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    [[nodiscard]] bool failed() const { return error_ != 0; }
    [[nodiscard]] const std::string& path() const { return path_; }
    // "cannot write 'FILE': <the system's reason>" for the first failure.
    [[nodiscard]] std::string problem() const;

private:
    bool fail(int error);

    int fd_ = -1;
    bool owned_ = false;
    bool regular_ = false;
    long long start_ = 0;    // where the file was when opened (standard output may be appended to)
    long long written_ = 0;  // bytes of whole pieces
    int error_ = 0;
    std::string path_;
};

// Writes `bytes` to `path` as a new file; false with `problem` set as above.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& problem);

}  // namespace shell
