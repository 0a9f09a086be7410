/*
 * Returns fixed Qt style sheet strings that share no constants, so a changed colour must be edited
 * in each string that uses it.
 */
#include "Utilities/Extentions/DarkStyle.h"

namespace tessary::darkStyle {

QString scrollBar() {
    // The handle's 4px radius is half the 8px width, giving round ends; change both together.
    return "QScrollBar:vertical{background:#2A2D31;width:8px;margin:0;}"
           "QScrollBar::handle:vertical{background:#656D78;border-radius:4px;min-height:24px;}"
           "QScrollBar::add-line,QScrollBar::sub-line{height:0;}"
           "QScrollBar::add-page,QScrollBar::sub-page{background:none;}";
}

QString menu() {
    return "QMenu{background:#2A2D31;color:white;border:1px solid #5A5D63;padding:4px 0;}"
           "QMenu::item{padding:6px 20px;}"
           "QMenu::item:selected{background:#4A90E2;}";
}

QString field() {
    // The focus rule replaces only the border; colours, radius and padding still come from the
    // first rule.
    return "QLineEdit{color:white;background:#2A2D31;border:1px solid #5A5D63;border-radius:4px;padding:3px 6px;"
           "selection-background-color:#4A90E2;}"
           "QLineEdit:focus{border:2px solid #4A90E2;}";
}

}  // namespace tessary::darkStyle
