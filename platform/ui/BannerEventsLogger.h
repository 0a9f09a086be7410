#pragma once

#include "platform/ui/AdBanner.h"

namespace tessary {

// A banner delegate for screens that only report the banner's callbacks: each prints its name
// to the console, the failure with the error after it.
class BannerEventsLogger final : public AdBannerDelegate {
public:
    void adViewDidReceiveAd(AdBannerView*) override;
    void adViewDidFailToReceiveAd(AdBannerView*, const QString& error) override;
    void adViewWillPresentScreen(AdBannerView*) override;
    void adViewWillDismissScreen(AdBannerView*) override;
    void adViewDidDismissScreen(AdBannerView*) override;
    void adViewWillLeaveApplication(AdBannerView*) override;
};

}  // namespace tessary
