// TLog: the log a user can turn on to learn why the show did what it did, for instance why a
// picture never appears. The show itself stays silent whatever goes wrong; with the environment
// variable VANTOR_LOG set, the program writes one line per event worth knowing (a picture or
// track skipped and why, a decode failure, a settings value that fell back to its default):
//   VANTOR_LOG=stderr   to the standard error;
//   VANTOR_LOG=FILE     appended to FILE (created when missing).
// Unset, empty, or a file that cannot be opened: nothing is written, and the cost of a Write is
// one test. It lives in the lowest layer so that every layer above can use it; lines from
// several threads never mix, and a file opened with O_APPEND takes whole lines from several
// processes (the hack mode runs one per monitor).
#pragma once

#include <string>

namespace vantor {

class TLog {
  public:
    // True when the log is on (VANTOR_LOG is read at the first call).
    static bool On();
    // Writes "PROGRAM[PID] HH:MM:SS.mmm TEXT" as one line when the log is on.
    static void Write(const std::string& text);
    // Reads VANTOR_LOG again: closes the file in use and opens what the variable names now.
    static void Reopen();
};

}  // namespace vantor
