#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;
struct PromotionContent;

/// The window of a start-up promotion. It stays open after its button has been pressed.
class StartUpPromotionWindowController : public QDialog
{
public:
    StartUpPromotionWindowController(const PromotionContent &content, const QImage &promotionIcon);

    void openDownload() const;

    QLabel *const iconImage;
    QLabel *const promotionTitle;
    QLabel *const promotionDesc;
    QPushButton *const downloadBtn;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fillContent(const PromotionContent &content, const QImage &promotionIcon);
    void layOut();

    QUrl m_downloadUrl;
};
