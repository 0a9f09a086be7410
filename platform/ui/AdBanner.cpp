/*
 * Shows text ads from one process-wide list in a fixed-size widget. AdService::start fills the
 * list, load() picks an entry on a later turn of the event loop and tells the delegate, and
 * paintEvent draws the text picked.
 */
#include "platform/ui/AdBanner.h"

#include <QPainter>
#include <QTimer>

#include "platform/ui/AppFonts.h"

namespace tessary {

namespace {
struct ServiceState {
    bool started = false;
    QStringList houseAds;
};
ServiceState& service() {
    static ServiceState state;
    return state;
}
}  // namespace

// Calling this again replaces the list; the position in load() carries on, and its modulo fits it
// to the new length.
void AdService::start(QStringList houseAds) {
    service().started = true;
    service().houseAds = std::move(houseAds);
}
bool AdService::started() {
    return service().started;
}
const QStringList& AdService::houseAds() {
    return service().houseAds;
}

AdBannerView::AdBannerView(QWidget* parent) : QWidget(parent) {
    setFixedSize(kStandardSize);
}

void AdBannerView::load() {
    QPointer<AdBannerView> self(this);
    // Deferred, so the delegate is not called from inside load().
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        const auto& ads = AdService::houseAds();
        if (ads.isEmpty()) {
            self->text_.clear();
            if (self->delegate_) self->delegate_->adViewDidFailToReceiveAd(self, "No ad to show.");
        } else {
            // Each load shows the next house ad in turn.
            static int next = 0;
            // All banners share the position: with three ads, four loads show 0, 1, 2, 0.
            self->text_ = ads[next++ % ads.size()];
            self->update();
            if (self->delegate_) self->delegate_->adViewDidReceiveAd(self);
        }
    });
}

void AdBannerView::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 230));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 4, 4);
    p.setPen(QColor(40, 40, 40));
    p.setFont(systemFont(14));
    p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, text_);
}

}  // namespace tessary
