// Preview mode's entry (see PreviewMode.h). The preview windows are not built yet: the mode ends
// at once, showing nothing.
#include "show/PreviewMode.h"

namespace vantor {

int RunPreviewMode(int, char**) {
    return 0;
}

}  // namespace vantor
