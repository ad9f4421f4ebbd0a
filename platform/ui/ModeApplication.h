// TModeApplication: the Qt application of one run mode. It is created only when the process has
// none yet (tests make their own), and only when there is a display to open: without one the
// mode prints one line saying what it could not show and is not Ready.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace vantor {

class TModeApplication {
public:
    // what names the mode's window in the message ("the settings"); empty for the show.
    TModeApplication(int argc, char** argv, const std::string& what);
    ~TModeApplication();
    TModeApplication(const TModeApplication&) = delete;
    TModeApplication& operator=(const TModeApplication&) = delete;

    bool Ready() const { return ready_; }

private:
    int argc_;  // QApplication keeps a reference to it
    std::unique_ptr<QApplication> own_;
    bool ready_ = true;
};

}  // namespace vantor
