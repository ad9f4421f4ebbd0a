// TSettingField: a description of one field of TSaverSetting (its name, the section of its key
// and a pointer to the member), listed in the record's declared order. Reading, writing and the
// tools that print the settings walk this one table, so a field's name and type are stated once.
#pragma once

#include "core/SaverSetting.h"

#include <variant>
#include <vector>

namespace vantor {

using TFieldRef =
    std::variant<bool TSaverSetting::*, uint8_t TSaverSetting::*, int32_t TSaverSetting::*,
                 TColor TSaverSetting::*, std::string TSaverSetting::*, TEffectSet TSaverSetting::*,
                 TMediaList TSaverSetting::*>;

struct TSettingField {
    const char* name;
    const char* section;  // "Set" or "Caption"; "" for a field that mirrors no key
    TFieldRef ref;
};

// Every field of TSaverSetting, in declared order.
const std::vector<TSettingField>& SettingFields();

// The field of that name (exact case), or nullptr.
const TSettingField* FindSettingField(const std::string& name);

}  // namespace vantor
