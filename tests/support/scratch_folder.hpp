/*
 * Gives a test a folder of its own for as long as the object lives, with text helpers that take
 * names relative to it.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace test_support {

class scratch_folder {
public:
    scratch_folder() {
        std::random_device rd;
        // Two random draws go into the name, because `create_directories` accepts a folder that
        // already exists and would not reveal a clash.
        path_ =
            std::filesystem::temp_directory_path() / ("wendrake-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~scratch_folder() {
        std::error_code ec;
        // The `error_code` form reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, under the other's feet.
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    std::string dir() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        // Binary mode keeps line ends as given, and the temporary stream closes with the
        // statement, so a read straight after sees the whole text.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    // A file that is missing reads as an empty string; `exists` tells the two apart.
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
