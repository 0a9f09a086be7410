#pragma once

#include <string>

class QWidget;

namespace tessary {

// What a save of a word says, wherever the word was saved from: "Added" once it is in the
// remember list, "Not saved" with the reason when it could not be stored.
void showAddedAlert(QWidget* host);
void showNotSavedAlert(QWidget* host, const std::string& reason);

}  // namespace tessary
