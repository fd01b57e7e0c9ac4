#pragma once

#include "platform/Localization.h"

#include <QWidget>

class QPushButton;

/// An illustration, a title, a few words and one button.
class TutorialPage : public QWidget
{
    Q_OBJECT

protected:
    TutorialPage(const QString &illustration, TextKey title, TextKey content, TextKey buttonTitle);

    QPushButton *button() const { return m_button; }

private:
    QPushButton *m_button;
};

/// Introduces our entries in the file manager's menu.
class EnableContextMenuViewController : public TutorialPage
{
    Q_OBJECT

public:
    EnableContextMenuViewController();
};

/// Explains opening archives with the application, and ends the tutorial.
class OpenWithViewController : public TutorialPage
{
    Q_OBJECT

public:
    OpenWithViewController();
};
