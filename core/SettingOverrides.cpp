// The overrides reuse the media list's own item check and folder expansion, so a path given on
// the command line is found exactly where the same path in the settings file would be.
#include "core/SettingOverrides.h"

#include "core/SaverSetting.h"
#include "platform/system/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace vantor {

namespace {

// Empty paths, paths starting with '/' and anything containing "://" are returned unchanged. Any
// other path is made absolute against the current folder and normalised, so "pics/../a.jpg" run
// from /home/u becomes "/home/u/a.jpg". If that fails, the text is kept as typed.
std::string Absolute(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find("://") != std::string::npos) return path;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// Replaces the list with the given paths in their order. Entries are dropped under `option` with
// the path as typed, not its absolute form.
void FillList(const char* option, const std::vector<std::string>& paths, TMediaList& list,
              bool expandFolders, std::vector<TDroppedItem>* dropped) {
    list.clear();
    for (const std::string& path : paths) {
        std::string item = Absolute(path);
        // The trailing '/' marks an existing folder before CheckMediaItem and the expansion below
        // see it. For example, "photos" becomes "/home/u/photos/".
        if (!item.empty() && item.back() != '/' && DirectoryExists(item)) item += '/';
        if (!CheckMediaItem(item)) {
            if (dropped) dropped->push_back({option, path, "not found"});
            continue;
        }
        // Pictures (expandFolders true) replace a folder by what AddPictureFolder adds; a return
        // of 0 is recorded as "empty folder". Music keeps the folder itself as one entry.
        if (expandFolders && item.back() == '/' && DirectoryExists(item)) {
            if (AddPictureFolder(item, list) == 0 && dropped)
                dropped->push_back({option, path, "empty folder"});
            continue;
        }
        list.push_back(item);
    }
}

}  // namespace

// `out` changes only on success. For 1..1000, "5" sets 5 and returns empty, "5s" and "" fail the
// digit check, and "2000" fails the range check.
std::string ReadOverrideNumber(const std::string& option, const std::string& text,
                               TOverrideRange range, std::optional<int32_t>& out) {
    const std::string wanted = "option --" + option + " needs a whole number from " +
                               std::to_string(range.Low) + " to " + std::to_string(range.High);
    // Digits with an optional sign, nothing else (no blanks, no hexadecimal, no fraction).
    const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return wanted + ", not '" + text + "'";
    // errno is cleared so that a value too long for long long (strtoll then sets ERANGE) is
    // refused rather than clamped.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || value < range.Low || value > range.High) return wanted + ", not " + text;
    out = static_cast<int32_t>(value);
    return {};
}

std::string CheckOverrides(const TSettingOverrides& overrides) {
    if (overrides.NoMusic && !overrides.Music.empty())
        return "options --music and --no-music exclude each other";
    return {};
}

// Only values that were given change Settings, so an empty Pictures keeps the list read from the
// file. --no-music is applied last; CheckOverrides refuses it together with --music.
void ApplyOverrides(const TSettingOverrides& overrides, std::vector<TDroppedItem>* dropped) {
    if (overrides.Interval) Settings.ImageInterval = *overrides.Interval;
    if (overrides.Speed) Settings.EffectSpeed2 = *overrides.Speed;
    if (overrides.Order) Settings.ImageSequence = static_cast<uint8_t>(*overrides.Order);
    if (overrides.Fit) Settings.ImageSize = static_cast<uint8_t>(*overrides.Fit);
    if (!overrides.Pictures.empty())
        FillList("--pictures", overrides.Pictures, Settings.PictureList, true, dropped);
    if (!overrides.Music.empty()) {
        FillList("--music", overrides.Music, Settings.MusicList, false, dropped);
        Settings.PlayMusic = true;
    }
    if (overrides.NoMusic) Settings.PlayMusic = false;
}

}  // namespace vantor
