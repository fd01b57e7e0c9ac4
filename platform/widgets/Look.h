#pragma once

/// Gives every standard widget of the program our style, palette and font, and keeps them in step with the desktop's
/// appearance. Call it once, after the `QApplication` is made and the language is set.
void installLook();
