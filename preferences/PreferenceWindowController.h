#pragma once

#include <QWidget>

class PreferenceTabViewController;

/// The preferences window. Closing it keeps it, with its tabs as they were.
class PreferenceWindowController : public QWidget
{
    Q_OBJECT

public:
    PreferenceWindowController();

    PreferenceTabViewController &tabViewController() const { return *m_tabViewController; }

private:
    PreferenceTabViewController *m_tabViewController;
};
