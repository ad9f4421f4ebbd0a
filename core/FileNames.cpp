// Names are split at the last "/" and the last "."; nothing here touches the file system except
// ExeFolder, which asks the platform for the program file.
#include "core/FileNames.h"

#include "platform/system/FileSystem.h"

namespace vantor {

std::string ExeFolder() {
    return ExtractFilePath(ProgramFileName());
}

std::string ExtractFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFilePath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileExt(const std::string& path) {
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ExtractBaseName(const std::string& path) {
    const std::string name = ExtractFileName(path);
    const std::string ext = ExtractFileExt(name);
    return name.substr(0, name.size() - ext.size());
}

std::string LongFileName(const std::string& path) {
    return path;
}

bool IsAbsoluteOrQualified(const std::string& path) {
    return (!path.empty() && path[0] == '/') || path.find(':') != std::string::npos;
}

}  // namespace vantor
