// Run-time library loading over dlopen. RTLD_LOCAL keeps the library's symbols out of the
// global namespace, so entry points with short names (Open, Play, init) clash with nothing.
// An installed program keeps its private libraries in <prefix>/lib/vantorscreen/; that folder
// is found from the program's own place (VANTOR_PRIVATE_LIBRARY_DIR is the path from the
// installed program's folder to it), so a package installed under any prefix finds them.
#include "platform/system/DynamicLibrary.h"

#include "platform/system/FileSystem.h"
#include "platform/system/TrustedFile.h"

#include <dlfcn.h>

#include <cstdio>

namespace vantor {

namespace {

#ifndef VANTOR_PRIVATE_LIBRARY_DIR
#define VANTOR_PRIVATE_LIBRARY_DIR "../lib/vantorscreen/"
#endif

void* OpenWith(const std::string& path, std::string& error) {
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        error = text ? text : "cannot load " + path;
    }
    return handle;
}

}  // namespace

bool TDynamicLibrary::Load(const std::string& fileName) {
    error_.clear();
    fileName_.clear();
    if (fileName.empty()) {
        error_ = "no library name";
        return false;
    }
    if (fileName.find('/') != std::string::npos) {
        // A relative path would be taken from the current folder.
        if (fileName.front() != '/') {
            error_ = "not loading " + fileName + ": a relative path names the current folder";
            return false;
        }
        std::string why;
        if (!TrustedFile(fileName, &why)) {
            error_ = "not loading " + fileName + ": " + why;
            return false;
        }
    } else {
        // A bare name: beside the program, then where the package installs it (lib/vantorscreen
        // beside the program's bin folder), each only when trusted; then the system loader.
        const std::string program = ProgramFileName();
        const auto slash = program.rfind('/');
        if (slash != std::string::npos) {
            const std::string folder = program.substr(0, slash + 1);
            for (const std::string& candidate :
                 {folder + fileName, folder + VANTOR_PRIVATE_LIBRARY_DIR + fileName}) {
                if (!FileExists(candidate)) continue;
                std::string why;
                if (!TrustedFile(candidate, &why)) {
                    std::fprintf(stderr, "vantorscreen: not loading %s: %s\n", candidate.c_str(),
                                 why.c_str());
                    continue;
                }
                handle_ = OpenWith(candidate, error_);
                if (handle_) {
                    fileName_ = candidate;
                    return true;
                }
            }
        }
    }
    handle_ = OpenWith(fileName, error_);
    if (!handle_) return false;
    error_.clear();
    fileName_ = fileName;
    return true;
}

void* TDynamicLibrary::Symbol(const char* name) const {
    if (!handle_ || !name) return nullptr;
    return dlsym(handle_, name);
}

bool TDynamicLibrary::ResolveAll(std::span<const char* const> names, void** out,
                                 std::string* missing) const {
    for (size_t i = 0; i < names.size(); ++i) {
        out[i] = Symbol(names[i]);
        if (!out[i]) {
            for (size_t j = 0; j < names.size(); ++j) out[j] = nullptr;
            if (missing) *missing = names[i] ? names[i] : "";
            return false;
        }
    }
    return true;
}

void TDynamicLibrary::Unload() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    fileName_.clear();
}

}  // namespace vantor
