// The procedures themselves live in PushStyles (push and squeeze), BlindStyles (the slatted
// styles) and PatternStyles (polygon and grid patterns); the style table names them.
#include "effects/CatalogueProcs.h"

#include "effects/StyleTable.h"

namespace vantor {

TEffectProc CatalogueProc(int style) {
    const TStyleRow* row = FindStyle(style);
    return row ? row->Proc : nullptr;
}

}  // namespace vantor
