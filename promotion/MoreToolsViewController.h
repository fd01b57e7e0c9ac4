#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class ProgressIndicatorLayer;
class QFrame;
class QLabel;
class QPushButton;

enum class MoreToolsAction { cancel };

/// The sheet with a web page of the maker's other tools. Each new sheet shows the next page of the list.
class MoreToolsViewController : public QDialog
{
    Q_OBJECT

public:
    MoreToolsViewController();

    /// The address of the page whose turn it is. The turn passes to the next page.
    static QUrl takeNextPage();

    QPushButton *const btnClose;
    ProgressIndicatorLayer *const progressIndicator;
    /// Shown in place of the page when it did not load.
    QLabel *const notLoadedLabel;
    std::function<void(MoreToolsAction)> onCloseAction;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUI();
    void loadPage();
    void showOutcome(bool isLoaded);

    QFrame *m_pageFrame;
    QWidget *m_webView = nullptr;
    QUrl m_page;
    bool m_hasPainted = false;
};
