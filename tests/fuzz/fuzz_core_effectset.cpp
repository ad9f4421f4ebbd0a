// Fuzzes the effect-list parser: any text gives a set of styles 0..151 without crashing, and
// writing that set back as a list parses to the same set.
#include "core/EffectSet.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const vantor::TEffectSet set = vantor::ParseEffectSet(text);
    std::string list;
    for (int m : vantor::EffectSetMembers(set)) list += std::to_string(m) + ",";
    if (vantor::ParseEffectSet(list) != set) std::abort();
    return 0;
}
