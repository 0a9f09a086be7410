#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tessary {

class AdBannerView;

// The banner's reports. The app only prints them.
class AdBannerDelegate {
public:
    virtual ~AdBannerDelegate() = default;
    virtual void adViewDidReceiveAd(AdBannerView* view) = 0;
    virtual void adViewDidFailToReceiveAd(AdBannerView* view, const QString& error) = 0;
    virtual void adViewWillPresentScreen(AdBannerView*) {}
    virtual void adViewWillDismissScreen(AdBannerView*) {}
    virtual void adViewDidDismissScreen(AdBannerView*) {}
    virtual void adViewWillLeaveApplication(AdBannerView*) {}
};

// The ad service: house ads from the service configuration; nothing is fetched or sent.
class AdService {
public:
    static void start(QStringList houseAds);
    static bool started();
    static const QStringList& houseAds();
};

// A 320 by 50 banner. load() picks a house ad, if the service has any, and reports on the next
// turn of the loop: received, or failed with "No ad to show.".
class AdBannerView final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kStandardSize{320, 50};

    explicit AdBannerView(QWidget* parent = nullptr);
    void setAdUnitID(const QString& id) { adUnitID_ = id; }
    const QString& adUnitID() const { return adUnitID_; }
    void setRootViewController(QWidget* controller) { root_ = controller; }
    void setDelegate(AdBannerDelegate* delegate) { delegate_ = delegate; }
    void load();
    const QString& adText() const { return text_; }
    QSize sizeHint() const override { return kStandardSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString adUnitID_;
    QPointer<QWidget> root_;
    AdBannerDelegate* delegate_ = nullptr;
    QString text_;
};

}  // namespace tessary
