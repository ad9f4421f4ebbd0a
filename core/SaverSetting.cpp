// The process-wide settings record; its defaults are the member initialisers of TSaverSetting.
#include "core/SaverSetting.h"

namespace vantor {

TSaverSetting Settings;

}  // namespace vantor
