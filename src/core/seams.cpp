#include "core/seams.h"

namespace pw {

void ResetSeams() {
    Hooks = Seams{};
}

}  // namespace pw
