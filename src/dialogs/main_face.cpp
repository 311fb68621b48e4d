/*
 * Holds one global, unowned pointer to the registered main window face.
 */
#include "dialogs/main_face.h"

namespace pw {

namespace {
DialogsMainFace* g_face = nullptr;
}  // namespace

void SetDialogsMainFace(DialogsMainFace* face) {
    g_face = face;
}

DialogsMainFace* ActiveDialogsMainFace() {
    return g_face;
}

}  // namespace pw
