/*
 * Holds the page's promotional side: the rating prompt, what follows from its answer, and the
 * settings taken from the server's configuration. A due prompt is shown over the file list, and
 * its answer leads either to the review page or to the feedback signal.
 */
#include "Common/remote/ServerConfigHelper.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/MainPage/QNViewController.h"
#include "View Controllers/MainPage/list/QNFileListViewController.h"
#include "platform/Maker.h"
#include "promotion/RatingSchedule.h"
#include "promotion/RatingViewController.h"

#include <QDesktopServices>

bool QNViewController::showRatingIfNeeded()
{
    const bool isDue = RatingSchedule::takeDuePrompt();
    if (isDue)
        showRatingView();
    return isDue;
}

void QNViewController::showRatingView()
{
    auto *ratingVC = new RatingViewController(this);
    ratingVC->onClickAction = [this](RatingResponse response) { handleRatingResponse(response); };
    ratingVC->showCentredOn(*fileListViewController);
}

void QNViewController::handleRatingResponse(RatingResponse response)
{
    // Any answer other than like counts as a wish to give feedback.
    if (response == RatingResponse::like)
        requestStoreReview();
    else
        emit feedbackRequested();
    // Set after either answer, not when the prompt is merely shown.
    QNDefaults::set(Settings::alreadyRated, true);
}

void QNViewController::requestStoreReview()
{
    QDesktopServices::openUrl(Maker::address(Maker::reviewPage));
}

void QNViewController::handleServerConfigLoaded()
{
    const QNServerData &serverInfo = ServerConfigHelper::shared().serverInfo;
    QNDefaults::set(Settings::ratingInterval, serverInfo.rating_interval);
    QNDefaults::set(Settings::webAdList, serverInfo.web_ad_list);
    // The value is inverted: with enable_iphone_zip_ad false, the default says that the phone
    // application is installed, and the footer hides the referral.
    QNDefaults::standardSuite().registerDefault(Settings::alreadyInstalliPhone, !serverInfo.enable_iphone_zip_ad);
}
