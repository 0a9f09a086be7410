#pragma once

#include <QString>
#include <QStringView>

namespace tessary {

// A text as the list's filter compares it: case-folded, and Latin letters without their
// accents ("Xin Chào" and "xin chao" fold alike; "Đà" folds to "da"). Marks on other scripts
// (the voicing marks of kana, say) are kept, since they change the word.
QString foldedForSearch(QStringView text);

}  // namespace tessary
