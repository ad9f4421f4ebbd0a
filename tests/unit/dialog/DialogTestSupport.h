// A settings dialog over a settings file of the test's own: the file is written, located and
// loaded as at start-up, then the dialog is created and shown (offscreen), which fills it.
// Saved() reads what a save put into the file, from a fresh reader of the file on disk.
#pragma once

#include "dialog/ImageConfigFormP.h"
#include "unit/core/CoreFixture.h"

#include <memory>

namespace vantortest {

class DialogTest : public CoreTest {
  protected:
    void TearDown() override {
        form.reset();
        CoreTest::TearDown();
    }
    // Loads `text` as the settings file and shows a new dialog over it; `adjust` may change the
    // loaded Settings before the dialog reads them.
    vantor::TDistributeConfigForm& Open(const std::string& text,
                                        const std::function<void()>& adjust = {}) {
        Load(text);
        if (adjust) adjust();
        form = std::make_unique<vantor::TDistributeConfigForm>();
        form->show();
        return *form;
    }
    std::string FileText() const { return ReadFile(vantor::SettingsFileName); }
    std::string Saved(const std::string& key, const std::string& section = "Set") const {
        return vantor::TIniFile(vantor::SettingsFileName).ReadString(section, key, "<missing>");
    }

    std::unique_ptr<vantor::TDistributeConfigForm> form;
};

}  // namespace vantortest
