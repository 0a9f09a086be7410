/*
 * Ties an item to the top or bottom of a controller widget, handing back the constraint for
 * further adjustment.
 */
#include "Utilities/Extentions/SafeArea.h"

namespace tessary {

Constraint& equalToSafeAreaTop(QWidget* controller, ConstraintItem item) {
    return item.equalTo(AnchorTarget{controller, Attribute::top, true});
}

Constraint& equalToSafeAreaBottom(QWidget* controller, ConstraintItem item) {
    return item.equalTo(AnchorTarget{controller, Attribute::bottom, true});
}

}  // namespace tessary
