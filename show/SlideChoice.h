// The runner's choices, kept apart from the runner's window and timer so that each can be tested
// alone: which picture comes next, which style brings it in, how fast, and what its caption is.
// Every random draw goes through the process-wide generator (platform/system/Random.h), on the UI
// thread.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vantor {

class TSlideChoice {
  public:
    // Picture orders of the ImageSequence setting.
    static constexpr uint8_t InOrder = 0;
    static constexpr uint8_t Random = 1;
    static constexpr uint8_t Shuffled = 2;
    // Redraws the random order makes to avoid showing the current picture again.
    static constexpr int MaxRedraws = 300;

    // The index after current (-1 before the first) in a list of count items (count > 0).
    // Random: a uniform draw, drawn again while it equals current, the list has at least two
    // items and fewer than MaxRedraws redraws were made. Any other order: the next index,
    // wrapping to 0.
    static int NextIndex(uint8_t sequence, int count, int current);

    // A style number drawn uniformly from 1..150 until it is a member of the set; 0 when the set
    // has no member in 1..150 (0 and 151 may stand in a set but are never drawn).
    static uint8_t DrawStyle(const std::bitset<152>& effects);

    struct TSpeed {
        uint16_t Step;
        uint16_t Delay;
        friend bool operator==(const TSpeed&, const TSpeed&) = default;
    };
    // Step and Delay for EffectSpeed2 1..5; nothing for other values (the control keeps its own).
    static std::optional<TSpeed> SpeedFor(int32_t effectSpeed2);

    // The caption of a picture: the "captions" entry under its file name (no folder), else its
    // base name. Lookup gives the entry for a key, nothing when there is none; baseName gives
    // the file name without its extension.
    static std::string CaptionFor(
        const std::string& path,
        const std::function<std::optional<std::string>(const std::string&)>& lookup,
        const std::function<std::string(const std::string&)>& baseName);

    // The file name of a path without its folder.
    static std::string FileNameOf(const std::string& path);
};

}  // namespace vantor
