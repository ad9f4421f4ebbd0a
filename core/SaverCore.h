// The saver's core in one include: the settings record, the settings file, the media lists, the
// run mode and the start-up sequence.
#pragma once

#include "core/EffectSet.h"
#include "core/MediaList.h"
#include "core/RunMode.h"
#include "core/SaverSetting.h"
#include "core/SettingField.h"
#include "core/SettingsFile.h"
#include "core/StartUp.h"
