// TDynamicLibrary: a shared object loaded at run time. A bare file name is looked for in the
// running program's own folder first, then in the package's library folder (../lib/vantorscreen
// from there) and then by the system loader, so a library shipped beside the program wins over
// one installed elsewhere. A file taken from a path (beside the program, or given whole) must
// pass TrustedFile, or it is not loaded: beside the program that is said in one line on stderr
// and the search goes on. A relative path is never loaded, as it would name the current folder.
// Entry points are resolved as one list, all or none, so a caller never runs with half a table.
// Destruction does not unload: a library whose threads may still run stays mapped until the caller
// says otherwise with Unload.
#pragma once

#include <span>
#include <string>

namespace vantor {

class TDynamicLibrary {
  public:
    TDynamicLibrary() = default;
    TDynamicLibrary(const TDynamicLibrary&) = delete;
    TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

    // Loads the library (unloading nothing that was loaded before: call Unload first). A name
    // without "/" is tried as above; an absolute path only when trusted. Returns
    // false, with ErrorText saying why, when neither finds a loadable library.
    bool Load(const std::string& fileName);

    // Looks up every name; on success out[i] holds the address of names[i] and the result is
    // true. When one is missing, every out[i] is null, `missing` (if given) names the first
    // absent entry and the result is false. out must have room for names.size() entries.
    bool ResolveAll(std::span<const char* const> names, void** out,
                    std::string* missing = nullptr) const;

    // The address of one entry point, or null.
    void* Symbol(const char* name) const;

    // Unloads the library (dlclose) and forgets it.
    void Unload();

    // Forgets the library without unloading it.
    void Release() { handle_ = nullptr; }

    bool Loaded() const { return handle_ != nullptr; }
    void* Handle() const { return handle_; }
    // The file actually loaded (the program-folder path when that one was taken).
    const std::string& FileName() const { return fileName_; }
    const std::string& ErrorText() const { return error_; }

  private:
    void* handle_ = nullptr;
    std::string fileName_;
    std::string error_;
};

}  // namespace vantor
