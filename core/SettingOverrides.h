// Values given on the command line for one run: which settings file to read, and the settings
// that the xscreensaver daemon's settings panel passes as options (pictures, interval, speed,
// order, fitting, music). They are applied right after the settings file is read, in every run
// mode, so the show, the preview, hack mode and the tool all see the same values; the file
// itself is never changed by them.
//
// Numbers are checked when the command line is read: a value that is not a whole number or
// lies outside its range is refused with one line, unlike the file's silent default, since a
// typing error on a command line should be seen.
#pragma once

#include "core/MediaList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

struct TSettingOverrides {
    std::string SettingsFile;           // --settings: read (and save) this file
    std::vector<std::string> Pictures;  // --pictures: folders or pictures, replace the list
    std::vector<std::string> Music;     // --music: files or folders, replace the list
    std::optional<int32_t> Interval;    // --interval: ImageInterval, seconds
    std::optional<int32_t> Speed;       // --speed: EffectSpeed2
    std::optional<int32_t> Order;       // --order: ImageSequence
    std::optional<int32_t> Fit;         // --fit: ImageSize
    bool NoMusic = false;               // --no-music: PlayMusic off
};

// The ranges the numbers are checked against.
struct TOverrideRange {
    int32_t Low, High;
};
constexpr TOverrideRange IntervalRange{1, 1000};
constexpr TOverrideRange SpeedRange{1, 5};
constexpr TOverrideRange OrderRange{0, 2};
constexpr TOverrideRange FitRange{0, 2};

// Reads a whole decimal number in the range into `out`. On a bad value returns one line that
// names the option, the range and the value; an empty text when it was accepted.
std::string ReadOverrideNumber(const std::string& option, const std::string& text,
                               TOverrideRange range, std::optional<int32_t>& out);

// One line when the overrides contradict each other (--music with --no-music); else empty.
std::string CheckOverrides(const TSettingOverrides& overrides);

// Puts the overrides into Settings: numbers into their fields, picture and music paths into
// fresh lists (a relative path is taken from the current folder; paths that are not found are
// recorded in `dropped` under "--pictures" or "--music"). Needs LoadSettings and the media lists.
void ApplyOverrides(const TSettingOverrides& overrides,
                    std::vector<TDroppedItem>* dropped = nullptr);

}  // namespace vantor
