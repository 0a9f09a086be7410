/*
 * Turns each banner callback into one line for Console::print(), which writes it to stderr and
 * queues it for drain(); the view argument is unused, so lines from different banners look alike,
 * and only a failure adds its error text.
 */
#include "platform/ui/BannerEventsLogger.h"

#include "platform/ui/Console.h"

namespace tessary {

void BannerEventsLogger::adViewDidReceiveAd(AdBannerView*) {
    Console::print("adViewDidReceiveAd");
}
void BannerEventsLogger::adViewDidFailToReceiveAd(AdBannerView*, const QString& error) {
    Console::print("adView:didFailToReceiveAdWithError: " + error);
}
void BannerEventsLogger::adViewWillPresentScreen(AdBannerView*) {
    Console::print("adViewWillPresentScreen");
}
void BannerEventsLogger::adViewWillDismissScreen(AdBannerView*) {
    Console::print("adViewWillDismissScreen");
}
void BannerEventsLogger::adViewDidDismissScreen(AdBannerView*) {
    Console::print("adViewDidDismissScreen");
}
void BannerEventsLogger::adViewWillLeaveApplication(AdBannerView*) {
    Console::print("adViewWillLeaveApplication");
}

}  // namespace tessary
