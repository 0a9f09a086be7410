/*
 * Reports the outcome of saving a word in a status alert shown for a fixed time; a failure's
 * reason goes through problemText on its way to the message.
 */
#include "platform/ui/SaveAlerts.h"

#include <QCoreApplication>

#include "platform/ui/ProblemText.h"
#include "platform/ui/StatusAlert.h"

namespace tessary {

void showAddedAlert(QWidget* host) {
    // Not deleted here: an overlay deletes itself once dismissed.
    auto* alert = new StatusAlert(
        "meditation", QCoreApplication::translate("SaveAlerts", "Added"),
        QCoreApplication::translate("SaveAlerts", "We recommend you add more words to Remember list."), host);
    alert->showFor(1.0);
}

void showNotSavedAlert(QWidget* host, const std::string& reason) {
    // Longer than "Added": this one has a reason to read.
    auto* alert = new StatusAlert("meditation", QCoreApplication::translate("SaveAlerts", "Not saved"),
                                  problemText(reason), host);
    alert->showFor(2.5);
}

}  // namespace tessary
