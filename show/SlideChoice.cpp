// The runner's choices (see SlideChoice.h).
#include "show/SlideChoice.h"

#include "core/FileNames.h"
#include "platform/system/Random.h"

namespace vantor {

int TSlideChoice::NextIndex(uint8_t sequence, int count, int current) {
    if (count <= 0) return -1;
    if (sequence == Random) {
        int i = int(Rand(uint32_t(count)));
        int redraws = 0;
        // The count >= 2 test keeps a one-item list from spending MaxRedraws draws that can only
        // repeat current; MaxRedraws bounds the loop in every case.
        while (i == current && count >= 2 && redraws < MaxRedraws) {
            i = int(Rand(uint32_t(count)));
            ++redraws;
        }
        return i;
    }
    // Any order other than Random takes this path, Shuffled included: with count 3, current 2
    // wraps to 0, and current -1 gives 0.
    return current + 1 < count ? current + 1 : 0;
}

uint8_t TSlideChoice::DrawStyle(const std::bitset<152>& effects) {
    bool any = false;
    // The scan guarantees a member exists in 1..150, so the draw loop below can end; without it an
    // empty set would loop forever.
    for (int n = 1; n <= 150 && !any; ++n) any = effects.test(size_t(n));
    if (!any) return 0;
    for (;;) {
        const int n = int(Rand(150)) + 1;
        if (effects.test(size_t(n))) return uint8_t(n);
    }
}

// Values outside 1..5, such as 0 or 6, give nothing.
std::optional<TSlideChoice::TSpeed> TSlideChoice::SpeedFor(int32_t effectSpeed2) {
    switch (effectSpeed2) {
        case 1:
            return TSpeed{10, 1};
        case 2:
            return TSpeed{6, 20};
        case 3:
            return TSpeed{4, 30};
        case 4:
            return TSpeed{2, 30};
        case 5:
            return TSpeed{1, 30};
        default:
            return std::nullopt;
    }
}

std::string TSlideChoice::FileNameOf(const std::string& path) {
    return ExtractFileName(path);
}

std::string TSlideChoice::CaptionFor(
    const std::string& path,
    const std::function<std::optional<std::string>(const std::string&)>& lookup,
    const std::function<std::string(const std::string&)>& baseName) {
    // The lookup is keyed by the file name alone, "a.jpg" for "/pics/a.jpg", while baseName
    // receives the full path.
    const std::string name = FileNameOf(path);
    if (auto entry = lookup(name)) return *entry;
    return baseName(path);
}

}  // namespace vantor
