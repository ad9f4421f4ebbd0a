// A fresh temporary folder per test, removed with its contents afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace vantortest {

class TempDir {
  public:
    // mkdtemp replaces the six Xs in pattern's own buffer with a unique name and makes the folder,
    // readable only by its owner.
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // Restores owner rights first, so a test that changed the folder's mode cannot stop
        // remove_all; errors land in ec and are ignored.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // The folder, with a trailing "/".
    std::string Folder() const { return path_ + "/"; }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = Folder() + name;
        // Makes any folders in name, so a name such as "quorvant/registry.ini" can be written in
        // one call.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

  private:
    std::string path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Returns every byte of the file; a file that cannot be opened gives "".
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vantortest
