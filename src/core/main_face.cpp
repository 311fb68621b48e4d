#include "core/main_face.h"

namespace pw {

namespace {
MainFace* g_face = nullptr;
}  // namespace

void SetMainFace(MainFace* face) {
    g_face = face;
}

MainFace* ActiveMainFace() {
    return g_face;
}

}  // namespace pw
