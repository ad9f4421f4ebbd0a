// TrustedFile: whether code or configuration at a path may be taken into the process. The saver
// loads a few things from beside its program file (its MPEG decoder library, Qt's qt.conf and
// plugin folders); in a folder that others can write to, that would be someone else's code
// inside the process that checks the user's password. The rule is the one ssh applies to its
// files: the file and the folder it lies in must belong to root or to the user running the
// saver, and neither may be writable by group or others. A link is judged by what it points to,
// in the folder where the link lies (only whoever may write there could have put it there).
#pragma once

#include <string>

namespace vantor {

// True when path exists and it and its folder pass the rule above; otherwise false, and why
// (when given) says what failed, in words fit for one line on stderr.
bool TrustedFile(const std::string& path, std::string* why = nullptr);

// The same rule for a folder alone.
bool TrustedFolder(const std::string& path, std::string* why = nullptr);

}  // namespace vantor
