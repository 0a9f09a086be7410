#pragma once

class QWidget;

namespace tessary {

// Polishes `window` and places everything in it, parents first, while it is still hidden, as
// showing it would. Shown afterwards, the window appears with its first frame ready instead of
// sitting blank while its texts are measured (the first measure of each font loads font files).
void layOutAhead(QWidget* window);

}  // namespace tessary
