// The store is read once per TRegistry and looked up through TIniFile, so it shares the
// profile format's rules (case, value length, integer forms) with the settings file.
#include "platform/system/Registry.h"

#include "platform/system/FileSystem.h"
#include "platform/system/IniFile.h"

namespace vantor {

namespace {
std::string ValueName(const std::string& name) {
    return name.empty() ? "@" : name;
}
}  // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

std::string TRegistry::StorePath() {
    return UserConfigFolder() + "quorvant/registry.ini";
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    CloseKey();
    std::string path = key;
    while (!path.empty() && path.front() == '\\') path.erase(0, 1);
    while (!path.empty() && path.back() == '\\') path.pop_back();
    if (path.empty()) return false;
    if (!store_) store_ = std::make_unique<TIniFile>(StorePath());
    if (!store_->SectionExists(path)) return false;
    key_ = path;
    return true;
}

void TRegistry::CloseKey() {
    key_.clear();
}

bool TRegistry::ValueExists(const std::string& name) const {
    return !key_.empty() && store_->ValueExists(key_, ValueName(name));
}

std::string TRegistry::ReadString(const std::string& name) const {
    return key_.empty() ? std::string() : store_->ReadString(key_, ValueName(name), "");
}

int32_t TRegistry::ReadInteger(const std::string& name, int32_t def) const {
    return key_.empty() ? def : store_->ReadInteger(key_, ValueName(name), def);
}

}  // namespace vantor
