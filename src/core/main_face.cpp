/*
 * Reads Hooks.Face afresh on each call and keeps no copy.
 */
#include "core/main_face.h"

#include "core/seams.h"

namespace pw {

MainFace* ActiveMainFace() {
    return Hooks.Face;
}

}  // namespace pw
