#pragma once

#include "controls/DarkAwareView.h"

#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

/// What the two promotions of the maker's media player have in common. Their open button shows the media file in the
/// player, or the player's store page when it is not installed.
class PlayerPromotion : public DarkAwareView
{
    Q_OBJECT

public:
    /// Takes the promotion off its parent and deletes it.
    void removeFromSuperview();

    QPushButton *const btnOpen;
    QPushButton *const btnClose;
    /// Empty: the player is started without a file.
    QUrl mediaFileURL;
    std::function<void()> closeHandler;

protected:
    explicit PlayerPromotion(QWidget *parent);

    static QLabel *makeNameLabel(int fontSize);
    static QLabel *makeDescriptionLabel();

    /// Opens the player if there is one, else the store page with this name among the maker's addresses.
    void open(const std::optional<QUrl> &player, const char *storePage);
    void runCloseHandler() const;

private:
    void openMediaFile(const QUrl &file, const QUrl &player);
};
