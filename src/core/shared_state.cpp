/*
 * Resets the shared structs in tuple order.
 */
#include "core/shared_state.h"

namespace pw {

void ResetSharedState() {
    // The tuple holds references, so the globals themselves change.
    std::apply([](auto&... state) { (AssignFresh(state), ...); }, AllSharedState());
}

}  // namespace pw
