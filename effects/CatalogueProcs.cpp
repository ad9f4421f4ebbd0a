// The table of catalogue procedures, indexed by style number 128..150.
#include "effects/CatalogueProcs.h"

namespace vantor {

TEffectProc CatalogueProc(int style)
{
    (void)style;
    return nullptr;
}

}  // namespace vantor
