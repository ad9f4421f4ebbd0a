// TRegistry: the per-user store that stands where the current user's registry stood. It is the
// profile file $XDG_CONFIG_HOME/quorvant/registry.ini (~/.config when the variable is unset),
// one section per key path ("[Software\Quorvant\VantorPro]"), the key's default (unnamed)
// value under the name "@". Names compare without regard to case. This program only reads it:
// opening a key never creates it, nor the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vantor {

class TIniFile;

class TRegistry {
  public:
    TRegistry();
    ~TRegistry();

    // Where the store lies for the current user.
    static std::string StorePath();

    // Opens an existing key ("\Software\Quorvant\X"; the leading backslash is optional).
    // False, and no key open, when the store or the key does not exist.
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();

    // `name` "" is the default value. Both need an open key.
    bool ValueExists(const std::string& name) const;
    std::string ReadString(const std::string& name) const;  // "" when missing
    int32_t ReadInteger(const std::string& name, int32_t def) const;

  private:
    std::unique_ptr<TIniFile> store_;  // read at the first open, kept for the next ones
    std::string key_;                  // the open key; empty when none is open
};

}  // namespace vantor
