// See TrustedFile.h.
#include "platform/system/TrustedFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace {

// Because stat follows links, a link is judged by its target. A file with mode 0664 fails on group
// write. The why text is written only when a check fails.
bool Passes(const std::string& path, bool folder, std::string* why) {
    struct stat st {};
    auto fail = [&](const std::string& text) {
        if (why) *why = path + " " + text;
        return false;
    };
    if (::stat(path.c_str(), &st) != 0) return fail("cannot be read");
    if (folder != S_ISDIR(st.st_mode)) return fail(folder ? "is not a folder" : "is a folder");
    if (st.st_uid != 0 && st.st_uid != ::getuid())
        return fail("belongs to another user (uid " + std::to_string(st.st_uid) + ")");
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return fail("can be written by group or others");
    return true;
}

// Works on the path string, not a link's target: "lib.so" gives ".", "/x" gives "/", and
// "/opt/a/b.so" gives "/opt/a".
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool TrustedFolder(const std::string& path, std::string* why) {
    return Passes(path, true, why);
}

bool TrustedFile(const std::string& path, std::string* why) {
    // The && stops at the first failure, so why reports the file's fault before its folder is ever
    // checked.
    return Passes(path, false, why) && Passes(FolderOf(path), true, why);
}

}  // namespace vantor
