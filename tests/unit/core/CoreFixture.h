// A clean process state for each core test: default settings, no open settings file, and a
// per-user store of the test's own (XDG_CONFIG_HOME points into a temporary folder).
#pragma once

#include "core/SaverCore.h"
#include "unit/system/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>

namespace vantortest {

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadConfig_ = old != nullptr;
        savedConfig_ = old ? old : "";
        ::setenv("XDG_CONFIG_HOME", (dir.Folder() + "config").c_str(), 1);
        vantor::Settings = vantor::TSaverSetting();
        vantor::SettingsStore.reset();
        vantor::UseMediaPlayerForMp3 = false;
    }
    void TearDown() override {
        vantor::SettingsStore.reset();
        if (hadConfig_)
            ::setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    // Writes `text` as the settings file of a saver named "Saver" in the temporary folder and
    // runs LocateSettings and LoadSettings for it.
    void Load(const std::string& text) {
        dir.Write("Saver.002", text);
        vantor::SettingsStore.reset();  // an open store is not read again
        vantor::LocateSettings(dir.Folder() + "Saver");
        vantor::LoadSettings();
    }
    // Opens the settings file of the program file `program` afresh.
    void Relocate(const std::string& program) {
        vantor::SettingsStore.reset();
        vantor::LocateSettings(program);
    }
    // Registers the builder's folder in the per-user store under the given key.
    void SetBuilderFolder(const std::string& key, const std::string& folder) {
        dir.Write("config/quorvant/registry.ini",
                  "[Software\\Quorvant\\" + key + "]\n@=" + folder + "\n");
    }

    TempDir dir;

  private:
    bool hadConfig_ = false;
    std::string savedConfig_;
};

// The value of a Settings field as the settings file writes it (lists and sets aside).
inline std::string FieldText(const std::string& name) {
    const vantor::TSettingField* f = vantor::FindSettingField(name);
    if (!f) return "<no field " + name + ">";
    std::string out;
    std::visit(
        [&](auto member) {
            using V = std::decay_t<decltype(vantor::Settings.*member)>;
            const V& v = vantor::Settings.*member;
            if constexpr (std::is_same_v<V, bool>)
                out = v ? "1" : "0";
            else if constexpr (std::is_same_v<V, std::string>)
                out = v;
            else if constexpr (std::is_same_v<V, vantor::TColor>)
                out = std::to_string(static_cast<int32_t>(v));
            else if constexpr (std::is_integral_v<V>)
                out = std::to_string(v);
        },
        f->ref);
    return out;
}

}  // namespace vantortest
