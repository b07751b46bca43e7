#pragma once
#include "frontend/DialogModal.h"
#include "frontend/gl/Painter2D.h"

namespace frontend {

// Dims the screen and draws the dialog's panel, texts and buttons.
void DrawDialog(Painter2D& painter, const DialogModal::Layout& layout, int pressedButton, int width, int height);

}  // namespace frontend
